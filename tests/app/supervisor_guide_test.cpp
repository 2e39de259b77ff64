// The one-off guide that follows the third sign-in, from the roster through the detail window
// into the wardrobe, on the guide's fixture with the supervisors' real windows: each tap goes
// where the hand points, and the last one puts on the third skin and ends the guide.
#include <gtest/gtest.h>

#include "framework/ui/ui_manager.h"
#include "player/menu_controller.h"
#include "player/reddot/red_dot_controller.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisors_install.h"
#include "supervisors/ui/ui_skin_view.h"
#include "supervisors/ui/ui_spvsr_character.h"
#include "supervisors/ui/ui_spvsr_detail_view.h"
#include "supervisors/ui/ui_supervisor_view.h"
#include "supervisors/ui_spvsr_detail.h"
#include "tests/player/tutorial_fixture.h"

namespace Game::testing {
namespace {

class SupervisorGuideTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        InstallSupervisors();
        MenuController::Instance().Init();
        RedDotController::Instance().Init();
        SupervisorController::Instance().Init();
        UISpvsrDetailController::Instance().Init();
        StepFrames(1);
    }
    Framework::MyButton* Pointed() { return view() ? view()->tmpButton.Get() : nullptr; }
};

TEST_F(SupervisorGuideTest, PointsFromTheRosterThroughTheDetailWindowToTheThirdSkin) {
    auto& control = SupervisorController::Instance();
    control.AddPieceToSupervisor(2, 10);
    control.GetSupervisor(2)->skins[203] = true;
    tutorial().isWeakGuide = true;

    Framework::UIManager::Instance().ShowUIForms<UISupervisorView>();
    StepSeconds(0.5);
    auto* roster = Framework::UIManager::Instance().FindLoaded<UISupervisorView>();
    ASSERT_NE(roster, nullptr);
    auto* card = roster->GetUISpvsrCharacterByID(2);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(Pointed(), card->selfbtn);
    TapOn(card->selfbtn);
    StepSeconds(0.5);

    auto* detail = Framework::UIManager::Instance().FindLoaded<UISpvsrDetailView>();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(Pointed(), detail->skinBtn);
    TapOn(detail->skinBtn);
    StepSeconds(0.5);

    auto* wardrobe = Framework::UIManager::Instance().FindLoaded<UISkinView>();
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_EQ(wardrobe->curSkinIndex, 2);
    ASSERT_EQ(Pointed(), wardrobe->changeBtn);
    EXPECT_TRUE(tutorial().model->tutorialData.weakGuideFinish);
    TapOn(wardrobe->changeBtn);
    StepFrames(2);
    EXPECT_EQ(control.GetSupervisor(2)->CurSkinId, 203);
    EXPECT_FALSE(tutorial().isWeakGuide);
}

}  // namespace
}  // namespace Game::testing
