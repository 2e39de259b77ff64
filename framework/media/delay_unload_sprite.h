#pragma once
// The throttle that releases a window's large picture a while after the window was hidden, so
// that a window reopened quickly keeps it. The window clears its picture and calls UnloadSprite
// when it hides (keeping the returned timer) and pauses the timer when it shows again.
//
// The timer repeats every five seconds while the window stays hidden; ReleaseOnce makes the
// release behind it safe to repeat: each request is released once and then forgotten.
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/asset_manager.h"
#include "framework/timer.h"

namespace Framework {

class DelayUnloadSprite {
public:
    static constexpr float kDelaySeconds = 5.0f;

    // No timer: a new looping 5-second game-time timer running `action`. A timer: restarted from
    // the start of its period and resumed. Either way the timer is returned.
    static std::shared_ptr<Timer> UnloadSprite(std::shared_ptr<Timer> unloadTimer, std::function<void()> action);

    // An action that releases every request of `requests` once and empties the list, however
    // often it runs.
    static std::function<void()> ReleaseOnce(std::shared_ptr<std::vector<engine::AssetRequestPtr>> requests);
};

}  // namespace Framework
