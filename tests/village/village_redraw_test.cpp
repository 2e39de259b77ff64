// The village draws a frame only when what it shows changes: once it has settled a still screen
// draws nothing, and a change draws again, only its own part when that is small, to the same
// picture a whole frame gives.
#include <gtest/gtest.h>

#include "engine/ui/ui_host.h"
#include "tests/support/headless_screen.h"
#include "tests/village/map_fixture.h"

namespace Game::testing {
namespace {

using engine::UiHost;
using VillageRedrawTest = VillageMapTest;

TEST_F(VillageRedrawTest, AStillVillageDrawsNothingUntilSomethingChanges) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    SetGold("1W");
    OpenMap();
    StepSeconds(5);
    const int drawn = UiHost::RenderedFrames(), partial = UiHost::PartialFrames(), still = UiHost::StillFrames();
    StepSeconds(3);
    EXPECT_EQ(UiHost::RenderedFrames(), drawn);
    EXPECT_EQ(UiHost::StillFrames(), still + 90);

    // A sign goes: one frame, painting only around it, then still again.
    BuildButton* sign = Sign(11000);
    ASSERT_NE(sign, nullptr);
    sign->node()->SetActive(false);
    StepFrames(10);
    EXPECT_EQ(UiHost::RenderedFrames(), drawn + 1);
    EXPECT_EQ(UiHost::PartialFrames(), partial + 1);

    // The kept frame, painted again in part, is the picture a whole frame draws.
    const std::string kept = (DataDir() / "kept.png").string();
    ASSERT_TRUE(screen.Renderer().SaveScreenshot(kept));
    const test_support::PngPicture part(kept);
    const test_support::Screenshot whole = screen.Shoot("whole");
    ASSERT_TRUE(part.Loaded() && whole.Loaded());
    const test_support::PngPicture& full = whole.Picture();
    int differ = 0;
    for (int y = 0; y < full.H(); ++y)
        for (int x = 0; x < full.W(); ++x) differ += !(part.At(x, y) == full.At(x, y));
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace Game::testing
