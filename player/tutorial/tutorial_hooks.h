#pragma once
// What the guide calls of services built beside or after it. Each slot is plugged in by its owner
// when that service starts; an empty slot is skipped.
#include <functional>
#include <string>

namespace Game {

struct TutorialHooks {
    // SceneUnlockTalkModel::OnRefresh: the village's milestone check after every step (it opens
    // the guide window again while the chain is unfinished).
    std::function<void()> sceneUnlockRefresh;
    // SDKTool::OnNewUserGuideEvent(id, name): the guide-step statistics.
    std::function<void(int id, const std::string& name)> newUserGuideEvent;

    static TutorialHooks& Current();
};

}  // namespace Game
