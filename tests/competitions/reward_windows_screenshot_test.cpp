// The reward windows of a committee rise, a won PVE stage and a won story duel, drawn by the
// software renderer on an empty screen: the title is written on its ribbon, pictures stand where
// the window has pictures (no flat stand-in blocks, no tinted sheet over the window) and every
// button carries its label.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "competitions/pve/pve_reward_form.h"
#include "competitions/story/plot_reward_forms.h"
#include "engine/core/clock.h"
#include "engine/net/network_wait.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "tests/competitions/challenge_screen_fixture.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

class RewardWindowsScreenshotTest : public ChallengeScreenTest {
protected:
    void SetUp() override {
        ChallengeScreenTest::SetUp();
        if (HasFatalFailure()) return;
        UIShowRewardsController::Instance().Init();
    }
    // Pixels of a node's box that pass `test`, and the box's area.
    template <class F>
    static std::pair<int, int> In(const Pixels& shot, const engine::Node* n, F test) {
        const test_support::PixelBox b = test_support::BoxOf(n);
        return {shot.Count(b.x0, b.y0, b.x1, b.y1, test), b.Area()};
    }
    // Steps as the stepped host does: every request on the way (the ad switches the double
    // button reads) is answered before the next frame, however slowly a loaded machine draws.
    static void StepServed(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / engine::Time::Step() + 0.5); ++frame) {
            engine::net::NetworkWait::UntilIdle(std::chrono::seconds(5));
            StepFrames(1);
        }
    }
    static bool White(engine::Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }
    // The flat stand-in colour the title words and the result picture had.
    static bool StandInOrange(engine::Color c) { return c.r == 0xF7 && c.g == 0xB7 && c.b == 0x33; }
};

TEST_F(RewardWindowsScreenshotTest, ACommitteeRiseHasItsTitleOnTheRibbonAndNoSheetOverTheWindow) {
    UIShowRewardsController::Instance().NewBuilding(20003);
    StepServed(7);  // the window's entrance and the toast of the missing server are over
    UIShowRewardsView* view = Rewards();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(RewardsShown());
    EXPECT_EQ(view->titles.titleText->text, "村委会升级奖励");
    EXPECT_EQ(view->titles.buildingTitleText->text, "恭喜获得乡委员会");
    const test_support::Screenshot taken = screen->Shoot("committee-rise", "VILLAGE_KEEP_COMMITTEE_SCREENSHOT");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    // The title in white on the red ribbon.
    auto [white, area] = In(shot, view->titles.redTitleImageRoot, White);
    EXPECT_GT(white, 300);
    auto red = [](engine::Color c) { return c.r > 180 && c.g < 110 && c.b < 110; };
    EXPECT_GT(In(shot, view->titles.redTitleImageRoot, red).first, area / 4);
    // Beside the panel the screen is as it is below the window's middle: no tinted sheet over
    // the window's upper part.
    for (int x : {20, 700}) {
        const engine::Color below = shot.At(x, 1000);
        auto other = [&](engine::Color c) {
            return std::abs(c.r - below.r) > 12 || std::abs(c.g - below.g) > 12 || std::abs(c.b - below.b) > 12;
        };
        EXPECT_EQ(shot.Count(x - 10, 200, x + 10, 880, other), 0) << x;
    }
}

TEST_F(RewardWindowsScreenshotTest, AWonPveStageAndAWonDuelShowTheirWordsPicturesAndLabelledButtons) {
    using Items = std::vector<TolvaneConfig::RewardItem>;
    auto rewards = std::make_shared<Items>(Items{{1001, 1000}, {1002, 15}});
    const struct Case {
        const char* name;
        std::function<void()> open;
        bool yellowButton;
    } cases[] = {
        {"pve-win",
         [&] {
             UIShowRewardsDataBase::New<UIPVEPlotsSuccessShowRewards>(
                 false, "挑战成功！", rewards, ShowRewardsItemType::BottomReward, 2.0f, "直接领取", nullptr, "双倍领取",
                 nullptr, nullptr);
         },
         true},
        {"plot-win",
         [&] {
             UIShowRewardsDataBase::New<UIPlotsSuccessShowRewards>("挑战成功！", rewards,
                                                                   ShowRewardsItemType::BottomReward, 2.0f, "直接领取",
                                                                   nullptr, "双倍领取", nullptr, nullptr);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        UIShowRewardsController::Instance().ShowForm(false);
        StepServed(1);
        UIShowRewardsView* view = Rewards();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(RewardsShown());
        const test_support::Screenshot taken = screen->Shoot(c.name);
        const Pixels& shot = taken.Picture();
        ASSERT_TRUE(shot.Loaded());
        EXPECT_EQ(shot.Count(0, 0, 720, 1280, StandInOrange), 0) << "a flat stand-in block is drawn";
        // "挑战成功" in white on the blue ribbon, with no toast over it.
        EXPECT_GT(In(shot, view->titles.plotsSuccessTitle, White).first, 300);
        auto blue = [](engine::Color c) { return c.b > 200 && c.r < 170 && c.g > 110; };
        const auto [ribbonBlue, ribbonArea] = In(shot, view->titles.plotsSuccessTitle, blue);
        EXPECT_GT(ribbonBlue, ribbonArea / 3) << "the ribbon is covered";
        // The result picture: a golden trophy.
        auto gold = [](engine::Color c) { return c.r > 200 && c.g > 140 && c.b < 90; };
        EXPECT_GT(In(shot, view->middleElement.plotsSuccessImage, gold).first, 800);
        // The buttons carry their labels.
        const auto& b = view->buttons;
        for (Framework::MyButton* button :
             c.yellowButton ? std::vector{b.sureBtn} : std::vector{b.normalBtn_Gray, b.doubleBtn}) {
            ASSERT_TRUE(button->node()->ActiveInHierarchy());
            EXPECT_GT(In(shot, button->node(), White).first, 150) << button->node()->name();
        }
        if (c.yellowButton) {
            EXPECT_EQ(b.sureBtnText->text, "领取");
        }
        // Each reward's name stands above its card's foot, not on it.
        auto ink = [](engine::Color cc) { return cc.r < 190 && cc.g < 150 && cc.b < 120 && cc.r > cc.b; };
        for (engine::Node* cell : view->scrollView.bottom.cells) {
            if (!cell->ActiveInHierarchy()) continue;
            const test_support::PixelBox box = test_support::BoxOf(cell);
            EXPECT_GT(shot.Count(box.x0 + 10, box.y1 - 40, box.x1 - 10, box.y1 - 12, ink), 20) << "a reward's name";
            EXPECT_EQ(shot.Count(box.x0 + 10, box.y1 - 11, box.x1 - 10, box.y1 - 7, ink), 0)
                << "a name on its card's foot";
        }
        view->dataBase->CloseView();
        StepServed(1);
    }
}

}  // namespace
}  // namespace Game::testing
