// The autoplayer reads a plot talk through as a player would: it sees the plot dialogue window
// and taps its next button until the talk ends.
#include <gtest/gtest.h>

#include <memory>

#include "app/autoplay/observer.h"
#include "app/autoplay/player.h"
#include "engine/core/frame_loop.h"
#include "tests/competitions/plots_fixture.h"

namespace Game::testing {
namespace {

using PlotsAutoplayTest = PlotsTest;

TEST_F(PlotsAutoplayTest, TheAutoplayerTapsThroughABuildingTalk) {
    UseRows({Row(1), Row(1002, {{0, 1}, {1, 2}, {0, 1}})});
    Start();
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
    Control().BuildingStartPlotTalk(1002);
    ASSERT_TRUE(Shown());
    for (int frame = 0; frame < 30 * 10 && Shown(); ++frame) engine::FrameLoop::Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(talkEnds, 1);
    int taps = 0;
    for (const auto& m : report.milestones) taps += m.kind == "featureUsed" && m.what == "UITalkPlotView/nextBtn";
    EXPECT_GE(taps, 1);
}

}  // namespace
}  // namespace Game::testing
