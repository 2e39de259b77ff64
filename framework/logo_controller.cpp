#include "framework/logo_controller.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "framework/startup_steps.h"

namespace Framework {

void LogoController::Start() {
    StartTask(LoadSceneAsync());
    FadeToBlack();
}

// The logo tween: one colour tween of the logo to white (despite the name) over 1.5 s.
void LogoController::FadeToBlack() {
    fading_ = true;
    fade_ = 0;
}

void LogoController::Update() {
    if (!fading_) return;
    fade_ = std::min(1.0f, fade_ + engine::Time::DeltaTime() / kFadeSeconds);
    if (fade_ >= 1.0f) {
        fading_ = false;
        ChangeColor();
    }
}

engine::Task LogoController::LoadSceneAsync() {
    co_await engine::NextFrame{};
    async = engine::SceneManager::LoadSceneAsync(kUpdateScene);
    async->allowSceneActivation = false;
    for (;;) {
        if (async->IsDone()) co_return;
        if (_isDone) async->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

void LogoController::OnDestroy() {
    if (const auto& unload = StartupHooks::Get().unloadUnusedAssets) unload();
}

}  // namespace Framework
