// The wardrobe drawn by the software renderer once its curtain has opened: the swimsuit selected
// with its price and buy button, the cards below the large figure.
#include <gtest/gtest.h>

#include <string>

#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui/skin_controller.h"
#include "supervisors/ui/ui_skin_view.h"
#include "tests/supervisors/supervisor_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using WardrobeScreenshotTest = SupervisorTest;

TEST_F(WardrobeScreenshotTest, TheSwimsuitSelectedWithItsPrice) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    Framework::UIManager::Instance().Init();
    SupervisorController::Instance().AddPieceToSupervisor(2, 10);
    Framework::SystemControl::Get<PlayerSystem>()->Player().FragmentNum = 35;
    SkinController::Instance().SupervisorID = 2;
    Framework::UIManager::Instance().ShowUIForms<UISkinView>();
    StepFrames(2);
    auto* wardrobe = Framework::UIManager::Instance().FindLoaded<UISkinView>();
    ASSERT_NE(wardrobe, nullptr);
    wardrobe->OnJumpBtnClicked(2);
    StepSeconds(1.5);  // the curtain has opened, the carousel settled

    const test_support::Screenshot shot = screen.Shoot("wardrobe", "VILLAGE_KEEP_WARDROBE_SCREENSHOT");
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    // No curtain left: the background's pink at the panel's side.
    const engine::Color side = shot.At(-300, 0);
    EXPECT_GT(side.r, 200);
    EXPECT_GT(side.r, side.g);
    // The buy button's orange under the carousel, the price beside its icon.
    const engine::Color buy = shot.At(-80, -450);
    EXPECT_GT(buy.r, 200);
    EXPECT_GT(buy.r, buy.b + 80);
    EXPECT_EQ(wardrobe->cost->text, "20");
    auto dark = [](engine::Color c) { return c.r < 140 && c.g < 100 && c.b < 80; };
    EXPECT_GT(shot.Picture().Count(360 - 30, 640 + 394 - 15, 360 + 10, 640 + 394 + 15, dark), 15);
    // The title in light text on the header.
    auto light = [](engine::Color c) { return c.r > 230 && c.g > 220 && c.b > 200; };
    EXPECT_GT(shot.Picture().Count(360 - 50, 640 - 500 - 20, 360 + 50, 640 - 500 + 20, light), 30);
    EXPECT_EQ(wardrobe->txtPiece->text, "35");
    // The centred card (the swimsuit) drawn larger than its neighbours: its back reaches further.
    auto cardBack = [](engine::Color c) { return c.r > 245 && c.g > 235 && c.b > 210; };
    EXPECT_TRUE(cardBack(shot.At(0, -260 + 95)));
    EXPECT_FALSE(cardBack(shot.At(-220, -260 + 95)));
    // The card is drawn, not a flat sheet: round corners, a tan edge down its side.
    EXPECT_FALSE(cardBack(shot.Picture().At(262, 797)));
    auto tan = [](engine::Color c) { return c.r > 200 && c.g > 165 && c.g < 215 && c.b > 100 && c.b < 170; };
    EXPECT_GT(shot.Picture().Count(256, 870, 270, 930, tan), 20);
}

// While the curtains part, what shows between them is the wardrobe itself: never a blank white
// card (a figure or a card with no picture), whether a supervisor was chosen or not, and the
// curtain's caption goes with the curtains instead of floating over the stage; the worn skin's tag
// is a drawn badge.
TEST_F(WardrobeScreenshotTest, BehindTheCurtainIsTheWardrobeNeverABlankCard) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    Framework::UIManager::Instance().Init();
    auto bright = [](engine::Color c) { return c.r > 245 && c.g > 240 && c.b > 225; };
    auto caption = [](engine::Color c) { return c.r > 235 && c.g > 200 && c.g < 235 && c.b > 100 && c.b < 170; };
    for (const int supervisor : {0, 2}) {
        SCOPED_TRACE(supervisor);
        SkinController::Instance().SupervisorID = supervisor;
        Framework::UIManager::Instance().ShowUIForms<UISkinView>();
        auto* wardrobe = Framework::UIManager::Instance().FindLoaded<UISkinView>();
        ASSERT_NE(wardrobe, nullptr);
        int frame = 0;
        for (const int at : {4, 10, 16, 24, 40}) {
            StepFrames(at - frame);
            frame = at;
            const test_support::Screenshot shot = screen.Shoot("opening");
            ASSERT_TRUE(shot.Loaded());
            const test_support::PixelBox stage = test_support::BoxOf(wardrobe->figure->node());
            EXPECT_LT(shot.Picture().Count(stage.x0, stage.y0, stage.x1, stage.y1, bright), stage.Area() / 10) << at;
            if (supervisor == 0) {
                const test_support::PixelBox cards = test_support::BoxOf(wardrobe->loopListNode);
                EXPECT_LT(shot.Picture().Count(cards.x0, cards.y0, cards.x1, cards.y1, bright), 500) << at;
            }
            if (at >= 16) {
                EXPECT_EQ(shot.Picture().Count(260, 610, 460, 670, caption), 0) << at;
            }
            if (supervisor == 2 && at == 40) {
                // The worn skin's tag is a drawn badge, lighter at its top than at its foot.
                ASSERT_TRUE(wardrobe->wearedReminder->ActiveInHierarchy());
                const test_support::PixelBox tag = test_support::BoxOf(wardrobe->wearedReminder);
                const engine::Color top = shot.Picture().At(tag.x0 + 14, tag.y0 + 10);
                const engine::Color foot = shot.Picture().At(tag.x0 + 14, tag.y1 - 10);
                EXPECT_GE(top.g, foot.g + 6);
            }
        }
        Framework::UIManager::Instance().CloseUIForms<UISkinView>();
        StepFrames(2);
    }
}

}  // namespace
}  // namespace Game::testing
