// The live window drawn by the software renderer while a live runs (the background, the goods
// carousel, the comments), then the result window with its picture and its receive button.
#include <gtest/gtest.h>

#include <cstdlib>

#include "commerce/live/live_controller.h"
#include "commerce/live/ui_live.h"
#include "commerce/live/ui_live_preparation.h"
#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/ui_host.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "tests/commerce/ecom_fixture.h"
#include "tests/support/png_picture.h"

namespace Game::testing {
namespace {

using LiveScreenshotTest = EComTest;

TEST_F(LiveScreenshotTest, TheLiveWindowRunningAndItsResult) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    auto& stock = Framework::SystemControl::Get<PlayerSystem>()->Player().SpecialtyItemDic;
    stock[11015] = Specialty(11015, 3);
    stock[11016] = Specialty(11016, 2);
    auto& control = LiveController::Instance();
    control.OpenPreparation();
    StepFrames(2);
    ASSERT_NE(control.uiLivePreparation.Get(), nullptr);
    Tap(control.uiLivePreparation.Get()->startLiveBtn);
    StepSeconds(10);
    ASSERT_NE(control.uiLive.Get(), nullptr);
    ASSERT_GT(control.uiLive.Get()->CommentCount(), 0);

    const char* keep = std::getenv("VILLAGE_KEEP_SCREENSHOT");
    auto shoot = [&](const char* name) {
        engine::UiHost::RenderFrame();
        const std::string path = keep ? std::string(keep) + "." + name + ".png" : (DataDir() / (std::string(name) + ".png")).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return test_support::PngPicture(path);
    };
    {
        test_support::PngPicture shot = shoot("live");
        ASSERT_TRUE(shot.Loaded());
        const int cx = shot.W() / 2, cy = shot.H() / 2;
        auto at = [&](int x, int y) { return shot.At(cx + x, cy - y); };
        // The purple background, the white goods card of the carousel and the comment lines'
        // darker strip over the background.
        const engine::Color bg = at(-330, 0);
        EXPECT_GT(bg.b, bg.g);
        EXPECT_GT(bg.r, bg.g);
        const engine::Color card = at(220 - 90, -300 + 110);
        EXPECT_GT(card.r, 200);
        EXPECT_GT(card.g, 200);
        const engine::Color comment = at(-150 - 180, -480);
        EXPECT_NE(comment, bg);
    }
    StepSeconds(60);
    auto* result = Framework::UIManager::Instance().FindLoaded("UILiveResult");
    ASSERT_TRUE(result && result->node()->ActiveInHierarchy());
    StepFrames(2);
    {
        test_support::PngPicture shot = shoot("live_result");
        ASSERT_TRUE(shot.Loaded());
        const int cx = shot.W() / 2, cy = shot.H() / 2;
        auto at = [&](int x, int y) { return shot.At(cx + x, cy - y); };
        // The panel's cream, the result picture's disc above the line and the receive button.
        const engine::Color panel = at(-300, 380);
        EXPECT_GT(panel.r, 230);
        EXPECT_GT(panel.g, 210);
        EXPECT_NE(at(0, 210), panel);
        EXPECT_NE(at(0, -320), panel);
    }
    engine::UiHost::Detach();
}

}  // namespace
}  // namespace Game::testing
