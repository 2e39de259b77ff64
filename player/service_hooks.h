#pragma once
// What the ad, reward and offline-revenue services call of parts of the game built after them (the
// story's plot talks, the village, the tutorial, the lucky draw). Each slot is filled by its
// owner's install function (see hook_slot.h) and answers its fallback (given below) while empty.
// The tutorial's state machine is the game's one report of a waited-for screen: the village and the
// windows report through it too; the guide's other reports are plain calls (tutorial_reports.h).
// Audio and the reward flights are the framework's, called directly. Tests put their own
// functions here.
#include <functional>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "config/records_village.h"
#include "engine/core/math.h"
#include "framework/hook_slot.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct ServiceHooks {
    // Story (PlotsController): whether a plot talk runs (answer: false), and starting a
    // building's plot talk.
    Slot<bool()> PlotsIsTalking{"ServiceHooks.PlotsIsTalking", Owner::Story, false};
    Slot<void(int plotID)> BuildingStartPlotTalk{"ServiceHooks.BuildingStartPlotTalk", Owner::Story};
    // Village: UIBaseBuilding.UpgradeAnimationState cleared at the end of an upgrade animation.
    Slot<void()> ClearUpgradeAnimationState{"ServiceHooks.ClearUpgradeAnimationState", Owner::Village};

    // Village, after a building transformation's reward: BuildingController.DoFlySpecialty(row)
    // (the specialty card's flight); BuildingController.GetPbModelCreateGoldDes(buildingId) (a
    // product stage's output gain line); BuildingController.TransferState back to false. The
    // milestone talks' Init and OnRefresh are StartupHooks::sceneUnlockModelInit and
    // TutorialHooks::sceneUnlockRefresh.
    Slot<void(const TolvaneConfig::BuildingDefine& row)> DoFlySpecialty{"ServiceHooks.DoFlySpecialty", Owner::Village};
    Slot<std::string(int buildingId)> GetPbModelCreateGoldDes{"ServiceHooks.GetPbModelCreateGoldDes", Owner::Village,
                                                              std::string()};
    Slot<void()> BuildingTransferDone{"ServiceHooks.BuildingTransferDone", Owner::Village};
    // Tutorial: TutorialController.SetStateMachine() (a screen a step waits for has appeared, the
    // village's smoke or guided scroll has ended).
    Slot<void()> TutorialSetStateMachine{"ServiceHooks.TutorialSetStateMachine", Owner::Tutorial};

    // Lucky draw: the draws since the video was last forced (LuckDrawModel.LuckDrawCount).
    Slot<int()> GetLuckDrawCount{"ServiceHooks.GetLuckDrawCount", Owner::LuckyDraw, 0};
    Slot<void(int count)> SetLuckDrawCount{"ServiceHooks.SetLuckDrawCount", Owner::LuckyDraw};

    static ServiceHooks& Current();
};

}  // namespace Game
