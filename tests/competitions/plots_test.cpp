// The story: the queue of main plots and the building talks from the Plot table, the saved
// progress, finishing plots up to the end of the story, the building talks that hold the
// building's reward, every way a talk ends, and the dialogue window's taps and speakers.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#include "player/ui_top_info_view.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"
#include "tests/competitions/plots_fixture.h"

namespace Game::testing {
namespace {

using TolvaneConfig::PlotDefine;

std::vector<int> Queue() { return {PlotsTest::Model().plotIDQueue.begin(), PlotsTest::Model().plotIDQueue.end()}; }
std::vector<int> BuildingTalks() {
    std::vector<int> ids;
    for (const auto& [id, row] : PlotsTest::Model().BuildingTriggerDic) ids.push_back(id);
    return ids;
}

TEST_F(PlotsTest, TheTableGivesTheCurrentPlotItsQueueAndTheBuildingTalksAndTheProgressIsSaved) {
    UseRows({Row(1), Row(2), Row(3), Row(1001), Row(50000), Row(50001), Row(0), Row(1001, {{1, 3}})});
    Start();
    EXPECT_EQ(Model().CurrentPlotId(), 1);
    EXPECT_EQ(Queue(), (std::vector<int>{2, 3, 50000}));
    EXPECT_EQ(BuildingTalks(), std::vector<int>{1001});
    EXPECT_EQ(Model().BuildingTriggerDic.at(1001)->namesID, (std::vector<int>{1, 2}));  // the first row wins
    ASSERT_NE(UIServices::Current().GetCurrentPlot(), nullptr);
    EXPECT_EQ(UIServices::Current().GetCurrentPlot()->ID, 1);

    // "PlotsData" round-trips; a saved plot 3 leaves only the main plots after it in the queue.
    Model().data = PlotsData{{1, 2}, 3, 2, 1001};
    Control().SaveData();
    Model().data = PlotsData{};
    Start();
    EXPECT_EQ(Model().data.savedIDList, (std::vector<int>{1, 2}));
    EXPECT_EQ(Model().data.CurrentPlotId, 3);
    EXPECT_EQ(Model().data.CacheCurrentPlotID, 2);
    EXPECT_EQ(Model().data.CacheBuildingPlotID, 1001);
    EXPECT_EQ(Queue(), std::vector<int>{50000});
    EXPECT_EQ(Control().CurrentPlot()->ID, 3);
}

TEST_F(PlotsTest, AStoryNotStartedTakesItsFirstPlotAndAnUnknownPlotLeavesNone) {
    UseRows({Row(5), Row(7)});
    Start();
    // The first run's plot 1 has no row: no current plot, no tip.
    EXPECT_EQ(Control().CurrentPlot(), nullptr);
    EXPECT_EQ(UIServices::Current().GetCurrentPlot(), nullptr);

    Model().data = PlotsData{{}, 0, 0, 0};
    Control().SaveData();
    Start();
    EXPECT_EQ(Model().CurrentPlotId(), 5);
    EXPECT_EQ(Queue(), std::vector<int>{7});
}

TEST_F(PlotsTest, FinishingPlotsPlaysTheNextDialogueAndTheLastHidesTheTopBarsTip) {
    UseRows({Row(1), Row(2, {{0, 1}, {1, 2}, {0, 1}}), Row(50000, {{1, 2}})});
    Start();
    UITopInfoView* bar = Open<UITopInfoView>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->plotsInfoObj->ActiveSelf());

    // Plot 1 won: plot 2 is current before its dialogue shows, line by line on its sides.
    Control().GetRewardsAction();
    EXPECT_EQ(Model().CurrentPlotId(), 2);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Control().IsTalking);
    EXPECT_TRUE(UIServices::Current().GetCurrentPlot() == Control().CurrentPlot());
    StepSeconds(0.6);
    EXPECT_EQ(View()->leftContentText->text, "2-1");
    EXPECT_EQ(View()->leftNameText->text, "人物1");
    EXPECT_TRUE(View()->leftNode->ActiveSelf());
    TapNext();
    StepSeconds(0.6);
    EXPECT_EQ(View()->rightContentText->text, "2-2");
    EXPECT_FALSE(View()->leftNode->ActiveSelf());
    EXPECT_EQ(talkEnds, 0);
    EXPECT_EQ(ReadToTheEnd(), 2);
    EXPECT_FALSE(Control().IsTalking);
    EXPECT_EQ(talkEnds, 1);
    EXPECT_EQ(Model().data.savedIDList, std::vector<int>{2});
    EXPECT_EQ(Model().data.CacheCurrentPlotID, 2);
    StepSeconds(1.5);  // the unlock effect lands and the tip shows the new target
    EXPECT_NE(bar->taskTipstext->text.find("目标2"), std::string::npos) << bar->taskTipstext->text;

    // Plot 2 won: the last plot, 50000, skipped at once.
    Control().GetDoubleRewardAction();
    EXPECT_EQ(Model().CurrentPlotId(), 50000);
    StepSeconds(0.6);
    TapSkip();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(talkEnds, 2);

    // The last plot won: the story is over and the tip goes.
    Control().GetRewardsAction();
    EXPECT_EQ(Model().CurrentPlotId(), -1);
    EXPECT_EQ(Control().CurrentPlot(), nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(bar->plotsInfoObj->ActiveSelf());
    bar->ShowPlotInfoObj();
    EXPECT_FALSE(bar->plotsInfoObj->ActiveSelf());
}

// Every talk that cannot be shown still ends with PlotTalkEnd and leaves no window open.
TEST_F(PlotsTest, ATalkThatCannotBeShownStillEnds) {
    PlotDefine mismatched = Row(1002);
    mismatched.namesID.pop_back();
    PlotDefine mainMismatched = Row(1);
    mainMismatched.namesID.pop_back();
    struct Case {
        const char* what;
        std::vector<PlotDefine> rows;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"a building talk without a row", {Row(1)}, [] { Control().BuildingStartPlotTalk(1005); }},
        {"a building talk whose lines and speakers differ",
         {Row(1), mismatched},
         [] { Control().BuildingStartPlotTalk(1002); }},
        {"a building talk without lines", {Row(1), Row(1003, {})}, [] { Control().BuildingStartPlotTalk(1003); }},
        {"a main plot whose lines and speakers differ", {mainMismatched}, [] { Control().StarPlotTalk(); }},
        {"a main plot without lines", {Row(1, {})}, [] { Control().StarPlotTalk(); }},
        {"a current plot without a row", {Row(2)}, [] { Control().StarPlotTalk(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseRows(c.rows);
        Start();
        talkEnds = 0;
        c.start();
        StepFrames(2);
        EXPECT_EQ(talkEnds, 1);
        EXPECT_FALSE(Control().IsTalking);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Model().data.CacheBuildingPlotID, 0);
    }
}

// After a transformation the building's form waits for its talk: shown at once when the talk has
// no row, after the talk's end when it has one (11002 carries the talk 1002).
TEST_F(PlotsTest, ABuildingTalkHoldsTheBuildingsRewardUntilItEndsAndOneWithoutARowHoldsNothing) {
    using Framework::EventCenter;
    using Framework::EventMsgType;
    RegisterRewardWindows();
    auto& rewards = UIShowRewardsController::Instance();
    ui().PreloadUIForms<UIShowRewardsView>();
    rewards.Init();
    UseRows({Row(1)});
    Start();
    EventCenter::Broadcast(EventMsgType::BuildingTransition, 11002);
    EventCenter::Broadcast(EventMsgType::UFOEnd);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(rewards.IsShowing);
    ui().CloseUIForms<UIShowRewardsView>();
    StepSeconds(1);
    rewards.IsShowing = false;

    UseRows({Row(1), Row(1002)});
    Start();
    EventCenter::Broadcast(EventMsgType::BuildingTransition, 11002);
    EventCenter::Broadcast(EventMsgType::UFOEnd);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Model().data.CacheBuildingPlotID, 1002);
    EXPECT_FALSE(rewards.IsShowing);
    EXPECT_EQ(ReadToTheEnd(), 2);
    EXPECT_TRUE(rewards.IsShowing);
    EXPECT_EQ(Model().data.CacheBuildingPlotID, 0);
}

TEST_F(PlotsTest, TapsWithinTheClickIntervalAreIgnoredAndATapWhileTypingFinishesTheLine) {
    UseRows({Row(1), Row(1002, {{0, 1}, {1, 2}, {0, 1}})});
    Start();
    Control().BuildingStartPlotTalk(1002);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Model().TalkIndex, 0);
    StepSeconds(0.2);
    TapNext();  // within 0.5 s of the opening: ignored, the line types on
    EXPECT_FALSE(View()->typing.Idle());
    StepSeconds(0.1);
    TapNext();  // 0.3 s after the opening: still ignored
    EXPECT_FALSE(View()->typing.Idle());
    // Typing is slow here: the accepted tap shows the whole line and advances the index once.
    View()->typing.seconds = 5;
    StepSeconds(0.3);
    EXPECT_TRUE(View()->typing.Idle());  // the first line took 0.4 s
    TapNext();
    EXPECT_EQ(View()->rightContentText->text, "");
    StepSeconds(0.6);
    EXPECT_FALSE(View()->typing.Idle());
    EXPECT_EQ(Model().TalkIndex, 1);
    TapNext();
    EXPECT_EQ(View()->rightContentText->text, "1002-2");
    EXPECT_EQ(Model().TalkIndex, 2);
    // A skip tap within the interval is remembered and ends the talk at the next accepted tap.
    StepSeconds(0.1);
    TapSkip();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Control().IsSkip);
    StepSeconds(0.6);
    TapNext();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Control().IsSkip);
    EXPECT_EQ(talkEnds, 1);
}

// Speakers: 1 the chief (player figure), 2 and 5 two NPCs of different figures (the reporter made
// an NPC here), 3 a picture; a speaker of an unknown kind speaks without a portrait.
TEST_F(PlotsTest, SpeakersShowAsFiguresOrPicturesAndTheFiguresLastOneDialogue) {
    auto& people = TolvaneConfig::ConfigHelper::tableConfig()->PlotPeople;
    for (auto& p : people) {
        if (p.ID == 4) p.SpinePrefabType = static_cast<TolvaneConfig::PrefabType>(7);
        if (p.ID == 5) {
            p.SpinePrefabType = TolvaneConfig::PrefabType::NPC_Plot;
            p.SpineInfo.SkineName = "suit";
        }
    }
    UseRows({Row(1), Row(1002, {{0, 1}, {1, 2}, {1, 5}, {1, 3}, {1, 4}})});
    Start();
    auto step = [&] {
        StepSeconds(0.6);
        TapNext();
    };
    Control().BuildingStartPlotTalk(1002);
    ASSERT_TRUE(Shown());
    engine::Node* chief = View()->figures.leftSpineObj.Get();
    ASSERT_NE(chief, nullptr);
    EXPECT_EQ(chief->parent(), View()->leftSpineNode);
    EXPECT_TRUE(chief->ActiveSelf());
    EXPECT_EQ(View()->figures.cachePlayerObj.Get(), chief);
    auto* chiefSkeleton = chief->GetComponent<engine::Skeleton>();
    ASSERT_NE(chiefSkeleton, nullptr);
    EXPECT_EQ(chiefSkeleton->skin().name, "default");
    ASSERT_NE(chiefSkeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(chiefSkeleton->GetCurrent(0)->animation(), "talk");
    EXPECT_FALSE(chiefSkeleton->GetCurrent(0)->loop);

    step();  // Xiaoman: the NPC figure on the right
    engine::Node* npc = View()->figures.rightSpineObj.Get();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(View()->figures.cacheNpcObj.Get(), npc);
    EXPECT_FALSE(chief->ActiveSelf());
    step();  // the reporter: another NPC path, the same figure dressed in his skin
    EXPECT_EQ(View()->figures.rightSpineObj.Get(), npc);
    EXPECT_EQ(npc->GetComponent<engine::Skeleton>()->skin().name, "suit");
    EXPECT_TRUE(npc->ActiveSelf());
    step();  // the neighbour: a picture, and the figure on that side goes
    EXPECT_TRUE(View()->rightImage->node()->ActiveSelf());
    EXPECT_FALSE(npc->ActiveSelf());
    step();  // the secretary's kind is unknown: the line shows, with no portrait
    EXPECT_EQ(View()->rightContentText->text, "");
    StepSeconds(0.6);
    EXPECT_EQ(View()->rightContentText->text, "1002-5");
    EXPECT_EQ(View()->rightNameText->text, "人物4");
    EXPECT_FALSE(View()->rightImage->node()->ActiveSelf());

    // The end of the talk destroys its figures; the next talk makes new ones.
    ReadToTheEnd();
    StepFrames(2);
    EXPECT_EQ(View()->figures.cachePlayerObj.Get(), nullptr);
    EXPECT_EQ(View()->figures.cacheNpcObj.Get(), nullptr);
    EXPECT_TRUE(View()->figures.cacheOtherAssetRequests.empty());
    Control().BuildingStartPlotTalk(1002);
    ASSERT_NE(View()->figures.cachePlayerObj.Get(), nullptr);
    EXPECT_TRUE(View()->figures.cachePlayerObj.Get()->ActiveSelf());
}

TEST_F(PlotsTest, TheGuidesStoryOpeningQueuesTheOpeningDialogue) {
    auto& talk = UITalkController::Instance();
    ASSERT_TRUE(TutorialSteps::Run(TutorialFeatureAction::StoryOpening));
    ASSERT_EQ(talk.model->Count(), 1u);
    const auto* opening = TolvaneConfig::ConfigHelper::tableConfig()->GetPlotByID(50001);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(talk.model->GetTalkData().peopleID_front, opening->names_front_ID);
    EXPECT_TRUE(ui().IsShown(std::string(UITalkView::kUIName)));
}

}  // namespace
}  // namespace Game::testing
