/*
 * Forwards calls from windows and buttons to the slots other parts fill. Short sounds go to a
 * recorder if one is installed, otherwise to the audio manager, and are dropped when neither
 * exists.
 */
#include "framework/ui/ui_hooks.h"

#include "framework/media/audio_manager.h"

namespace Framework {

UIHooks& UIHooks::Get() { return HookTable<UIHooks>(); }

void UIHooks::PlayShortSound(const std::string& name) {
    if (const auto& recorder = Get().playShortSound) return recorder(name);
    if (auto* audio = AudioManager::Instance()) audio->PlayShortSound(name);
}

void UIHooks::FunctionClicked(int eventId, const std::string& adId, const std::string& state) {
    Get().functionClicked(eventId, adId, state);
}

bool UIHooks::TutorialViewActive() { return Get().tutorialViewActive(); }

}  // namespace Framework
