#pragma once
// The flying-saucer swap of a transforming building: the saucer comes down over the slot, draws
// the building up, sets it down with its new picture and flies off. While it plays the village
// cannot be swiped and no button reacts; its end sends UFOEnd and lifts the product upgrade lock.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/task.h"

namespace Game {

class UIBuildUFOCtrl {
public:
    // Seconds of the descent, the draw-up, the set-down and the exit.
    static constexpr float kDescent = 0.6f, kBuildTime = 0.4f, kExit = 0.6f;
    // Starts the sequence on the slot; `action` runs when the building is out of sight.
    static constexpr float kOffset = 100;
    static void Play(engine::Node* slot, std::function<void()> action);
    // Where the saucer comes into view for a slot: above the middle of the screen, whole pixels.
    static engine::Vec2 StartPos(engine::Vec2 slotPos);

private:
    static engine::Task UFOFly(engine::Handle<engine::Node> slot, std::function<void()> action);
};

}  // namespace Game
