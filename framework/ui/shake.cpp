/*
 * Moves an element at random while attack is set, with a strength that decays frame by frame.
 * While idle, Update refills the strength, so the next attack starts at full.
 */
#include "framework/ui/shake.h"

#include "engine/core/node.h"
#include "engine/core/random.h"

namespace Framework {

engine::Node* Shake::Target() const { return CacheRectTransform ? CacheRectTransform : node(); }

void Shake::OnEnable() {
    Target()->rect().anchoredPosition = cacheUIPos.xy();
    cameraShake = vibrationCoefficient;
    if (!remembered_) {
        remembered_ = true;
        cacheUIPos = engine::Vec3(Target()->rect().anchoredPosition);
    }
}

void Shake::OnDisable() {
    cameraShake = 0;
    attack = false;
    Target()->rect().anchoredPosition = cacheUIPos.xy();
}

void Shake::Update() {
    if (!attack) {
        cameraShake = vibrationCoefficient;
        return;
    }
    const float s = cameraShake;
    const float r1 = engine::Random::Range(0.0f, s);
    const float r2 = engine::Random::Range(0.0f, s);
    // At strength 15 each axis gets an offset from -7.5 to 7.5.
    Target()->rect().anchoredPosition = {r1 - s / 2, r2 - s / 2};
    cameraShake = s / 1.1f;
    // Starting from 15, the strength drops below 0.1 on the 53rd frame.
    if (cameraShake < 0.1f) {
        cameraShake = 0;
        attack = false;
    }
}

}  // namespace Framework
