#pragma once
// A decoration that flies across the village: every `intervalFlightTime` seconds of game time it
// moves from `startPos` to `endPos` in `flightTime` seconds, then jumps back to the start.
#include <memory>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "framework/timer.h"

namespace Framework {

class VantorilFly : public engine::Component {
public:
    engine::Node* rect = nullptr;  // the moving rectangle; the component's own node when not set
    engine::Vec2 startPos{};
    engine::Vec2 endPos{};
    int intervalFlightTime = 30;
    float flightTime = 5;

    void Start() override;
    void OnDestroy() override;
    void Fly();
    bool IsFlying() const { return _tweener != nullptr; }

private:
    std::shared_ptr<engine::Tween> _tweener;
    std::shared_ptr<Timer> _timer;
};

}  // namespace Framework
