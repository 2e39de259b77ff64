#include "framework/ui/ui_hooks.h"

#include "engine/core/reset.h"

namespace Framework {

UIHooks& UIHooks::Get() {
    static UIHooks hooks;
    engine::Resets::Register(&hooks, [] { hooks = UIHooks{}; });
    return hooks;
}

void UIHooks::PlayShortSound(const std::string& name) {
    if (auto& f = Get().playShortSound) f(name);
}

void UIHooks::LongMusicCheckTrigger(const std::string& windowName) {
    if (auto& f = Get().longMusicCheckTrigger) f(windowName);
}

void UIHooks::FunctionClicked(int eventId, const std::string& adId, const std::string& state) {
    if (auto& f = Get().functionClicked) f(eventId, adId, state);
}

bool UIHooks::TutorialViewActive() {
    auto& f = Get().tutorialViewActive;
    return f && f();
}

}  // namespace Framework
