#pragma once
// A decaying shake of one element: set attack to start; each frame the element jumps to a random
// offset around its anchored origin whose size shrinks by 1.1 a frame until it is below 0.1.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Framework {

class Shake : public engine::Component {
public:
    static constexpr float vibrationCoefficient = 15.0f;

    engine::Vec3 cacheUIPos;
    float cameraShake = 0;
    bool attack = false;
    engine::Node* CacheRectTransform = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Node* Target() const;
    bool remembered_ = false;
};

}  // namespace Framework
