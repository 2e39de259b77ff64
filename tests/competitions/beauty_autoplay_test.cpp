// The autoplayer plays a contest as a player would: from the stage page it enrols, joins with
// the chosen beauty (the server's attempt spent), cheers and fires until the result, collects.
#include <gtest/gtest.h>

#include "app/autoplay/observer.h"
#include "app/autoplay/player.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "tests/competitions/beauty_fixture.h"

namespace Game::testing {
namespace {

using ContestAutoplayTest = BeautyTest;

TEST_F(ContestAutoplayTest, FromTheStagePageToTheCollectedResult) {
    // Where the business hub shows the page.
    auto* root = engine::SceneManager::FindComponent<Framework::UIRoot>();
    ASSERT_NE(root, nullptr);
    Framework::UIManager::Instance().ShowUIPrefabs("UIBeautyStageView", root->normalRoot, {}, true);
    StepFrames(2);
    Autoplay::PlayReport report;
    Autoplay::Observer observer(report, 0, 0);
    Autoplay::Player player(observer, 1);
    struct Hook {
        int id;
        ~Hook() { engine::FrameLoop::RemoveHook(id); }
    } hook{engine::FrameLoop::AddHook(engine::FramePhase::Input, [&] {
        player.Frame();
        observer.Frame();
    })};
    auto used = [&](const char* what) {
        int n = 0;
        for (const auto& m : report.milestones) n += m.kind == "featureUsed" && m.what == what;
        return n;
    };
    for (int frame = 0; frame < 30 * 90 && !used("beauty/collect"); ++frame) engine::FrameLoop::Step();
    for (int frame = 0; frame < 30; ++frame) engine::FrameLoop::Step();  // the tap lands
    EXPECT_EQ(used("beauty/enrol"), 1);
    EXPECT_EQ(used("beauty/join"), 1);
    EXPECT_EQ(used("beauty/supportBtn"), 1);
    EXPECT_EQ(used("beauty/collect"), 1);
    EXPECT_EQ(ContestsLeftOnServer(), 2);
    EXPECT_FALSE(Contest().IsLeaving);
    EXPECT_GT(Model().player.popularity, 0);
}

}  // namespace
}  // namespace Game::testing
