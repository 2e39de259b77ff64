#pragma once
// The check every paid-for reward must pass: with its pop-up showing and never pressed, the game
// quits and starts again; the reward is offered again, its button grants it once, and a second
// restart offers nothing. `restart` restarts what the fixture restarts of the feature itself (its
// controller, its save); the reward window's queue and the kept grants are restarted here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "framework/system_control.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_manager.h"
#include "player/player_data.h"
#include "player/player_system.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/show_rewards_forms.h"
#include "player/rewards/ui_show_rewards_view.h"

namespace Game::testing {

using StepFramesFn = std::function<void(int)>;

// The rewards the window shows now (ratios applied), or nothing when it shows none.
inline std::vector<TolvaneConfig::RewardItem> ShownRewardList() {
    auto* view = UIShowRewardsController::Instance().UIShowRewardsView_;
    if (!view || !view->node()->ActiveInHierarchy() || !view->dataBase) return {};
    if (auto* two = dynamic_cast<TwoButtonShowRewards*>(view->dataBase.get())) return two->tmpRewards;
    return view->dataBase->RewardItems ? *view->dataBase->RewardItems : std::vector<TolvaneConfig::RewardItem>{};
}

// The quit: the pop-ups go unpressed (the window and its queue are gone), every save is written.
inline void QuitWithRewardsUnpressed(const StepFramesFn& step) {
    auto& queue = UIShowRewardsController::Instance();
    queue.CacheRewardsInfoQueue.clear();
    Framework::UIManager::Instance().CloseUIForms<UIShowRewardsView>();
    step(3);
    queue.CacheRewardsInfoQueue.clear();
    queue.IsShowing = false;
    if (auto* player = Framework::SystemControl::Get<PlayerSystem>()) player->SaveData();
}

// The start: the kept grants are read from the save and queued again; the game scene preloads
// the reward window.
inline void StartRewardsAgain(const StepFramesFn& step) {
    PendingGrants::Reset();
    UIShowRewardsController::Instance().Init();
    Framework::UIManager::Instance().PreloadUIForms<UIShowRewardsView>();
    step(3);
}

inline std::string WalletText() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    return player ? engine::json::Write(player->Player()) : "";
}

inline void ExpectKeptAcrossRestart(const std::vector<TolvaneConfig::RewardItem>& expected,
                                    const std::function<void()>& restartFeature, const StepFramesFn& step) {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(PendingGrants::Owed().empty()) << "the paid-for reward is not kept";

    QuitWithRewardsUnpressed(step);
    if (restartFeature) restartFeature();
    StartRewardsAgain(step);
    const auto shown = ShownRewardList();
    ASSERT_EQ(shown.size(), expected.size()) << "the kept reward is not offered again";
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].ItemID, expected[k].ItemID);
        EXPECT_EQ(shown[k].ItemNumber, expected[k].ItemNumber);
    }

    const std::string before = WalletText();
    const int diamonds = player->GetDiamond();
    const TokenNum gold = player->GetGold();
    auto* view = UIShowRewardsController::Instance().UIShowRewardsView_;
    Framework::MyButton* take = nullptr;
    for (auto* b :
         {view->buttons.normalBtn_Green, view->buttons.normalBtn_Gray, view->buttons.sureBtn, view->closeButton})
        if (!take && b && b->node()->ActiveInHierarchy() && b->interactable()) take = b;
    ASSERT_NE(take, nullptr) << "the offered reward has no button to take it";
    take->Press();
    take->Press();  // a second tap takes nothing more
    step(3);
    int diamondsGiven = 0;
    TokenNum goldGiven{0};
    for (const auto& item : expected) {
        if (item.ItemID == 1002) diamondsGiven += item.ItemNumber;
        if (item.ItemID == 1001) goldGiven = goldGiven + TokenNum(item.ItemNumber);
    }
    EXPECT_EQ(player->GetDiamond(), diamonds + diamondsGiven);
    EXPECT_EQ(player->GetGold(), gold + goldGiven);
    EXPECT_NE(WalletText(), before) << "the offered reward granted nothing";
    EXPECT_TRUE(PendingGrants::Owed().empty());

    const std::string granted = WalletText();
    QuitWithRewardsUnpressed(step);
    if (restartFeature) restartFeature();
    StartRewardsAgain(step);
    EXPECT_TRUE(ShownRewardList().empty()) << "a taken reward is offered again";
    EXPECT_EQ(WalletText(), granted);
}

}  // namespace Game::testing
