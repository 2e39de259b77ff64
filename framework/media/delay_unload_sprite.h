#pragma once
// Releasing a large picture a little after its window was hidden, so a window opened again soon
// keeps it. The window clears the picture and calls UnloadSprite when it is hidden (keeping the
// returned timer) and pauses the timer when it is shown again.
//
// The release runs once per hiding: after it has run the timer pauses itself until the next
// UnloadSprite, so an asset request is never released twice.
#include <functional>
#include <memory>

#include "framework/timer.h"

namespace Framework {

class DelayUnloadSprite {
public:
    static constexpr float kUnloadDelay = 5;

    // No timer: a new 5-second timer in game time that runs `action`. A timer: back to the start
    // of its period and running again (`action` is the timer's own).
    static std::shared_ptr<Timer> UnloadSprite(std::shared_ptr<Timer> unloadTimer, std::function<void()> action);
};

}  // namespace Framework
