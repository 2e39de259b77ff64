// The dialogue queue: lines typed out and advanced by taps, the click interval, skip, the end
// actions of conversations queued by different callers, the speakers' figures, and the faults it
// survives.
#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "framework/ui/ui_manager.h"
#include "talk/talk_text.h"
#include "tests/competitions/talk_fixture.h"

namespace Game::testing {
namespace {

std::vector<TalkTest::Line> Lines(int n) {
    std::vector<TalkTest::Line> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back({i % 2, 1 + i % 2, i % 2 ? "小满" : "村长", "第" + std::to_string(i + 1) + "句话"});
    return lines;
}

std::string LeftLine() { return TalkTest::view()->leftContentText->text; }
std::string RightLine() { return TalkTest::view()->rightContentText->text; }

TEST_F(TalkTest, AConversationOfNLinesEndsOnItsLastTapAndRunsItsEndActionOnce) {
    for (int n : {1, 2, 5}) {
        SCOPED_TRACE(n);
        int ended = 0;
        Talk(Lines(n), [&] { ++ended; });
        StepFrames(1);
        ASSERT_TRUE(Shown());
        // The opening is the first accepted step: it shows line 1; each tap after a line is typed
        // out shows the next, and the tap after the last line ends the conversation.
        int accepted = 1;
        for (int tap = 1; tap <= n; ++tap) {
            EXPECT_TRUE(Shown()) << "tap " << tap;
            EXPECT_EQ(ended, 0);
            StepSeconds(0.6);
            TapNext();
            ++accepted;
        }
        EXPECT_EQ(accepted, n + 1);
        StepSeconds(1);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(talk().model->Empty());
        // Later taps on the closed window change nothing.
        StepSeconds(0.6);
        TapNext();
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(TalkTest, TwoCallersEachKeepTheirOwnEndActionAndPlayInTurn) {
    std::vector<std::string> order;
    Talk({{0, 1, "村长", "甲的第一句"}, {1, 2, "小满", "甲的第二句"}}, [&] { order.push_back("A"); });
    StepSeconds(0.6);
    // A second feature queues while the first conversation plays: the first goes on.
    Talk({{1, 2, "小满", "乙的话"}}, [&] { order.push_back("B"); });
    StepFrames(1);
    EXPECT_EQ(LeftLine(), "甲的第一句");
    TapNext();
    StepSeconds(0.6);
    EXPECT_EQ(RightLine(), "甲的第二句");
    TapNext();
    EXPECT_EQ(order, std::vector<std::string>{"A"});
    // The next conversation shows at once.
    StepSeconds(0.6);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(RightLine(), "乙的话");
    TapNext();
    StepSeconds(1);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(Shown());
}

TEST_F(TalkTest, AnEndActionThatQueuesTheNextConversationStartsItOnce) {
    std::vector<std::string> order;
    Talk({{0, 1, "村长", "一"}}, [&] {
        order.push_back("A");
        Talk({{1, 2, "小满", "二"}}, [&] { order.push_back("B"); });
    });
    StepSeconds(0.6);
    TapNext();
    StepSeconds(0.6);
    EXPECT_EQ(RightLine(), "二");
    TapNext();
    StepSeconds(1);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(talk().model->Empty());
}

TEST_F(TalkTest, TapsTypingAndTheClickInterval) {
    Talk({}, nullptr);  // the window is made on its first opening
    StepSeconds(1);
    view()->typing.seconds = 3;  // each line types over 3 s, so taps come while it types
    Talk({{0, 1, "村长", "慢慢地说完这一句"}, {1, 2, "小满", "第二句"}}, nullptr);
    StepSeconds(0.6);
    EXPECT_FALSE(LeftLine().empty());
    EXPECT_NE(LeftLine(), "慢慢地说完这一句");
    // A tap while typing shows the whole line and stays on it.
    TapNext();
    EXPECT_EQ(LeftLine(), "慢慢地说完这一句");
    EXPECT_EQ(talk().model->TalkIndex(), 1);
    // A second tap within 0.5 s is ignored.
    TapNext();
    EXPECT_FALSE(view()->rightNode->ActiveSelf());
    StepSeconds(0.6);
    TapNext();
    EXPECT_TRUE(view()->rightNode->ActiveSelf());
    EXPECT_NE(RightLine(), "第二句") << "the second line types out";
}

TEST_F(TalkTest, SkipEndsTheConversationAtTheNextAcceptedStep) {
    int ended = 0;
    Talk(Lines(4), [&] { ++ended; });
    StepFrames(1);
    TapSkip();  // within 0.5 s of the opening: refused, but remembered
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(talk().IsSkip);
    StepSeconds(0.6);
    TapNext();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(talk().IsSkip);
    StepSeconds(1);
    EXPECT_FALSE(Shown());
}

TEST_F(TalkTest, EmptyQueuesAndEmptyConversations) {
    // Opening with nothing queued shows nothing and breaks nothing.
    Framework::UIManager::Instance().ShowUIForms<UITalkView>();
    StepSeconds(1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(talk().IsTalking());
    // A conversation without lines ends as it opens.
    int ended = 0;
    Talk({}, [&] { ++ended; });
    StepSeconds(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Shown());
}

// Speakers 1 (the player's figure), 2 and 5 (NPC figures here), 6 (another figure) and 3 (a
// picture): a figure is made once per kind and opening, follows its speaker to either side, is
// re-skinned for the next NPC, and everything made goes when the window closes.
TEST_F(TalkTest, SpeakerFiguresAreMadeOncePerKindAndGoWhenTheWindowCloses) {
    auto* reporter =
        const_cast<TolvaneConfig::PlotPeopleDefine*>(TolvaneConfig::ConfigHelper::tableConfig()->GetPlotPeopleByID(5));
    ASSERT_NE(reporter, nullptr);
    reporter->SpinePrefabType = TolvaneConfig::PrefabType::NPC_Plot;
    reporter->SpineInfo.SkineName = "suit";
    int ended = 0;
    Talk({{0, 1, "村长", "一"},
          {1, 1, "村长", "二"},
          {1, 2, "小满", "三"},
          {1, 5, "小周", "四"},
          {0, 6, "王老板", "五"},
          {0, 3, "邻村村长", "六"}},
         [&] { ++ended; });
    StepFrames(1);
    auto& figures = view()->figures;
    engine::Node* chief = figures.leftSpineObj.Get();
    ASSERT_NE(chief, nullptr);
    EXPECT_EQ(figures.cachePlayerObj.Get(), chief);
    EXPECT_EQ(chief->parent(), view()->leftSpineNode);
    EXPECT_TRUE(chief->ActiveInHierarchy());
    auto* skeleton = chief->GetComponent<engine::Skeleton>();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->animation(), "talk");
    EXPECT_FALSE(skeleton->GetCurrent(0)->loop);
    auto step = [] {
        StepSeconds(0.6);
        TapNext();
    };

    step();  // the same speaker on the right: his one figure moves over
    EXPECT_EQ(figures.rightSpineObj.Get(), chief);
    EXPECT_EQ(chief->parent(), view()->rightSpineNode);
    step();  // Xiaoman: the NPC figure
    engine::Node* npc = figures.rightSpineObj.Get();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(figures.cacheNpcObj.Get(), npc);
    EXPECT_FALSE(chief->ActiveSelf());
    step();  // the reporter: the same NPC figure in his skin
    EXPECT_EQ(figures.rightSpineObj.Get(), npc);
    EXPECT_EQ(npc->GetComponent<engine::Skeleton>()->skin().name, "suit");
    step();  // the boss: a figure of his own path
    engine::Node* boss = figures.leftSpineObj.Get();
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(boss, npc);
    EXPECT_EQ(figures.cacheOtherObjs.size(), 1u);
    EXPECT_EQ(figures.cacheOtherAssetRequests.size(), 1u);
    EXPECT_FALSE(npc->ActiveSelf());
    step();  // the neighbour is a picture: the boss's figure goes from that side
    EXPECT_TRUE(view()->leftImage->node()->ActiveSelf());
    EXPECT_FALSE(boss->ActiveSelf());

    step();
    StepFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(figures.cachePlayerObj.Get(), nullptr);
    EXPECT_EQ(figures.cacheNpcObj.Get(), nullptr);
    EXPECT_TRUE(figures.cacheOtherObjs.empty());
    EXPECT_TRUE(figures.cacheOtherAssetRequests.empty());
    EXPECT_EQ(figures.cachePlayerAssetRequest, nullptr);
    // The next conversation makes its figures anew.
    Talk({{0, 1, "村长", "又见面了"}}, [] {});
    StepFrames(1);
    ASSERT_NE(figures.cachePlayerObj.Get(), nullptr);
    EXPECT_TRUE(figures.cachePlayerObj.Get()->ActiveInHierarchy());
}

TEST_F(TalkTest, FaultyLinesAreLoggedAndTheConversationCanStillEnd) {
    // A speaker of an unknown portrait kind speaks without a portrait.
    auto* people =
        const_cast<TolvaneConfig::PlotPeopleDefine*>(TolvaneConfig::ConfigHelper::tableConfig()->GetPlotPeopleByID(3));
    ASSERT_NE(people, nullptr);
    people->SpinePrefabType = static_cast<TolvaneConfig::PrefabType>(7);
    int ended = 0;
    Talk({{0, 3, "邻村村长", "我来挑战了"}}, [&] { ++ended; });
    StepSeconds(0.6);
    EXPECT_EQ(LeftLine(), "我来挑战了");
    EXPECT_FALSE(view()->leftImage->node()->ActiveSelf());
    EXPECT_TRUE(Logged(engine::LogType::Error, "剧情人物类型超出范围"));
    TapNext();
    EXPECT_EQ(ended, 1);

    // A side other than 0 or 1 shows nothing; only skip ends the conversation.
    Talk({{2, 1, "村长", "无处可站"}}, [&] { ++ended; });
    StepSeconds(0.6);
    EXPECT_TRUE(Logged(engine::LogType::Error, "剧情对话人物数量超出限制"));
    TapNext();
    StepSeconds(0.6);
    EXPECT_EQ(ended, 1);
    TapSkip();
    EXPECT_EQ(ended, 2);

    // Line lists of different lengths: logged, the window waits for skip.
    UITalkModel::TalkData bad;
    bad.topic_front = {{0, "一"}, {1, "二"}};
    bad.names_front = {"村长", "小满"};
    bad.peopleID_front = {1};
    talk().model->AddTalkData(bad);
    talk().SetTalkEndCallBack([&] { ++ended; });
    StepSeconds(0.6);
    Framework::UIManager::Instance().ShowUIForms<UITalkView>();
    StepSeconds(0.6);
    EXPECT_TRUE(Logged(engine::LogType::Error, "openViewPlotCfg Topic 和 Heads 数量不匹配"));
    TapSkip();
    EXPECT_EQ(ended, 3);
}

TEST(TalkTextTest, TheTypewriterCutsBetweenCharactersAndKeepsTagsWhole) {
    const std::string line = "你好<color=#FF0000>红色</color>字";
    EXPECT_EQ(TalkText::VisibleLength(line), 5);
    struct Case {
        int visible;
        std::string expected;
    };
    for (const Case& c :
         std::vector<Case>{{0, ""}, {1, "你"}, {3, "你好<color=#FF0000>红</color>"}, {5, line}, {-1, line}}) {
        EXPECT_EQ(TalkText::Prefix(line, c.visible), c.expected) << c.visible;
    }
}

}  // namespace
}  // namespace Game::testing
