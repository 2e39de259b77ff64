// The autoplayer's player follows the guide on the guide's own fixture (its stand-in village
// reports by hand what the real village reports): it only looks at the screen and touches.
#include <gtest/gtest.h>

#include "app/autoplay/observer.h"
#include "app/autoplay/player.h"
#include "config/config_helper.h"
#include "engine/core/frame_loop.h"
#include "engine/json/json.h"
#include "framework/ui/button_continuity.h"
#include "tests/player/tutorial_fixture.h"

namespace Game::testing {
namespace {

TolvaneConfig::TutorialConfigDefine& Row(int id) {
    return const_cast<TolvaneConfig::TutorialConfigDefine&>(
        *TolvaneConfig::ConfigHelper::tableConfig()->GetTutorialConfigByID(id));
}

class AutoplayGuideTest : public TutorialTest {
protected:
    // Plays up to `seconds`, answering the steps that wait for the village as the village would.
    void Play(double seconds, const std::function<bool()>& done) {
        for (int frame = 0; frame < seconds * 30 && !done(); ++frame) {
            if (tutorial().IsAwaitingReport()) tutorial().SetStateMachine();
            engine::FrameLoop::Step();
        }
    }
    void StartPlayer() {
        observer = std::make_unique<Autoplay::Observer>(report, 0, 0);
        player = std::make_unique<Autoplay::Player>(*observer, 1);
        engine::FrameLoop::AddHook(engine::FramePhase::Input, [this] {
            player->Frame();
            observer->Frame();
        });
    }
    void TearDown() override {
        player.reset();
        observer.reset();
        TutorialTest::TearDown();
    }
    Autoplay::PlayReport report;
    std::unique_ptr<Autoplay::Observer> observer;
    std::unique_ptr<Autoplay::Player> player;
};

// Taps where the hand points, slides where the sliding hand goes, and claims the chain's reward
// from the message box; the report has the steps, the chain and the reward as it arrived.
TEST_F(AutoplayGuideTest, PlaysTheFirstChainThroughToItsReward) {
    const int diamonds = Diamonds();
    StartPlayer();
    StartChain(1000);
    Play(60, [&] { return tutorial().GetTutorialState() && !ViewShown() && !report.rewards.empty(); });
    EXPECT_EQ(statistics, (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1006}));
    EXPECT_EQ(clicks,
              (std::vector<std::string>{"slot0", "upgradeBtn", "recycleGoldButton", "slot1", "slot2", "slot3"}));
    EXPECT_EQ(mapScrolls.back(), "right");
    EXPECT_EQ(Diamonds(), diamonds + 20);
    observer->Finish();
    EXPECT_GE(report.FirstAt("tutorialChain"), 0);
    std::vector<int> steps;
    for (const auto& m : report.milestones)
        if (m.kind == "tutorialStep") steps.push_back(m.value);
    EXPECT_EQ(steps, (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1006}));
    ASSERT_EQ(report.rewards.size(), 1u);
    EXPECT_EQ(report.rewards[0].window, "UIMessageBoxView");
    // The box grants the chain's 500 gold and 20 diamonds on opening: counted from before it opened.
    const auto& granted = report.rewards[0].granted;
    ASSERT_EQ(granted.size(), 2u) << report.ToJson()["rewards"].dump();
    EXPECT_EQ(granted[0].item, 1001);
    EXPECT_EQ(granted[0].text, "500");
    EXPECT_EQ(granted[1].item, 1002);
    EXPECT_EQ(granted[1].text, "20");
    // This box's list shows no cells (nothing fills them here): what it granted was not shown.
    EXPECT_TRUE(report.rewards[0].shown.empty());
    EXPECT_FALSE(report.rewards[0].match);
}

// A hold step is held through the hole as often as the step counts it; held, the button repeats
// its own action as a held button does.
TEST_F(AutoplayGuideTest, HoldsWhereTheStillHandHolds) {
    Row(1001).showType = TolvaneConfig::TutorialShowType::Continuity;
    Row(1001).successCount = 2;
    upgradeBtn->node()->AddComponent<Framework::ButtonContinuity>();
    StepFrames(1);
    StartPlayer();
    StartChain(1001);
    Play(20, [&] { return ShownStep() == 1002; });
    EXPECT_EQ(ShownStep(), 1002);
    ASSERT_FALSE(clicks.empty());
    for (const auto& click : clicks) EXPECT_EQ(click, "upgradeBtn");
}

}  // namespace
}  // namespace Game::testing
