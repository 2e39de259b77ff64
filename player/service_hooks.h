#pragma once
// What the ad, reward and offline-revenue services call of parts of the game that are built
// elsewhere (audio, reward flights, the story's plot talks, the village, the daily tasks, the
// tutorial, the lucky draw). Each hook is wired by its owner when that part starts; an empty hook
// means the part is not in the game yet and the call is skipped with the answer given below.
// Tests put their own functions here.
#include <functional>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "config/records_village.h"
#include "engine/core/math.h"

namespace Game {

struct ServiceHooks {
    // Audio (AudioManager.MuteSound): both channels off while a video plays.
    std::function<void(bool mute)> MuteSound;
    // The game-entry flag IsCanMessagePush: set once the village map exists (answer: false).
    std::function<bool()> IsCanMessagePush;

    // Reward flights (FXManager): icons fly from `startPos` to their counters.
    std::function<void(const std::vector<TolvaneConfig::RewardItem>& rewards, engine::Vec2 startPos)> ShowRewardEffect;
    std::function<void(engine::Vec2 startPos)> DoFlyGold;
    std::function<void(engine::Vec2 startPos)> DoFlyGdp;

    // Story (PlotsController): whether a plot talk runs (answer: false), and starting a
    // building's plot talk.
    std::function<bool()> PlotsIsTalking;
    std::function<void(int plotID)> BuildingStartPlotTalk;
    // Village: UIBaseBuilding.UpgradeAnimationState cleared at the end of an upgrade animation;
    // SceneUnlockTalkModel.Init() (the milestone talks refresh).
    std::function<void()> ClearUpgradeAnimationState;
    std::function<void()> SceneUnlockTalkInit;

    // Village, after a building transformation's reward: BuildingController.DoFlySpecialty(row);
    // BuildingController.TransferState back to false; SceneUnlockTalkModel.OnRefresh().
    std::function<void(const TolvaneConfig::BuildingDefine& row)> DoFlySpecialty;
    // BuildingController.GetPbModelCreateGoldDes(buildingId): a product stage's output gain line.
    std::function<std::string(int buildingId)> GetPbModelCreateGoldDes;
    std::function<void()> BuildingTransferDone;
    std::function<void()> SceneUnlockTalkRefresh;
    // Tutorial: TutorialController.SetStateMachine() (a screen a step waits for has appeared).
    std::function<void()> TutorialSetStateMachine;

    // Daily tasks: UITaskController.UpdateTask(OfflineRevenueCount).
    std::function<void()> UpdateOfflineRevenueTask;

    // Tutorial: isTutorialWait, OnForceClose, and the saved record of reported guide steps.
    std::function<void(bool wait)> SetTutorialWait;
    std::function<void()> TutorialOnForceClose;
    std::function<bool(int stepID)> TutorialStepRecorded;  // answer: false
    std::function<void(int stepID, int moduleID)> TutorialRecordStep;

    // Lucky draw: the draws since the video was last forced (LuckDrawModel.LuckDrawCount).
    std::function<int()> GetLuckDrawCount;
    std::function<void(int count)> SetLuckDrawCount;

    static ServiceHooks& Current();
};

}  // namespace Game
