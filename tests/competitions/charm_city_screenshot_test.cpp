// The season window and the arena drawn by the software renderer against the server's handlers:
// the stage rows with the current stage's challenge button, and the opponents with their PK buttons.
#include <gtest/gtest.h>

#include <optional>

#include "competitions/charm_city/ui_charm_city.h"
#include "competitions/charm_city/ui_charm_city_rank.h"
#include "engine/core/node.h"
#include "framework/ui/ui_manager.h"
#include "tests/competitions/charm_city_client_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

class CharmCityScreenshotTest : public CharmCityClientTest {
protected:
    void SetUp() override {
        CharmCityClientTest::SetUp();
        screen_.emplace(DataDir());
        ASSERT_TRUE(screen_->Ready());
    }
    void TearDown() override {
        screen_.reset();
        CharmCityClientTest::TearDown();
    }

    std::optional<test_support::HeadlessScreen> screen_;
};

TEST_F(CharmCityScreenshotTest, TheSeasonWindowAndTheArena) {
    StartCharmCity();
    PressTab();
    ASSERT_NE(Shown<UICharmCity>(), nullptr);
    StepFrames(3);
    const test_support::Screenshot seasonTaken = screen_->Shoot("charmcity");
    const Pixels& season = seasonTaken.Picture();
    ASSERT_TRUE(season.Loaded());
    ASSERT_EQ(season.W(), 720);
    auto red = [](engine::Color c) { return c.r > 200 && c.g < 120 && c.b < 120; };
    auto yellow = [](engine::Color c) { return c.r > 230 && c.g > 180 && c.b < 120; };
    // The first stage row is the current one: its highlight frame and its challenge button; the
    // second row has neither.
    EXPECT_GT(season.Count(20, 400, 30, 560, yellow), 200);
    EXPECT_EQ(season.Count(20, 730, 30, 890, yellow), 0);
    EXPECT_GT(season.Count(560, 395, 660, 425, red), 1000);
    EXPECT_EQ(season.Count(560, 725, 660, 755, red), 0);
    // The first row's progress bar is empty: no golden fill along it.
    EXPECT_EQ(season.Count(140, 465, 660, 475, yellow), 0);

    Framework::UIManager::Instance().ShowUIForms<UICharmCityRank>();
    ASSERT_TRUE(RunUntil([] { return arena().CharmCityPlayers.size() == 5; }));
    StepFrames(3);
    const test_support::Screenshot ringTaken = screen_->Shoot("arena");
    const Pixels& ring = ringTaken.Picture();
    ASSERT_TRUE(ring.Loaded());
    // Five opponent rows, each with its red PK button, and nothing under the fifth.
    for (int k = 0; k < 5; ++k) EXPECT_GT(ring.Count(570, 485 + 116 * k, 650, 510 + 116 * k, red), 800) << k;
    EXPECT_EQ(ring.Count(570, 1065, 650, 1090, red), 0);
    // The player's own supervisor stands beside the GDP: not a blank picture.
    auto white = [](engine::Color c) { return c.r > 245 && c.g > 245 && c.b > 245; };
    EXPECT_LT(ring.Count(50, 190, 210, 350, white), 20000);
}

}  // namespace
}  // namespace Game::testing
