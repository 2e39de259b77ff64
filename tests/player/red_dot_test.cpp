// The red-dot tree over the game's RedDot table: sums climb one level a frame, badges show their
// node's value, and bad or unknown paths are refused with a log line instead of growing the tree.
#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/ui/graphic.h"
#include "framework/game_mgr.h"
#include "player/reddot/red_dot_controller.h"
#include "player/reddot/reddot_ui.h"
#include "tests/support/headless_fixture.h"

namespace {

using Game::RedDotController;

// Builds the red-dot tree anew for a test. The tables are loaded before Init, since the tree's
// paths come from them.
class RedDotTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        TolvaneConfig::ConfigHelper::Reset();
        engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
        ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init()) << TolvaneConfig::ConfigHelper::error();
        Framework::GameMgr::Instance();
        dots().Init();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        TolvaneConfig::ConfigHelper::Reset();
    }
    static RedDotController& dots() { return RedDotController::Instance(); }
};

// The table's paths: TaskRune/Task/Daily and TaskRune/Task/Chest share TaskRune/Task.
TEST_F(RedDotTest, ALeafClimbsOneLevelPerFrameAndTheRootStaysZero) {
    std::vector<int> heard;
    dots().AddListener("TaskRune", [&](int v) { heard.push_back(v); });
    dots().ChangeValue("TaskRune/Task/Daily", 1);
    // No frame has passed yet, so the leaf has changed but its parent still holds the old sum.
    EXPECT_EQ(dots().GetValue("TaskRune/Task"), 0);
    StepFrames(1);
    EXPECT_EQ(dots().GetValue("TaskRune/Task"), 1);
    EXPECT_EQ(dots().GetValue("TaskRune"), 0);
    StepFrames(1);
    EXPECT_EQ(dots().GetValue("TaskRune"), 1);
    // The root does not total its children: it stays 0 although TaskRune now holds 1.
    EXPECT_EQ(dots().Root()->Value(), 0);

    // Two leaves in one frame reach their parent together; the next level follows a frame later.
    dots().ChangeValue("TaskRune/Task/Chest", 3);
    // Daily keeps its 1 from before, so Task becomes 1 + 3 = 4 and Rune becomes 1, which gives
    // TaskRune 5 one frame later. Its listener hears 1 and then 5 with no partial sum between,
    // because both children settled in the same frame.
    dots().ChangeValue("TaskRune/Rune/Active", 1);
    StepFrames(1);
    EXPECT_EQ(dots().GetValue("TaskRune/Task"), 4);
    EXPECT_EQ(dots().GetValue("TaskRune/Rune"), 1);
    StepFrames(1);
    EXPECT_EQ(dots().GetValue("TaskRune"), 5);
    EXPECT_EQ(heard, (std::vector<int>{1, 5}));
}

TEST_F(RedDotTest, UnchangedValuesNotifyNobodyAndAddValueClampsAtZero) {
    int calls = 0;
    dots().AddListener("Menu/SignIn", [&](int) { ++calls; });
    // The leaf already holds 0, so setting 0 is no change and nothing climbs to Menu in the frames
    // that follow.
    dots().ChangeValue("Menu/SignIn", 0);
    StepFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(dots().GetValue("Menu"), 0);

    dots().ChangeValue("Menu/SignIn", 3);
    // The flag picks the direction: false subtracts and true adds. Here 3 - 5 would be -2 and is
    // held at 0; below, 3 + 2 gives 5. Listeners on the leaf itself are told at once, without a
    // frame step.
    dots().AddValue("Menu/SignIn", false, 5);
    EXPECT_EQ(dots().GetValue("Menu/SignIn"), 0);
    dots().ChangeValue("Menu/SignIn", 3);
    dots().AddValue("Menu/SignIn", true, 2);
    EXPECT_EQ(dots().GetValue("Menu/SignIn"), 5);
    EXPECT_EQ(calls, 4);  // 3, 0, 3, 5
}

TEST_F(RedDotTest, BadAndUnknownPathsAreLoggedAndNothingIsMade) {
    // The number of top-level nodes would rise if a path such as Nowhere/At/All were created on
    // demand.
    const int before = dots().Root()->ChildrenCount();
    struct Case {
        const char* path;
        const char* message;
    };
    // "Menu//" breaks two rules, and its expected line shows that the doubled separator is
    // reported ahead of the trailing one. "Menu/Sign" is the beginning of the real path
    // Menu/SignIn, so it checks that whole segments are matched.
    for (const Case& c :
         {Case{"", "路径不合法，不能为空"},
          Case{"/Menu", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：/Menu"},
          Case{"Menu//SignIn", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：Menu//SignIn"},
          Case{"Menu/", "路径不合法，不能以路径分隔符结尾：Menu/"},
          Case{"Menu//", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：Menu//"},
          Case{"Menu/Sign", "红点路径不存在：Menu/Sign"}, Case{"Nowhere/At/All", "红点路径不存在：Nowhere/At/All"}}) {
        EXPECT_EQ(dots().GetTreeNode(c.path), nullptr) << c.path;
        // Writing to a refused path must have no effect, which the zero read back on the next line
        // confirms.
        dots().ChangeValue(c.path, 1);
        EXPECT_EQ(dots().GetValue(c.path), 0);
        EXPECT_TRUE(Logged(engine::LogType::Error, c.message)) << c.path;
    }
    EXPECT_EQ(dots().Root()->ChildrenCount(), before);
    // Inner paths of the table are known, and a node's path is its own.
    ASSERT_NE(dots().GetTreeNode("Mano/Beauty"), nullptr);
    EXPECT_EQ(dots().GetTreeNode("Mano/Beauty/Contest")->FullPath(), "Mano/Beauty/Contest");
}

TEST_F(RedDotTest, BadgesShowTheirNodesValue) {
    engine::Node* root = engine::Node::Create("Badge");
    // The text sits inside the Num node, and that parent is what the number badge shows or hides.
    engine::Node* numBadge = engine::Node::Create("Num", root);
    auto* txt = engine::Node::Create("Text", numBadge)->AddComponent<engine::Text>();
    auto* sign = engine::Node::Create("Sign", root)->AddComponent<engine::Image>();

    auto make = [&](const char* path, bool hasValue) {
        engine::Node* n = engine::Node::Create(path, root);
        n->SetActive(false);  // fields first, then the creation hook
        auto* badge = n->AddComponent<Game::ReddotUI>();
        badge->Path = path;
        badge->hasValue = hasValue;
        badge->txt = txt;
        badge->sign = sign;
        n->SetActive(true);
        return badge;
    };
    // The value is set before the badge exists and no frame is stepped, so the badge has to read
    // the current value when it is created, not wait for a change.
    dots().ChangeValue("Menu/LuckyDraw", 12);
    make("Menu/LuckyDraw", true);
    EXPECT_TRUE(numBadge->ActiveSelf());
    EXPECT_EQ(txt->text, "12");
    dots().ChangeValue("Menu/LuckyDraw", 0);
    EXPECT_FALSE(numBadge->ActiveSelf());

    // This badge watches an inner node. LuckyDraw went to 12 and back to 0 without a frame
    // between, so Menu never received the 12 and the sign starts hidden. The 7 set on Target needs
    // one frame to climb to Menu and show it.
    auto* signOnly = make("Menu", false);
    EXPECT_FALSE(sign->node()->ActiveSelf());
    dots().ChangeValue("Menu/Target", 7);
    StepFrames(1);
    EXPECT_TRUE(sign->node()->ActiveSelf());
    EXPECT_EQ(signOnly->node, dots().GetTreeNode("Menu"));

    // A destroyed badge no longer listens.
    engine::Node::DestroyImmediate(signOnly->engine::Component::node());  // the field `node` hides it
    // Menu falls back to 0 during these frames, and a badge still listening would hide the sign.
    // The sign hangs under the root, not under the destroyed badge, so it is still there to check,
    // and it stays visible.
    dots().ChangeValue("Menu/Target", 0);
    StepFrames(2);
    EXPECT_TRUE(sign->node()->ActiveSelf());
}

}  // namespace
