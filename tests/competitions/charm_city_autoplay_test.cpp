// The autoplayer plays the charm city as a player would, through its windows against the game
// server's handlers: from the season window it takes the current stage's challenge into the
// arena, fights three of the day's five duels (each once the last has been shown), looks at the
// history, and then at the leaderboard.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/autoplay/observer.h"
#include "app/autoplay/player.h"
#include "competitions/charm_city/ui_charm_city.h"
#include "engine/core/frame_loop.h"
#include "tests/competitions/charm_city_client_fixture.h"

namespace Game::testing {
namespace {

using CharmCityAutoplayTest = CharmCityClientTest;

TEST_F(CharmCityAutoplayTest, TheAutoplayerFightsADuelAndLooksAtTheLeaderboard) {
    StartCharmCity();
    PreloadVideo();
    PressTab();  // signs the player up and opens the season window
    ASSERT_NE(Shown<UICharmCity>(), nullptr);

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
    auto used = [&report] {
        std::set<std::string> what;
        for (const auto& m : report.milestones)
            if (m.kind == "featureUsed") what.insert(m.what);
        return what;
    };
    const std::set<std::string> wanted = {"UICharmCity/btnChallage",   "charmCity/duel",
                                          "UICharmCityRank/recordBtn", "UICharmCityRank/closeBtn",
                                          "UICharmCity/rankBtn",       "UICharmCityIntegralRank/btnClose"};
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto seen = used();
            return std::includes(seen.begin(), seen.end(), wanted.begin(), wanted.end());
        },
        std::chrono::seconds(60)))
        << ::testing::PrintToString(used());
    EXPECT_EQ(season().cacheSelfData.count, 3) << "three duels in one visit";
    EXPECT_TRUE(report.errors.empty());
}

}  // namespace
}  // namespace Game::testing
