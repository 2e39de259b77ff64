#pragma once
// What the window manager and the buttons need from services that other parts of the framework
// own: music (the audio manager), the analytics click report, whether the tutorial's guide window
// is up, and the gray button sprite; and the game's one short sound.
// Each is a slot filled by its owner's install function (see hook_slot.h); while it is empty (a
// test without that part) it does nothing and answers false or nothing. The short sound is the
// door every feature plays its short sounds through: empty in the game, where the audio manager
// plays them, and a test's recorder in tests that listen.
#include <optional>
#include <string>

#include "engine/render/sprite.h"
#include "framework/hook_slot.h"

namespace Framework {

struct UIHooks {
    // AudioManager::PlayShortSound(name).
    Slot<void(const std::string& name)> playShortSound{"UIHooks.playShortSound", Owner::Framework,
                                                       EmptyDefault{"the audio manager, once it exists"}};
    // AudioManager::LongMusicCheckTrigger(windowName).
    Slot<void(const std::string& windowName)> longMusicCheckTrigger{"UIHooks.longMusicCheckTrigger", Owner::Framework};
    // SDKTool::OnFunctionClicked(eventId, adId, state).
    Slot<void(int eventId, const std::string& adId, const std::string& state)> functionClicked{
        "UIHooks.functionClicked", Owner::Player};
    // The tutorial's guide window exists and is active.
    Slot<bool()> tutorialViewActive{"UIHooks.tutorialViewActive", Owner::Tutorial};
    // The General row UIButton_Gray's sprite (sprite_Arg0), loaded through the atlas manager.
    Slot<std::optional<engine::Sprite>()> grayButtonSprite{"UIHooks.grayButtonSprite", Owner::Framework};

    static UIHooks& Get();

    // A short sound by name ("ui_btn", "get_item"): the game's one short sound.
    static void PlayShortSound(const std::string& name);
    static void LongMusicCheckTrigger(const std::string& windowName);
    static void FunctionClicked(int eventId, const std::string& adId, const std::string& state);
    static bool TutorialViewActive();
};

}  // namespace Framework
