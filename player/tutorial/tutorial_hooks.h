#pragma once
// What the guide calls of services built after it. Each slot is plugged in by its owner's install
// function; an empty slot is skipped (and logged once). The guide-step statistics go through
// start-up's funnel slot (StartupHooks::newUserGuideEvent).
#include "framework/hook_slot.h"

namespace Game {

using Framework::EmptyDefault;
using Framework::Owner;
using Framework::Slot;

struct TutorialHooks {
    // SceneUnlockTalkModel::OnRefresh: the village's milestone check after every step (it opens
    // the guide window again while the chain is unfinished). The milestone talks plug in here.
    Slot<void()> sceneUnlockRefresh{"TutorialHooks.sceneUnlockRefresh", Owner::MilestoneTalks};

    static TutorialHooks& Current();
};

}  // namespace Game
