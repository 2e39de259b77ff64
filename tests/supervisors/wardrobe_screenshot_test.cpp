// The wardrobe drawn by the software renderer once its curtain has opened: the swimsuit selected
// with its price and buy button, the cards below the large figure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/ui_host.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui/skin_controller.h"
#include "supervisors/ui/ui_skin_view.h"
#include "tests/support/png_picture.h"
#include "tests/supervisors/supervisor_fixture.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using WardrobeScreenshotTest = SupervisorTest;

TEST_F(WardrobeScreenshotTest, TheSwimsuitSelectedWithItsPrice) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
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

    engine::UiHost::RenderFrame();
    const char* keep = std::getenv("VILLAGE_KEEP_WARDROBE_SCREENSHOT");
    const std::string path = keep ? std::string(keep) : (DataDir() / "wardrobe.png").string();
    EXPECT_TRUE(renderer->SaveScreenshot(path));
    engine::UiHost::Detach();
    Pixels shot(path);
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    auto at = [&](int uiX, int uiY) { return shot.At(360 + uiX, 640 - uiY); };
    // No curtain left: the background's pink at the panel's side.
    const engine::Color side = at(-300, 0);
    EXPECT_GT(side.r, 200);
    EXPECT_GT(side.r, side.g);
    // The buy button's orange under the carousel, the price beside its icon.
    const engine::Color buy = at(-80, -450);
    EXPECT_GT(buy.r, 200);
    EXPECT_GT(buy.r, buy.b + 80);
    EXPECT_EQ(wardrobe->cost->text, "20");
    auto dark = [](engine::Color c) { return c.r < 140 && c.g < 100 && c.b < 80; };
    EXPECT_GT(shot.Count(360 - 30, 640 + 380 - 15, 360 + 10, 640 + 380 + 15, dark), 15);
    // The title in light text on the header.
    auto light = [](engine::Color c) { return c.r > 230 && c.g > 220 && c.b > 200; };
    EXPECT_GT(shot.Count(360 - 50, 640 - 500 - 20, 360 + 50, 640 - 500 + 20, light), 30);
    EXPECT_EQ(wardrobe->txtPiece->text, "35");
    // The centred card (the swimsuit) drawn larger than its neighbours: its back reaches further.
    const engine::Color cardBack{0xFF, 0xF8, 0xEC, 255};
    EXPECT_EQ(at(0, -260 + 95), cardBack);
    EXPECT_NE(at(-220, -260 + 95), cardBack);
}

}  // namespace
}  // namespace Game::testing
