#pragma once
// What the window manager and the buttons need from services that other parts of the framework
// own: short sounds and music (the audio manager), the analytics click report, whether the
// tutorial's guide window is up, and the gray button sprite.
// Each is a plain function slot, empty until its owner plugs it in at start-up; an empty slot
// does nothing (and answers false or nothing).
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/sprite.h"

namespace Framework {

struct UIHooks {
    // AudioManager::PlayShortSound(name).
    std::function<void(const std::string& name)> playShortSound;
    // AudioManager::LongMusicCheckTrigger(windowName).
    std::function<void(const std::string& windowName)> longMusicCheckTrigger;
    // SDKTool::OnFunctionClicked(eventId, adId, state).
    std::function<void(int eventId, const std::string& adId, const std::string& state)> functionClicked;
    // The tutorial's guide window exists and is active.
    std::function<bool()> tutorialViewActive;
    // The General row UIButton_Gray's sprite (sprite_Arg0), loaded through the atlas manager.
    std::function<std::optional<engine::Sprite>()> grayButtonSprite;

    static UIHooks& Get();

    // Helpers that tolerate empty slots.
    static void PlayShortSound(const std::string& name);
    static void LongMusicCheckTrigger(const std::string& windowName);
    static void FunctionClicked(int eventId, const std::string& adId, const std::string& state);
    static bool TutorialViewActive();
};

}  // namespace Framework
