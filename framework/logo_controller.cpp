/*
 * Joins two independent tracks through _isDone: Update advances the fade and sets the flag at its
 * end, and the coroutine begun in Start reads the flag each frame to release the loaded scene.
 */
#include "framework/logo_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/startup_steps.h"

namespace Framework {

namespace {
// Blends one channel, rounding to nearest: 100 to 255 at t 0.5 is 177.5, so 178. t must stay
// within 0 to 1 for the result to fit a byte.
std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t));
}
}  // namespace

void LogoController::Start() {
    if (auto* n = logo.Get())
        if (auto* image = n->GetComponent<engine::Image>()) startColor_ = image->color;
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
    // Capped at 1, which Mix relies on.
    fade_ = std::min(1.0f, fade_ + engine::Time::DeltaTime() / kFadeSeconds);
    if (auto* n = logo.Get()) {
        if (auto* image = n->GetComponent<engine::Image>()) {
            const auto w = engine::Color::White();
            image->color = {Mix(startColor_.r, w.r, fade_), Mix(startColor_.g, w.g, fade_),
                            Mix(startColor_.b, w.b, fade_), Mix(startColor_.a, w.a, fade_)};
        }
    }
    // Counted even without a logo image, so a missing logo can't hold back the scene.
    if (fade_ >= 1.0f) {
        fading_ = false;
        ChangeColor();
    }
}

engine::Task LogoController::LoadSceneAsync() {
    co_await engine::NextFrame{};
    async = engine::SceneManager::LoadSceneAsync(kUpdateScene);
    // Held before the first wait, so a quick load can't cut the fade short.
    async->allowSceneActivation = false;
    for (;;) {
        if (async->IsDone()) co_return;
        if (_isDone) async->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

void LogoController::OnDestroy() { StartupHooks::Get().unloadUnusedAssets(); }

}  // namespace Framework
