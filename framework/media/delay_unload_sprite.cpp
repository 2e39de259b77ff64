/*
 * Keeps one repeating timer per picture and reuses it, pausing it after each run instead of making
 * a new one.
 */
#include "framework/media/delay_unload_sprite.h"

namespace Framework {

std::shared_ptr<Timer> DelayUnloadSprite::UnloadSprite(std::shared_ptr<Timer> unloadTimer,
                                                       std::function<void()> action) {
    if (unloadTimer) {
        unloadTimer->Resume();
        unloadTimer->ResetTimer();
        return unloadTimer;
    }
    // The callback needs the timer before it exists, so it gets a cell that is filled afterwards.
    // The pointer is weak so the timer doesn't keep itself alive.
    auto self = std::make_shared<std::weak_ptr<Timer>>();
    auto timer = Timer::Register(
        kUnloadDelay,
        [self, action = std::move(action)] {
            if (auto t = self->lock()) t->Pause();  // until the window is hidden again
            if (action) action();
        },
        nullptr, true);
    *self = timer;
    return timer;
}

}  // namespace Framework
