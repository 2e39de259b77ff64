// A supervisor's unlock and level-up pop-ups drawn by the software renderer: the title pictures,
// the figure in the middle and the win effect's sparkles. Two shots a moment apart differ where
// the figure's bones moved (its sparkles stopped) and where the sparkles flew (its figure frozen).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/media/particle_system.h"
#include "engine/media/skeleton.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/ui_manager.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisors_install.h"
#include "tests/supervisors/supervisor_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

class RewardPopUpScreenshotTest : public SupervisorTest {
protected:
    void SetUp() override {
        SupervisorTest::SetUp();
        InstallSupervisors();
        RegisterRewardWindows();
        Framework::UIManager::Instance().Init();
        StepFrames(1);
    }
};

bool Roughly(engine::Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 14 && std::abs(c.g - g) < 14 && std::abs(c.b - b) < 14;
}
std::string Rgb(engine::Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// Pixels of the box [x0, x1) x [y0, y1) that differ clearly between two shots.
int Changed(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color p = a.At(x, y), q = b.At(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    return n;
}

TEST_F(RewardPopUpScreenshotTest, TheUnlockAndLevelUpPopUpsWithAMovingFigureAndFlyingSparkles) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    SupervisorController::Instance().AddPieceToSupervisor(2, 10 + 20);
    StepSeconds(0.6);
    auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
    ASSERT_TRUE(view && view->node()->ActiveInHierarchy());
    ASSERT_EQ(view->middleElement.roleSpineRoot->ChildCount(), 1);
    auto* figure = view->middleElement.roleSpineRoot->Child(0)->GetComponent<engine::Skeleton>();
    ASSERT_NE(figure, nullptr);
    engine::Node* sparkles = view->effects.winEffect->Find("sparkles");
    ASSERT_NE(sparkles, nullptr);
    auto* effect = sparkles->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(effect && effect->IsPlaying());
    EXPECT_FALSE(effect->Particles().empty());

    const test_support::Screenshot unlockTaken = screen.Shoot("unlock", "VILLAGE_KEEP_UNLOCK_SCREENSHOT");
    const Pixels& unlock = unlockTaken.Picture();
    ASSERT_TRUE(unlock.Loaded());
    EXPECT_TRUE(Roughly(unlock.At(250, 263), 0xF3, 0xB9, 0x42)) << "the unlock title " << Rgb(unlock.At(250, 263));

    // The figure frozen: what changes is the sparkles'.
    figure->timeScale = 0;
    StepSeconds(0.3);
    const test_support::Screenshot flownTaken = screen.Shoot("flown");
    EXPECT_GT(Changed(unlock, flownTaken.Picture(), 60, 300, 660, 900), 200) << "the sparkles flew";
    // The sparkles gone and the figure moving again: what changes is the figure's.
    sparkles->SetActive(false);
    figure->timeScale = 1;
    StepFrames(1);
    const test_support::Screenshot stillTaken = screen.Shoot("still");
    StepSeconds(0.7);
    const test_support::Screenshot movedTaken = screen.Shoot("moved", "VILLAGE_KEEP_FIGURE_SCREENSHOT");
    EXPECT_GT(Changed(stillTaken.Picture(), movedTaken.Picture(), 240, 400, 480, 720), 200) << "the bones moved";
    EXPECT_EQ(Changed(stillTaken.Picture(), movedTaken.Picture(), 0, 1000, 720, 1280), 0) << "nothing else moved";

    // The level-up: the role-upgrade title and the level's lines.
    sparkles->SetActive(true);
    engine::PointerEventData e;
    view->buttons.sureBtn->OnPointerClick(e);
    StepFrames(2);
    SupervisorController::Instance().LevelUp(2, nullptr);
    StepSeconds(0.6);
    const test_support::Screenshot upTaken = screen.Shoot("levelUp", "VILLAGE_KEEP_LEVELUP_SCREENSHOT");
    const Pixels& up = upTaken.Picture();
    ASSERT_TRUE(up.Loaded());
    EXPECT_TRUE(Roughly(up.At(250, 263), 0x6A, 0xBD, 0x5A)) << "the role-upgrade title " << Rgb(up.At(250, 263));
    EXPECT_TRUE(view->middleElement.propertyRoot->ActiveInHierarchy());
}

}  // namespace
}  // namespace Game::testing
