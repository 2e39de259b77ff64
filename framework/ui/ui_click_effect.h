#pragma once
// The touch-point effect: a small burst where the player touches the screen, at most one every
// 0.2 s, each shown for half a second. Finished effects are kept idle for reuse (up to
// MaxNumber + 1); more are destroyed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Framework {

class UIClickEffect : public engine::Component {
public:
    static constexpr float kThrottleSeconds = 0.2f;
    static constexpr float kShowSeconds = 0.5f;

    engine::Handle<engine::Node> _clickEffect;
    std::vector<engine::Handle<engine::Node>> clickEffects;
    int MaxNumber = 5;
    float time = 0;
    engine::Vec2 tranPos;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Node* TakeEffect();
    void ReturnEffect(engine::Handle<engine::Node> effect);
};

}  // namespace Framework
