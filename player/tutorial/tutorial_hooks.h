#pragma once
// What the guide calls of services built after it. Each slot is plugged in by its owner's install
// function; an empty slot does nothing (and logs once). The guide-step statistics go through
// start-up's funnel slot (StartupHooks::newUserGuideEvent).
#include "framework/hook_slot.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct TutorialHooks {
    // SceneUnlockTalkModel::OnRefresh: the milestone check after every finished chain, after a
    // building transformation's reward and at the end of the committee's town-upgrade effect (it
    // opens the guide window again while a chain is unfinished). The milestone talks plug it in
    // with their install function; they start a chain themselves, by setting the tutorial model's
    // CurID and calling TutorialView::ShowChain() (their Init is StartupHooks::sceneUnlockModelInit).
    Slot<void()> sceneUnlockRefresh{"TutorialHooks.sceneUnlockRefresh", Owner::MilestoneTalks};

    static TutorialHooks& Current();
};

}  // namespace Game
