#pragma once
// What the shared dialogs, widgets and fly effects need from the subsystems built on top of the
// framework: the wallet's grant, the reward cell of the reward window, the village committee's
// level, the tutorial's step report and the top bar's counters. The framework cannot include
// those subsystems, so each owner plugs its operation in at start-up; an empty slot does nothing
// (and answers its default).
#include <functional>
#include <vector>

#include "config/records_shared.h"

namespace engine {
class Node;
}

namespace Framework {

struct FeatureHooks {
    // StagePropertySystem::AddItem(items).
    std::function<void(const std::vector<TolvaneConfig::RewardItem>& items)> addItems;
    // UIItem::ItemSetReward on the UIItem of a reward cell.
    std::function<void(engine::Node* cell, const TolvaneConfig::RewardItem& item)> itemSetReward;
    // BuildingController::committeeModel.level: the village committee's level, from 1.
    std::function<int()> committeeLevel;
    // TutorialController::JudgeIsDone().
    std::function<void()> tutorialJudgeIsDone;
    // The top bar's gold, diamond and GDP icons and its lucky-draw button (UITopInfoView).
    struct TopBarTargets {
        engine::Node* goldImage = nullptr;
        engine::Node* diamondImage = nullptr;
        engine::Node* gdpImage = nullptr;
        engine::Node* luckDrawBtn = nullptr;
    };
    std::function<TopBarTargets()> topBarTargets;
    // UIBuildTower::BuildTowerShake(): the friends' tower shakes its earnings display.
    std::function<void()> buildTowerShake;
    // The beauty contest's present window (UIPresentView) is active.
    std::function<bool()> presentViewActive;

    static FeatureHooks& Get();

    static void AddItems(const std::vector<TolvaneConfig::RewardItem>& items);
    static void ItemSetReward(engine::Node* cell, const TolvaneConfig::RewardItem& item);
    // 1 while no committee is plugged in.
    static int CommitteeLevel();
    static void TutorialJudgeIsDone();
    static void BuildTowerShake();
    static bool PresentViewActive();
};

}  // namespace Framework
