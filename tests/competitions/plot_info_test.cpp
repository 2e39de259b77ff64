// The plot info window: the plot layout with its progress by target kind, the guide's short
// introduction, and the challenge: the pre-duel talk, a duel without skip, then the win form
// whose grant finishes the plot and plays the next dialogue, or the loss form that changes
// nothing.
#include <gtest/gtest.h>

#include "competitions/story/ui_plot_info_view.h"
#include "player/top_info_controller.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#include "tests/competitions/challenge_fixture.h"

namespace Game::testing {
namespace {

using TolvaneConfig::PlotDefine;
using TolvaneConfig::PlotTriggerType;
using PlotInfoTest = ChallengeTest;

PlotDefine Challenge(int id, const char* target, PlotTriggerType kind = PlotTriggerType::gdp) {
    PlotDefine row = PlotsTest::Row(id);
    row.triggerLimit = kind;
    row.limitCond.targetGDP = target;
    row.targetSketch = "剧情" + std::to_string(id) + "的目标";
    row.targetDesc = "GDP达到" + std::string(target);
    row.rewardList = {{1002, 5}};
    row.topic_front = {{1, "来比一比吧"}};
    row.names_front = {"小满"};
    row.names_front_ID = {2};
    row.spinePath = "Assets/GameAssets/Prefab/Plot/xiaoman.json";
    return row;
}

class PlotInfoWindowTest : public PlotInfoTest {
protected:
    UIPlotInfoView* OpenInfo(std::any data = {}) {
        ui().ShowUIForms("UIPlotInfoView", std::move(data));
        StepSeconds(1);
        return ui().FindLoaded<UIPlotInfoView>();
    }
    // The challenge through to the form: the talk read, the duel watched.
    void PlayChallenge(UIPlotInfoView* info) {
        Click(info->pkButton);
        StepFrames(2);
        ASSERT_TRUE(TalkShown());
        ReadTalk();
        ASSERT_TRUE(DuelShown());
        EXPECT_FALSE(DuelView()->skipBtn->node()->ActiveSelf());  // the plot duel cannot be skipped
        WatchDuel();
        StepSeconds(1);
    }
};

TEST_F(PlotInfoWindowTest, AWonChallengesGrantFinishesThePlotAndALossChangesNothing) {
    UseRows({Challenge(1, "100"), Row(2, {{0, 1}, {1, 2}})});
    Start();
    TopInfoController::Instance().plotResult = true;

    // Lost: the failure form, and plot 1 stays current.
    SetGdp(TokenNum(99));
    UIPlotInfoView* info = OpenInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->pkButton->interactable());
    PlayChallenge(info);
    ASSERT_TRUE(RewardsShown());
    EXPECT_TRUE(Rewards()->titles.plotsFailureTitle->ActiveSelf());
    Click(Rewards()->buttons.sureBtn);
    StepSeconds(1);
    EXPECT_FALSE(RewardsShown());
    EXPECT_EQ(Model().CurrentPlotId(), 1);
    EXPECT_FALSE(Shown());

    // Won (equal to the target): the form's grant gives the rewards, plot 2 becomes current and
    // its dialogue opens.
    SetGdp(TokenNum(100));
    const int diamonds = Diamonds();
    info = OpenInfo();
    PlayChallenge(info);
    ASSERT_TRUE(RewardsShown());
    EXPECT_TRUE(Rewards()->titles.plotsSuccessTitle->ActiveSelf());
    Click(Rewards()->buttons.normalBtn_Gray);
    StepSeconds(1);
    EXPECT_EQ(Diamonds(), diamonds + 5);
    EXPECT_EQ(Model().CurrentPlotId(), 2);
    EXPECT_TRUE(Shown());
}

TEST_F(PlotInfoWindowTest, TheProgressFollowsTheTargetsKind) {
    int buildings = 3;
    UIServices::Current().GetCurUnlockPbNum = [&] { return buildings; };
    SetGdp(TokenNum(300));
    struct Case {
        PlotTriggerType kind;
        bool shown;
        std::string text;
        float fill;
    };
    const Case cases[] = {
        {PlotTriggerType::gdp, true, TokenNum(300).TokenCountText() + "/" + TokenNum(500).TokenCountText(), 0.6f},
        {PlotTriggerType::gdpAndProductNumber, true, "3/5", 0.6f},
        {PlotTriggerType::gdpAndProductID, false, "", 0},
    };
    for (const auto& c : cases) {
        PlotDefine row = Challenge(1, "500", c.kind);
        row.limitCond.buildingNumber = 5;
        UseRows({row});
        Start();
        UIPlotInfoView* info = OpenInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->taskProgress->node()->ActiveSelf(), c.shown) << static_cast<int>(c.kind);
        if (c.shown) {
            EXPECT_EQ(info->progressText->text, c.text);
            EXPECT_NEAR(info->taskProgress->fillAmount(), c.fill, 1e-4f);
        }
        EXPECT_EQ(info->descContent->text, "剧情1的目标");
        EXPECT_EQ(info->rewardsParent->ChildCount(), 1);
        // The challenge waits for the top bar's answer.
        EXPECT_FALSE(info->pkButton->interactable());
        info->CloseFunc();
        StepSeconds(1);
        EXPECT_EQ(info->rewardsParent->ChildCount(), 0);
        // Each kind again once the taps left the layout as it was.
        info->taskProgress->node()->SetActive(true);
    }
}

TEST_F(PlotInfoWindowTest, TheGuidesOpeningShowsOnlyTheIntroduction) {
    UseRows({Challenge(1, "500")});
    Start();
    UIPlotInfoView* info = OpenInfo(std::string());  // the guide passes an empty text
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->TargetObj->ActiveSelf());
    EXPECT_FALSE(info->PlotObj->ActiveSelf());
    EXPECT_EQ(info->NewDescContent->text, "剧情1的目标");
    // The guide's close step points at the close button of the layout on show.
    EXPECT_EQ(TutorialSteps::FindTarget(TutorialSteps::Find(2004), nullptr), info->NewCloseBtn);
    Click(info->NewCloseBtn);
    StepSeconds(1);
    EXPECT_FALSE(ui().IsShown("UIPlotInfoView"));
    info = OpenInfo();
    EXPECT_TRUE(info->PlotObj->ActiveSelf());
    EXPECT_EQ(TutorialSteps::FindTarget(TutorialSteps::Find(2004), nullptr), info->closeBtn);
}

}  // namespace
}  // namespace Game::testing
