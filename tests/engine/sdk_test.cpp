// The rewarded-video SDK stand-in: loads arrive after their delay, every notice comes from the
// frame loop (never inside the call that caused it), a watched video ends with the reward, a
// closed one without, and an SDK started without its keys loads nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/rewarded_video.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::sdk::RewardedVideo;
using Viewer = RewardedVideo::VideoScript::Viewer;

// Turns each callback into a short string in order of arrival, so a test can compare a whole
// sequence at once. The load notices keep the placement name; error texts are dropped.
struct Recorder : engine::sdk::RewardedVideoListener {
    std::vector<std::string> notices;
    void OnRewardedVideoLoadSuccess(const std::string& p) override { notices.push_back("loaded " + p); }
    void OnRewardedVideoLoadFail(const std::string& p, const std::string&) override {
        notices.push_back("load failed " + p);
    }
    void OnRewardedVideoPlayStart(const std::string&) override { notices.push_back("play start"); }
    void OnRewardedVideoPlayEnd(const std::string&) override { notices.push_back("play end"); }
    void OnRewardedVideoPlayFail(const std::string&, const std::string&) override { notices.push_back("play failed"); }
    void OnRewardedVideoClosed(const std::string&, bool reward) override {
        // The reward flag is folded into the text, so "closed" alone means that the video ended
        // without a reward.
        notices.push_back(reward ? "closed rewarded" : "closed");
    }
    void OnReward(const std::string&) override { notices.push_back("reward"); }
};

class RewardedVideoTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Clears what an earlier test left before the listener, keys and script values are set for
        // this one.
        RewardedVideo::Reset();
        RewardedVideo::SetRewardedVideoListener(&rec);
        RewardedVideo::Init("a5f3c1e9b7d204", "key");
        // Tests step slightly past these times, 1.1 s for a load and 3.1 s for a whole video, so
        // that frame rounding cannot decide the result.
        RewardedVideo::Script().loadDelaySeconds = 1;
        RewardedVideo::Script().videoSeconds = 3;
    }
    void TearDown() override {
        // The SDK was handed a plain pointer to rec, so it is reset here, while the fixture and
        // its recorder still exist.
        RewardedVideo::Reset();
        HeadlessTest::TearDown();
    }
    Recorder rec;
};

TEST_F(RewardedVideoTest, AVideoArrivesAfterItsDelayAndAWatchedOneEndsWithTheReward) {
    RewardedVideo::LoadRewardedVideo("p", {{"UserId", "u1"}});
    EXPECT_FALSE(RewardedVideo::IsReady("p"));
    StepSeconds(0.9);
    EXPECT_TRUE(rec.notices.empty());
    // 0.9 + 0.2 = 1.1 s in total, the first point checked beyond the one-second delay.
    StepSeconds(0.2);
    EXPECT_EQ(rec.notices, std::vector<std::string>{"loaded p"});
    EXPECT_TRUE(RewardedVideo::IsReady("p"));
    EXPECT_EQ(RewardedVideo::LastUserId(), "u1");

    rec.notices.clear();
    RewardedVideo::Show("p");
    EXPECT_TRUE(rec.notices.empty());           // delivered by the next frame
    EXPECT_FALSE(RewardedVideo::IsReady("p"));  // a video is shown once
    StepSeconds(3.1);
    // The reward comes before the closing notice, and the closing notice repeats it as a flag.
    // Code that listens to both must not pay out twice.
    EXPECT_EQ(rec.notices, (std::vector<std::string>{"play start", "play end", "reward", "closed rewarded"}));
    EXPECT_FALSE(RewardedVideo::IsPlaying());
}

TEST_F(RewardedVideoTest, ClosingEarlyEndsWithoutReward) {
    // With this viewer the test ends the video itself through CloseVideo, one second into its
    // three.
    RewardedVideo::Script().viewer = Viewer::Manual;
    RewardedVideo::LoadRewardedVideo("p", {});
    StepSeconds(1.1);
    RewardedVideo::Show("p");
    StepSeconds(1);
    EXPECT_TRUE(RewardedVideo::IsPlaying());
    RewardedVideo::CloseVideo();
    StepFrames(1);
    // Only the last notice matters here; a plain "closed" shows that the flag was false.
    EXPECT_EQ(rec.notices.back(), "closed");
}

TEST_F(RewardedVideoTest, ShowingWithoutAVideoAndLoadingWithoutKeysFail) {
    // Nothing was loaded, so the call fails, but the failure is still reported by the next frame.
    RewardedVideo::Show("p");
    StepFrames(1);
    EXPECT_EQ(rec.notices, std::vector<std::string>{"play failed"});
    RewardedVideo::Init("", "");
    rec.notices.clear();
    RewardedVideo::LoadRewardedVideo("p", {});
    // One frame is enough: without keys the load fails without waiting for the one-second delay.
    StepFrames(1);
    EXPECT_EQ(rec.notices, std::vector<std::string>{"load failed p"});
}

TEST_F(RewardedVideoTest, ScriptedFailuresOfLoadAndPlay) {
    RewardedVideo::Script().loadSucceeds = false;
    RewardedVideo::LoadRewardedVideo("p", {});
    // A scripted load failure takes the full delay, like a success would.
    StepSeconds(1.1);
    EXPECT_EQ(rec.notices, std::vector<std::string>{"load failed p"});
    EXPECT_FALSE(RewardedVideo::IsReady("p"));

    RewardedVideo::Script().loadSucceeds = true;
    RewardedVideo::Script().playSucceeds = false;
    RewardedVideo::Script().closeAfterPlayFailure = true;
    RewardedVideo::LoadRewardedVideo("p", {});  // a failed load may be tried again
    StepSeconds(1.1);
    rec.notices.clear();
    RewardedVideo::Show("p");
    StepFrames(1);
    // Both notices arrive within the same frame, and the closing one carries no reward.
    EXPECT_EQ(rec.notices, (std::vector<std::string>{"play failed", "closed"}));
}

}  // namespace
