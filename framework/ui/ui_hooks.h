#pragma once
// What the window manager and the buttons need from the game's other parts: the analytics click
// report and whether the tutorial's guide window is up; and the game's one short sound. (The
// music and the gray button sprite are the framework's own: windows and buttons call them.)
// Each is a slot filled by its owner's install function (see hook_slot.h); while it is empty (a
// test without that part) it does nothing and answers false or nothing. The short sound is the
// door every feature plays its short sounds through: empty in the game, where the audio manager
// plays them, and a test's recorder in tests that listen.
#include <string>

#include "framework/hook_slot.h"

namespace Framework {

struct UIHooks {
    // AudioManager::PlayShortSound(name).
    Slot<void(const std::string& name)> playShortSound{"UIHooks.playShortSound", Owner::Framework,
                                                       EmptyDefault{"the audio manager, once it exists"}};
    // SDKTool::OnFunctionClicked(eventId, adId, state).
    Slot<void(int eventId, const std::string& adId, const std::string& state)> functionClicked{
        "UIHooks.functionClicked", Owner::Player};
    // The tutorial's guide window exists and is active.
    Slot<bool()> tutorialViewActive{"UIHooks.tutorialViewActive", Owner::Tutorial};

    static UIHooks& Get();

    // A short sound by name ("ui_btn", "get_item"): the game's one short sound.
    static void PlayShortSound(const std::string& name);
    static void FunctionClicked(int eventId, const std::string& adId, const std::string& state);
    static bool TutorialViewActive();
};

}  // namespace Framework
