// The autoplayer's player in the wardrobe, opened from the detail window: it looks through the
// cards and puts on the skin the supervisor owns and does not wear.
#include <gtest/gtest.h>

#include "app/autoplay/observer.h"
#include "app/autoplay/player.h"
#include "engine/core/frame_loop.h"
#include "engine/json/json.h"
#include "framework/ui/ui_manager.h"
#include "player/menu_controller.h"
#include "player/reddot/red_dot_controller.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisors_install.h"
#include "supervisors/ui/ui_skin_view.h"
#include "supervisors/ui/ui_spvsr_detail_view.h"
#include "supervisors/ui_spvsr_detail.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {
namespace {

// Fixture that keeps the observer and player as members, because the frame hook captures `this`
// and uses both on every step while the test body runs.
class AutoplayWardrobeTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        InstallSupervisors();
        MenuController::Instance().Init();
        RedDotController::Instance().Init();
        SupervisorController::Instance().Init();
        UISpvsrDetailController::Instance().Init();
        Framework::UIManager::Instance().Init();
        StepFrames(1);
    }
    void TearDown() override {
        // The player was built from the observer, so it is destroyed first, and both are gone
        // before the base fixture tears down.
        player.reset();
        observer.reset();
        PlayerTest::TearDown();
    }
    Autoplay::PlayReport report;
    std::unique_ptr<Autoplay::Observer> observer;
    std::unique_ptr<Autoplay::Player> player;
};

TEST_F(AutoplayWardrobeTest, OpensTheWardrobeAndWearsTheOwnedSkin) {
    auto& control = SupervisorController::Instance();
    control.AddPieceToSupervisor(2, 10);
    control.GetSupervisor(2)->skins[202] = true;
    UISpvsrDetailController::Instance().SetModelId(2);
    Framework::UIManager::Instance().ShowUIForms<UISpvsrDetailView>();

    observer = std::make_unique<Autoplay::Observer>(report, 0, 0);
    player = std::make_unique<Autoplay::Player>(*observer, 1);
    // Within each frame the player acts first and the observer runs after it, so the observer's
    // turn follows that frame's action.
    engine::FrameLoop::AddHook(engine::FramePhase::Input, [this] {
        player->Frame();
        observer->Frame();
    });
    // Stops as soon as skin 202 is worn. The cap of 30 * 30 = 900 frames turns a player that never
    // gets there into a failed check below instead of an endless loop.
    for (int frame = 0; frame < 30 * 30 && control.GetSupervisor(2)->CurSkinId != 202; ++frame)
        engine::FrameLoop::Step();
    EXPECT_EQ(control.GetSupervisor(2)->CurSkinId, 202);
    // The observer is finished before the report it was given is turned into text and searched for
    // the two wardrobe entries.
    observer->Finish();
    const auto used = report.ToJson().dump();
    EXPECT_NE(used.find("supervisor/wardrobe"), std::string::npos) << used;
    EXPECT_NE(used.find("supervisor/wearSkin"), std::string::npos) << used;
}

}  // namespace
}  // namespace Game::testing
