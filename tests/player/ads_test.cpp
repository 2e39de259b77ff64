// Rewarded ads with the scripted video SDK: a watched video rewards once, every failure of the
// pending ad reaches the feature as AdsPlayFailed of its placement and drops the ad, and a failed
// background preload is nobody's business. The ad switches read 0 until the server's file has come.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/net/reachability.h"
#include "framework/system_control.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_switch_config.h"
#include "player/ads/ads_system.h"
#include "player/service_hooks.h"
#include "tests/player/services_fixture.h"

namespace Game::testing {
namespace {

using engine::sdk::RewardedVideo;
using Viewer = RewardedVideo::VideoScript::Viewer;

// Each test sets up a scripted video through Video(), asks AdsSystem for an ad, and moves
// simulated time on with StepFrames or StepSeconds before it reads the outcome. Outcomes are
// collected in shared fixture state: rewards counts the reward callbacks, failed lists the
// placements reported as failed, and toasts holds the messages shown. Script changes have to come
// before the step they are meant to affect, since load and close happen only as time is stepped.
// The later switch tests either fetch the values from the local game server or write them straight
// into switchData, then press a real button to see which action runs.
class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        StartGameServer();
    }
    int rewards = 0;
    // The callback captures the fixture and counts calls instead of setting a flag, so a double
    // reward shows up as 2.
    std::function<void()> Reward() {
        return [this] { ++rewards; };
    }
};

TEST_F(AdsTest, AWatchedVideoRewardsOnceAndTheSoundIsOffWhileItPlays) {
    PreloadVideo();
    AdsSystem::Entry().ShowAds(AdsType::GiftPacks, Reward());
    StepFrames(1);
    EXPECT_TRUE(RewardedVideo::IsPlaying());
    EXPECT_TRUE(Muted());
    EXPECT_EQ(rewards, 0);

    // The extra 0.2 s carries the clock past the end of the video, so the close has been handled
    // before the checks.
    StepSeconds(Video().videoSeconds + 0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(AdsSystem::Entry().HasPendingAd());
    // A stray second close report finds nothing to run and reports nothing.
    AdsSystem::Entry().OnClosed(true);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(failed.empty());
    // The next video is preloaded for the next ad.
    StepSeconds(Video().loadDelaySeconds + 0.1);
    EXPECT_TRUE(AdsSystem::Entry().IsReady());
}

TEST_F(AdsTest, AVideoNotYetLoadedPlaysWhenItArrives) {
    // With a load of 1.0 s, the check at 0.5 s falls before the video arrives and the one at 0.5 +
    // 0.7 = 1.2 s after it.
    Video().loadDelaySeconds = 1.0;
    AdsSystem::Entry().ShowAds(AdsType::SuperAds, Reward());
    StepSeconds(0.5);
    EXPECT_FALSE(RewardedVideo::IsPlaying());
    StepSeconds(0.7);
    EXPECT_TRUE(RewardedVideo::IsPlaying());
    StepSeconds(Video().videoSeconds + 0.2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, ANewerAdTakesTheSlotOver) {
    int older = 0;
    AdsSystem::Entry().ShowAds(AdsType::GiftPacks, [&] { ++older; });
    // The second request comes before any time is stepped, so the first is still waiting for its
    // video. Its callback is dropped, and the one video that plays rewards only the newer request.
    AdsSystem::Entry().ShowAds(AdsType::LiveCommerce, Reward());
    StepSeconds(Video().loadDelaySeconds + Video().videoSeconds + 0.5);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(rewards, 1);
}

// One way for an ad to fail. With preload set, a video is loaded before script changes the
// behaviour, so the failure strikes at play or close; without it, the request itself has to wait
// for a load.
struct FailureCase {
    const char* name;
    std::function<void(RewardedVideo::VideoScript&)> script;
    bool preload;
    bool offline;
};

class AdsFailureTest : public AdsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AdsFailureTest, TheFeatureHearsItsPlacementOnceAndNothingOfTheAdRunsLater) {
    const auto& c = GetParam();
    // Preloading must precede the script, so that the load runs under the default behaviour and
    // only the later stages fail.
    if (c.preload) PreloadVideo();
    c.script(Video());
    if (c.offline) engine::net::Reachability::SetOverride(engine::net::NetworkReach::NotReachable);
    AdsSystem::Entry().ShowAds(AdsType::OfflineRevenue, Reward());
    StepSeconds(Video().loadDelaySeconds + Video().videoSeconds + 0.5);
    // The override is lifted before the checks so that the second load below runs with the normal
    // network state.
    engine::net::Reachability::SetOverride(std::nullopt);

    // Comparing the whole list checks both the placement and that it was reported exactly once,
    // even where a play failure is followed by a close.
    EXPECT_EQ(failed, std::vector<AdsType>{AdsType::OfflineRevenue}) << c.name;
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(AdsSystem::Entry().HasPendingAd());
    EXPECT_FALSE(AdsSystem::Entry().PlayNow());
    if (c.offline) {
        EXPECT_EQ(toasts, std::vector<std::string>{"网络未连接，请连接网络后再试"});
    }

    // A video that arrives later neither pops up nor rewards the dropped ad.
    Video() = {};
    Video().loadDelaySeconds = 0.2;
    // This load has no ad waiting for it. The wait covers its 0.2 s delay and a full video with
    // 0.8 s to spare, so a wrongly started video would have had time to finish and reward.
    AdsSystem::Entry().LoadRewardAd(false);
    StepSeconds(Video().videoSeconds + 1);
    EXPECT_FALSE(RewardedVideo::IsPlaying());
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(failed.size(), 1u);
}

// The two trailing flags of each case are preload and offline.
INSTANTIATE_TEST_SUITE_P(
    Failures, AdsFailureTest,
    ::testing::Values(FailureCase{"closed early",
                                  [](auto& v) {
                                      v.viewer = Viewer::CloseEarly;
                                      v.closeAfterSeconds = 0.5;
                                  },
                                  true, false},
                      FailureCase{"play fails, then closes",
                                  [](auto& v) {
                                      v.playSucceeds = false;
                                      v.closeAfterPlayFailure = true;
                                  },
                                  true, false},
                      FailureCase{"play fails", [](auto& v) { v.playSucceeds = false; }, true, false},
                      FailureCase{"load fails", [](auto& v) { v.loadSucceeds = false; }, false, false},
                      FailureCase{"not ready and no network", [](auto&) {}, false, true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "play
        // fails, then closes" becomes "play_fails__then_closes".
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(AdsTest, AFailedPreloadWithNoAdPendingTellsNobody) {
    Video().loadSucceeds = false;
    // Called for its side effect: the first access starts a load although no ad was asked for.
    AdsSystem::Entry();  // the game entry's start-up preload
    StepSeconds(Video().loadDelaySeconds + 0.5);
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(AdsTest, TheSdkStartsWithTheSettingsAndTheDeviceAsUser) {
    AdsSystem::Entry();
    EXPECT_TRUE(RewardedVideo::IsInitialised());
    EXPECT_EQ(RewardedVideo::AppId(), "a5f3c1e9b7d204");
    EXPECT_EQ(RewardedVideo::LastUserId(), AdsSystem::Entry().uuid());
    EXPECT_EQ(AdsSystem::Entry().uuid().size(), 32u);
}

TEST_F(AdsTest, TheOverlayCoversTheScreenWhileAVideoPlaysAndItsCloseButtonEndsItEarly) {
    RewardedVideo::SetOverlayEnabled(true);
    // The viewer is manual so that the video ends through the button press below and not by the
    // script.
    Video().viewer = Viewer::Manual;
    PreloadVideo();
    AdsSystem::Entry().ShowAds(AdsType::GiftPacks, Reward());
    StepFrames(2);
    engine::Node* overlay = nullptr;
    engine::SceneManager::ForEachNode([&](engine::Node& n) {
        if (n.name() == "RewardedVideoOverlay") overlay = &n;
    });
    ASSERT_NE(overlay, nullptr);
    auto* close = overlay->Find("CloseButton")->GetComponent<engine::Button>();
    ASSERT_NE(close, nullptr);
    close->Press();
    StepFrames(2);
    EXPECT_FALSE(RewardedVideo::IsPlaying());
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(failed, std::vector<AdsType>{AdsType::GiftPacks});
}

// Starts no server in SetUp, so each test can choose the switch values its server hands out.
class AdsSwitchTest : public ServicesTest {};

TEST_F(AdsSwitchTest, SwitchesReadZeroUntilTheServersFileHasCome) {
    StartGameServer({{"SwitchForce", 0.3}, {"UFOAD", 2}});
    EXPECT_EQ(AdsSystem::SwitchesUrl(), "http://127.0.0.1:" + std::to_string(Server().Port()) + "/adConfig.json");
    EXPECT_EQ(AdsSwitchConfig::GetUFOAD(), 0.0f);  // starts the fetch
    auto* registry = Framework::SystemControl::Get<AdsSystem>();
    ASSERT_NE(registry, nullptr);
    // An assertion that stops the test, because the reads below would still give 0 if the file
    // never came.
    ASSERT_TRUE(RunUntil([&] { return registry->switchData().has_value(); }));
    EXPECT_EQ(AdsSwitchConfig::GetUFOAD(), 2.0f);
    EXPECT_FLOAT_EQ(AdsSwitchConfig::GetConfig(AdsSwitchConfig::ForceVideoID), 0.3f);
    EXPECT_EQ(AdsSwitchConfig::GetConfig("NoSuchSwitch"), 0.0f);
}

TEST_F(AdsSwitchTest, TheForceShareTurnsThatShareOfNormalButtonsIntoTheVideoButton) {
    StartGameServer({{"SwitchForce", 0.3}});
    // The optional must hold a value before its map is reached through the arrow; filling it here
    // also makes the test independent of a fetch.
    AdsSwitchConfig::switchData() = SwitchData{};
    AdsSwitchConfig::switchData()->data.switches["SwitchForce"] = 0.3f;
    engine::Node* node = engine::Node::Create("normalBtn");
    auto* button = node->AddComponent<Framework::MyButton>();
    int normal = 0, video = 0;
    for (int i = 0; i < 1000; ++i) {
        // Both actions are set again before each press. The sum of exactly 1000 below shows that
        // earlier listeners do not pile up and that a press runs one action, not both.
        AdsSwitchConfig::SetShowRewardsForceVideo(
            button, [&] { ++normal; }, [&] { ++video; });
        button->Press();
    }
    EXPECT_EQ(normal + video, 1000);
    // A share of 0.3 over 1000 presses gives 300 on average with a standard deviation of about
    // 14.5, so the margin of 60 is roughly four deviations.
    EXPECT_NEAR(video, 300, 60);
    // Without the switch the normal button always keeps its normal action.
    AdsSwitchConfig::switchData()->data.switches.clear();
    const int videosBefore = video;
    for (int i = 0; i < 100; ++i) {
        AdsSwitchConfig::SetShowRewardsForceVideo(
            button, [&] { ++normal; }, [&] { ++video; });
        button->Press();
    }
    EXPECT_EQ(video, videosBefore);
}

TEST_F(AdsSwitchTest, TheLuckyDrawVideoIsForcedOnceTheDrawsReachTheSwitch) {
    StartGameServer();
    int draws = 0;
    // Both hooks work on the local draws, which lets the test see the count being reset.
    ServiceHooks::Current().GetLuckDrawCount = [&] { return draws; };
    ServiceHooks::Current().SetLuckDrawCount = [&](int n) { draws = n; };
    engine::Node* node = engine::Node::Create("normalBtn");
    auto* button = node->AddComponent<Framework::MyButton>();
    int normal = 0, video = 0;
    auto press = [&](int count) {
        draws = count;
        // The normal action goes on first, so that a forced draw has something to replace; when
        // the draw is not forced, this listener is the one that runs.
        Framework::UIUtils::ButtonAddListener(button, [&] { ++normal; });
        AdsSwitchConfig::SetLuckDrawForce(button, [&] { ++video; });
        button->Press();
    };
    AdsSwitchConfig::switchData() = SwitchData{};
    AdsSwitchConfig::switchData()->data.switches[AdsSwitchConfig::ForceLuckDrawAD] = 3;
    // With the switch at 3, a count of 2 keeps the normal action and leaves the count alone, while
    // 3 runs the video instead and sets the count back to 0.
    press(2);
    EXPECT_EQ(std::make_pair(normal, video), std::make_pair(1, 0));
    EXPECT_EQ(draws, 2);
    press(3);
    EXPECT_EQ(std::make_pair(normal, video), std::make_pair(1, 1));
    EXPECT_EQ(draws, 0);
    AdsSwitchConfig::switchData()->data.switches.clear();  // absent: forced at every draw
    press(0);
    EXPECT_EQ(video, 2);
}

}  // namespace
}  // namespace Game::testing
