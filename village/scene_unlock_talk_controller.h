#pragma once
// The milestone talks' controller: holds the model, listens to the GDP, and queues a step's
// dialogue in the shared dialogue window.
#include <memory>

#include "framework/base_controller.h"
#include "framework/event_center.h"
#include "village/scene_unlock_talk_model.h"

namespace Game {

class SceneUnlockTalkController : public Framework::BaseController<SceneUnlockTalkController> {
public:
    std::unique_ptr<SceneUnlockTalkModel> model;

    // Start-up (second in the list, after the guide): the model with its saved document, and
    // the GDP listener.
    void Init();
    // Plays the current step's dialogue, with TalkEnd as its end action.
    void OnShowTalk();

private:
    friend class Framework::Singleton<SceneUnlockTalkController>;
    SceneUnlockTalkController() = default;

    void GdpChange();
    Framework::ListenerScope listeners_;
};

// Puts the milestone talks into the game: the start-up slot and every call of the other
// services into the chain (the guide's end of a chain, the reward form, the offline window, the
// game scene's activation).
void InstallMilestoneTalks();

}  // namespace Game
