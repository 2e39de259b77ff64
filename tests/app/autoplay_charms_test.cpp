// The autoplayer's player in the charm panel, opened as the page it is inside the task-and-charm
// window: it claims the charm that is due, answers its pop-up and looks at one full-size picture.
#include <gtest/gtest.h>

#include "app/autoplay/observer.h"
#include "app/autoplay/player.h"
#include "engine/core/frame_loop.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "player/menu_controller.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "supervisors/charms/charms_install.h"
#include "supervisors/charms/ui_rune_controller.h"
#include "supervisors/charms/ui_rune_view.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {
namespace {

using Rune = UIRuneModel::Rune;

// Sets up the charm feature, the reward windows and the controllers for a player that acts through
// the frame loop. The player and observer are made in the test itself, once the panel is open.
class AutoplayCharmsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        InstallCharms();
        RegisterRewardWindows();
        MenuController::Instance().Init();
        RedDotController::Instance().Init();
        UIRuneController::Instance().Init();
        Framework::UIManager::Instance().Init();
        StepFrames(1);
    }
    void TearDown() override {
        // The player was built on the observer, so it goes first, and both go before the fixture
        // they play in.
        player.reset();
        observer.reset();
        PlayerTest::TearDown();
    }
    // Declared ahead of the observer, which is built on it: members are destroyed in reverse
    // order, so the report outlives both.
    Autoplay::PlayReport report;
    std::unique_ptr<Autoplay::Observer> observer;
    std::unique_ptr<Autoplay::Player> player;
};

TEST_F(AutoplayCharmsTest, ClaimsTheDueCharmThroughThePanel) {
    auto& charms = UIRuneController::Instance();
    charms.GM_SetRuneData(Rune::DianNaoPingAnFu);
    engine::Node* tab = engine::Node::Create("RunePanel", Framework::UIRoot::Instance()->normalRoot);
    // Anchors in opposite corners with no size difference stretch the tab over its whole parent:
    // in a root of 720 by 1280 it is 720 by 1280 too.
    tab->rect().anchorMin = {0, 0};
    tab->rect().anchorMax = {1, 1};
    tab->rect().sizeDelta = {0, 0};
    ASSERT_NE(Framework::UIManager::Instance().ShowUIPrefabs<UIRuneView>(tab, {}, true), nullptr);

    observer = std::make_unique<Autoplay::Observer>(report, 0, 0);
    player = std::make_unique<Autoplay::Player>(*observer, 1);
    // The player acts first, so the observer looks at each frame with that frame's touches already
    // made.
    engine::FrameLoop::AddHook(engine::FramePhase::Input, [this] {
        player->Frame();
        observer->Frame();
    });
    // Ends as soon as the charm is claimed, or after 30 * 20 = 600 frames, so a player that never
    // claims fails the check below instead of hanging the test.
    for (int frame = 0; frame < 30 * 20 && !charms.model->GetRuneData(Rune::DianNaoPingAnFu).GetState; ++frame)
        engine::FrameLoop::Step();
    EXPECT_TRUE(charms.model->GetRuneData(Rune::DianNaoPingAnFu).GetState);
    EXPECT_EQ(charms.model->GetRuneData(Rune::BaZhongFu).Num, 1);
    // The loop stops at the claim itself; the picture is looked at later, so play goes on before
    // the report is searched for it.
    StepSeconds(10);
    observer->Finish();
    const auto used = report.ToJson().dump();
    // Searches the whole dumped report, so the name counts wherever it stands; a failure prints
    // the full text.
    EXPECT_NE(used.find("charms/claim"), std::string::npos) << used;
    EXPECT_NE(used.find("charms/picture"), std::string::npos) << used;
}

}  // namespace
}  // namespace Game::testing
