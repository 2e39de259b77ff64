// The top bar's counters in the real game: a reward granted as its window opens (so a quit keeps
// it) shows on the counter only when the player claims it and its icons land.
#include <gtest/gtest.h>

#include <string>

#include "framework/media/fx_manager.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_message_box_view.h"
#include "player/player_system.h"
#include "player/ui_top_info_view.h"
#include "tests/app/started_game.h"

namespace Game {
namespace {

using RewardCountersTest = StartedGameTest;

const TokenNum& Gold() { return Framework::SystemControl::Get<PlayerSystem>()->GetGold(); }

TEST_F(RewardCountersTest, AGuideRewardWaitsOnTheCounterUntilItsClaimFliesIt) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    auto& windows = Framework::UIManager::Instance();
    for (const char* over : {"UITalkView", "TutorialView"}) windows.CloseUIForms(over);
    auto* bar = windows.FindLoaded<UITopInfoView>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->goldRoll, nullptr);
    ASSERT_TRUE(StepUntil([bar] { return !bar->goldRoll->Counting(); }, 300));
    const std::string before = bar->goldText->text;

    Framework::UIMessageBoxView::Open(
        Framework::UIMessageBoxInfo("新手奖励", nullptr, "领取", {TolvaneConfig::RewardItem{1001, 500}}));
    ASSERT_TRUE(StepUntil([&] {
        const auto* box = windows.FindLoaded<Framework::UIMessageBoxView>();
        return box && box->node()->ActiveInHierarchy();
    }));
    // The player reads the box for a few seconds: granted, yet the counter waits.
    StepUntil([] { return false; }, 150);
    EXPECT_EQ(bar->goldRoll->Target(), Gold());
    EXPECT_EQ(bar->goldText->text, before);

    auto* box = windows.FindLoaded<Framework::UIMessageBoxView>();
    ASSERT_NE(box, nullptr);
    box->SureBtn();
    auto* fx = Framework::FXManager::Existing();
    ASSERT_NE(fx, nullptr);
    const engine::Node* gold = bar->goldImage->node();
    // The icons fly from the box to the counter (in well under its longest wait), and the count
    // starts with their landing and ends on the claimed amount.
    StepUntil([] { return false; }, 3);
    EXPECT_TRUE(fx->IconsFlyingTo(gold));
    EXPECT_EQ(bar->goldText->text, before);
    bool countedInFlight = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            countedInFlight |= bar->goldText->text != before && fx->IconsFlyingTo(gold) && !fx->IconsLandingOn(gold);
            return !bar->goldRoll->Counting();
        },
        300));
    EXPECT_FALSE(countedInFlight);
    EXPECT_EQ(bar->goldText->text, Gold().TokenCountText());
    EXPECT_NE(bar->goldText->text, before);
}

}  // namespace
}  // namespace Game
