#pragma once
// What the shared dialogs, widgets and fly effects need from the subsystems built on top of the
// framework: the wallet's grant, the reward cell of the reward window, the village committee's
// level, the tutorial's step report and the top bar's counters. The framework cannot include
// those subsystems, so each owner fills its slot from its install function (see hook_slot.h);
// while it is empty (a test without that subsystem) it does nothing and answers its default.
#include <vector>

#include "config/records_shared.h"
#include "framework/hook_slot.h"

namespace engine {
class Node;
}

namespace Framework {

struct FeatureHooks {
    // StagePropertySystem::AddItem(items).
    Slot<void(const std::vector<TolvaneConfig::RewardItem>& items)> addItems{"FeatureHooks.addItems", Owner::Player};
    // UIItem::ItemSetReward on the UIItem of a reward cell.
    Slot<void(engine::Node* cell, const TolvaneConfig::RewardItem& item)> itemSetReward{"FeatureHooks.itemSetReward",
                                                                                        Owner::Player};
    // BuildingController::committeeModel.level: the village committee's level, from 1. The one
    // committee level of the game: the top bar and the menu read it here too.
    Slot<int()> committeeLevel{"FeatureHooks.committeeLevel", Owner::Village, 1};
    // TutorialController::JudgeIsDone().
    Slot<void()> tutorialJudgeIsDone{"FeatureHooks.tutorialJudgeIsDone", Owner::Tutorial};
    // The top bar's gold, diamond and GDP icons and its lucky-draw button (UITopInfoView).
    struct TopBarTargets {
        engine::Node* goldImage = nullptr;
        engine::Node* diamondImage = nullptr;
        engine::Node* gdpImage = nullptr;
        engine::Node* luckDrawBtn = nullptr;
    };
    Slot<TopBarTargets()> topBarTargets{"FeatureHooks.topBarTargets", Owner::Player};
    // UIBuildTower::BuildTowerShake(): the friends' tower shakes its earnings display.
    Slot<void()> buildTowerShake{"FeatureHooks.buildTowerShake", Owner::Tower};
    // The beauty contest's present window (UIPresentView) is active.
    Slot<bool()> presentViewActive{"FeatureHooks.presentViewActive", Owner::BeautyContest};

    static FeatureHooks& Get();

    static void AddItems(const std::vector<TolvaneConfig::RewardItem>& items);
    static void ItemSetReward(engine::Node* cell, const TolvaneConfig::RewardItem& item);
    // 1 while no committee is plugged in (the slot's fallback).
    static int CommitteeLevel();
    static void TutorialJudgeIsDone();
    static void BuildTowerShake();
    static bool PresentViewActive();
};

}  // namespace Framework
