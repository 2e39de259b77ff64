// The flying saucer: it visits at its interval while the GDP is above the threshold and the
// switch "UFOAD" is above 0, stays its time, cycles through its gifts, and a watched video of a
// tapped saucer grants its gift through the reward pop-up.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_switch_config.h"
#include "player/ads/ads_system.h"
#include "player/ads/ui_adufo.h"
#include "player/player_system.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/stage_property_system.h"
#include "tests/player/kept_grant_check.h"
#include "tests/player/services_fixture.h"
#include "tests/support/on_screen.h"

namespace Game::testing {
namespace {

// The General row AdsRewards: every 300 s, for 30 s, from GDP 5000; gifts 30 diamonds, 5000 gold.
constexpr double kInterval = 300, kStay = 30;

class UfoTest : public ServicesTest {
protected:
    void Start(double ufoSwitch, int gdp) {
        StartGameServer({{"UFOAD", ufoSwitch}});
        if (gdp > 0) Framework::SystemControl::Get<StagePropertySystem>()->AddGDP(gdp);
        // The switch file has come by the time the first interval ends.
        AdsSwitchConfig::GetUFOAD();
        ASSERT_TRUE(RunUntil([] { return Framework::SystemControl::Get<AdsSystem>()->switchData().has_value(); }));
        AdsSwitchConfig::GetUFOAD();
        UIADUFOController::Instance().Init();
    }
    static UIADUFOView* Saucer() { return engine::SceneManager::FindComponent<UIADUFOView>(); }
};

TEST_F(UfoTest, ASaucerVisitsEveryIntervalAboveTheThresholdWhileTheSwitchIsOn) {
    Start(1, 6000);
    StepSeconds(kInterval - 1);
    EXPECT_EQ(Saucer(), nullptr);
    StepSeconds(1.1);
    ASSERT_NE(Saucer(), nullptr);
    EXPECT_EQ(Saucer()->skinName, "diamond");  // the first gift: diamonds
    StepSeconds(kStay + 0.5);
    StepFrames(3);
    EXPECT_EQ(Saucer(), nullptr);
    StepSeconds(kInterval + 0.1);
    ASSERT_NE(Saucer(), nullptr);
    EXPECT_EQ(Saucer()->skinName, "money");  // then gold
    StepSeconds(kStay + kInterval + 0.6);
    ASSERT_NE(Saucer(), nullptr);
    EXPECT_EQ(Saucer()->skinName, "diamond");
}

TEST_F(UfoTest, NoSaucerWhileTheSwitchIsOff) {
    Start(0, 6000);
    StepSeconds(3 * kInterval);
    EXPECT_EQ(Saucer(), nullptr);
}

TEST_F(UfoTest, NoSaucerBelowTheThreshold) {
    Start(1, 0);
    StepSeconds(2 * kInterval);
    EXPECT_EQ(Saucer(), nullptr);
}

TEST_F(UfoTest, CrossingTheThresholdDuringPlayBringsOneVisitWhateverTheSwitch) {
    Start(0, 0);
    Framework::SystemControl::Get<StagePropertySystem>()->AddGDP(6000);
    StepFrames(1);
    ASSERT_NE(Saucer(), nullptr);
    StepSeconds(kStay + 0.5);
    StepFrames(3);
    EXPECT_EQ(Saucer(), nullptr);
    StepSeconds(2 * kInterval);
    EXPECT_EQ(Saucer(), nullptr);
}

TEST_F(UfoTest, ATappedSaucerSpendsAUseThenItsWatchedVideoGrantsTheGiftOnce) {
    Start(1, 0);
    Framework::UIManager::Instance().PreloadUIForms<UIShowRewardsView>();
    PreloadVideo();
    const int diamonds = Framework::SystemControl::Get<PlayerSystem>()->GetDiamond();
    Framework::SystemControl::Get<StagePropertySystem>()->AddGDP(6000);
    StepFrames(1);
    ASSERT_NE(Saucer(), nullptr);
    // The saucer stands on the screen like every window: drawn, and a finger on it taps it.
    engine::Node* saucer = Saucer()->GetRewardsBtn->node();
    EXPECT_TRUE(test_support::DrawnOnScreen(saucer));
    ASSERT_TRUE(test_support::TapOnScreen(saucer));
    EXPECT_FALSE(Saucer()->GetRewardsBtn->interactable());
    ASSERT_TRUE(RunUntil([] { return engine::sdk::RewardedVideo::IsPlaying(); }, std::chrono::seconds(3)));
    StepSeconds(Video().videoSeconds + 0.2);
    StepFrames(3);
    EXPECT_EQ(Saucer(), nullptr);  // the visit ended with the reward
    auto& queue = UIShowRewardsController::Instance();
    ASSERT_TRUE(queue.IsShowing);
    auto* close = queue.UIShowRewardsView_->closeButton;
    close->Press();
    close->Press();
    StepFrames(3);
    EXPECT_EQ(Framework::SystemControl::Get<PlayerSystem>()->GetDiamond(), diamonds + 30);
    EXPECT_TRUE(PendingGrants::Owed().empty());
    ASSERT_TRUE(WaitForPosts("ads", 1053, 1));
    ASSERT_TRUE(WaitForPosts("ads", 1054, 1));
}

// The use is spent before the video: a quit while it plays keeps the gift for the next start, once;
// a video closed early owes nothing.
TEST_F(UfoTest, ASaucerGiftIsKeptFromItsSpendAcrossAQuitDuringTheVideo) {
    Start(1, 0);
    Framework::UIManager::Instance().PreloadUIForms<UIShowRewardsView>();
    PreloadVideo();
    Framework::SystemControl::Get<StagePropertySystem>()->AddGDP(6000);
    StepFrames(1);
    ASSERT_NE(Saucer(), nullptr);
    Video().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::CloseEarly;
    Saucer()->GetRewardsBtn->Press();
    ASSERT_TRUE(RunUntil([] { return engine::sdk::RewardedVideo::IsPlaying(); }, std::chrono::seconds(3)));
    StepSeconds(Video().closeAfterSeconds + 0.5);
    EXPECT_TRUE(PendingGrants::Owed().empty());
    ASSERT_NE(Saucer(), nullptr);
    ASSERT_TRUE(Saucer()->GetRewardsBtn->interactable());

    Video().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::Manual;
    Saucer()->GetRewardsBtn->Press();
    ASSERT_TRUE(RunUntil([] { return engine::sdk::RewardedVideo::IsPlaying(); }, std::chrono::seconds(3)));
    ExpectKeptAcrossRestart(
        Saucer()->cfgAdsRewardLst.empty() ? std::vector<TolvaneConfig::RewardItem>{}
                                          : std::vector<TolvaneConfig::RewardItem>{Saucer()->cfgAdsRewardLst[0]},
        [] { engine::sdk::RewardedVideo::Reset(); }, [](int n) { StepFrames(n); });
}

}  // namespace
}  // namespace Game::testing
