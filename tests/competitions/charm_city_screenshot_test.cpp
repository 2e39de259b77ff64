// The season window and the arena drawn by the software renderer against the server's handlers:
// the stage rows with the current stage's challenge button, and the opponents with their PK buttons.
#include <gtest/gtest.h>

#include <optional>

#include "competitions/charm_city/ui_charm_city.h"
#include "competitions/charm_city/ui_charm_city_integral_rank.h"
#include "competitions/charm_city/ui_charm_city_rank.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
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

// The season's leaderboard has the pop-up frame round the city's plum, its rows on a darker inset
// with the gold, silver and bronze badges, and each rival's GDP scaled to the player's own (the
// player signed up with 100万), never 0.
TEST_F(CharmCityScreenshotTest, TheLeaderboardIsAFramedListWithBadgesAndRealGdp) {
    StartCharmCity();
    PressTab();
    Framework::UIManager::Instance().ShowUIForms<UICharmCityIntegralRank>();
    auto* board = Framework::UIManager::Instance().FindLoaded<UICharmCityIntegralRank>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(RunUntil([&] { return board->_cachePlayerData.size() >= 6; }));
    StepSeconds(0.5);  // past the pop-in
    const test_support::Screenshot taken = screen_->Shoot("leaderboard", "VILLAGE_KEEP_LEADERBOARD_SCREENSHOT");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    auto brown = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    auto inset = [](engine::Color c) { return c.r > 50 && c.r < 85 && c.g < 35 && c.b > 45 && c.b < 80; };
    auto gold = [](engine::Color c) { return c.r > 230 && c.g > 170 && c.b < 110; };
    // The frame down the panel's left side (the panel is 680 wide) and along its bottom.
    EXPECT_GT(shot.Count(20, 600, 44, 680, brown), 100);
    EXPECT_GT(shot.Count(200, 1105, 520, 1125, brown), 500);
    // The inset between the panel's edge and the rows, left of the first row.
    EXPECT_GT(shot.Count(68, 300, 78, 900, inset), 1500);
    // The first row's gold badge at the row's left, the fourth row's small plum dot instead.
    EXPECT_GT(shot.Count(100, 290, 156, 350, gold), 600);
    EXPECT_EQ(shot.Count(100, 626, 156, 686, gold), 0);

    int rows = 0;
    for (int i = 0; i < board->content->ChildCount(); ++i) {
        engine::Node* row = board->content->Child(i);
        if (!row->ActiveSelf()) continue;
        const auto* gdp = row->Find("gdpTxt")->GetComponent<engine::Text>();
        ++rows;
        EXPECT_NE(gdp->text, "GDP：0") << i;
        EXPECT_NE(gdp->text.find("万"), std::string::npos) << gdp->text;
    }
    EXPECT_GE(rows, 6);
}

// The arena's challenge record is a framed list over the arena, its rows on a darker inset.
TEST_F(CharmCityScreenshotTest, TheChallengeRecordIsAFramedList) {
    StartCharmCity();
    PressTab();
    Framework::UIManager::Instance().ShowUIForms<UICharmCityRank>();
    ASSERT_TRUE(RunUntil([] { return arena().CharmCityPlayers.size() == 5; }));
    auto* ring = Shown<UICharmCityRank>();
    ASSERT_NE(ring, nullptr);
    ring->ClickRecordBtn();
    StepSeconds(0.5);
    ASSERT_TRUE(ring->recordGo->ActiveInHierarchy());
    const test_support::Screenshot taken = screen_->Shoot("record", "VILLAGE_KEEP_RECORD_SCREENSHOT");
    ASSERT_TRUE(taken.Loaded());
    const test_support::PixelBox panel = test_support::BoxOf(ring->recordGo->FindChild("recordPanel"));
    auto brown = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    auto inset = [](engine::Color c) { return c.r > 50 && c.r < 85 && c.g < 35 && c.b > 45 && c.b < 80; };
    const int mid = (panel.y0 + panel.y1) / 2;
    EXPECT_GT(taken.Picture().Count(panel.x0, mid - 40, panel.x0 + 24, mid + 40, brown), 100);
    EXPECT_GT(taken.Picture().Count(panel.x0 + 50, mid - 200, panel.x0 + 70, mid + 200, inset), 4000);
}

}  // namespace
}  // namespace Game::testing
