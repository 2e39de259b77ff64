#pragma once
// The touch-point effect: a small burst where the player touches the screen, at most one every
// 0.2 s, each shown for half a second as it widens and fades. Finished effects are kept idle for
// reuse (up to MaxNumber + 1); more are destroyed.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Framework {

class UIClickEffect : public engine::Component {
public:
    static constexpr float kThrottleSeconds = 0.2f;
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kStartScale = 0.5f;  // of the burst's own size, when it appears

    engine::Handle<engine::Node> _clickEffect;
    std::vector<engine::Handle<engine::Node>> clickEffects;
    int MaxNumber = 5;
    float time = 0;
    engine::Vec2 tranPos;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Node* TakeEffect();
    void Play(engine::Node* effect);
    void ReturnEffect(engine::Handle<engine::Node> effect);

    std::uint8_t alpha_ = 255;  // the burst picture's own alpha, which each showing fades from
};

}  // namespace Framework
