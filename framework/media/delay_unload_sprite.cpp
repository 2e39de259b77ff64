#include "framework/media/delay_unload_sprite.h"

namespace Framework {

std::shared_ptr<Timer> DelayUnloadSprite::UnloadSprite(std::shared_ptr<Timer> unloadTimer, std::function<void()> action) {
    if (!unloadTimer) return Timer::Register(kDelaySeconds, std::move(action), nullptr, true);
    unloadTimer->ResetTimer();
    unloadTimer->Resume();
    return unloadTimer;
}

std::function<void()> DelayUnloadSprite::ReleaseOnce(std::shared_ptr<std::vector<engine::AssetRequestPtr>> requests) {
    return [requests = std::move(requests)] {
        if (!requests) return;
        auto taken = std::move(*requests);
        requests->clear();
        for (auto& r : taken) engine::AssetManager::Release(r);
    };
}

}  // namespace Framework
