// A window with a Chinese title, sprites without pictures and one with its PNG, drawn by the software renderer into
// a PNG; the picture is read back and checked at known spots.
#include <gtest/gtest.h>

#include "tests/framework/ui_fixture.h"
#include "tests/support/headless_screen.h"

namespace {

using namespace ui_test;

using Pixels = test_support::PngPicture;

class ScreenshotTest : public UiFixture {};

TEST_F(ScreenshotTest, WindowWithChineseTextAndPlaceholderSprites) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    InitManager();
    ui().ShowUIForms<ShotView>();
    StepSeconds(0.5);
    ShotView* view = Window<ShotView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->MissingMembers().empty());

    const test_support::Screenshot taken = screen.Shoot("shot");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    ASSERT_EQ(shot.H(), 1280);

    EXPECT_EQ(shot.At(50, 400), engine::Color::White());                    // the window's panel
    EXPECT_EQ(shot.At(360, 640), (engine::Color{0xF0, 0xB4, 0x00, 255}));   // the icon's placeholder
    EXPECT_EQ(shot.At(260, 1080), (engine::Color{0x3C, 0xB3, 0x71, 255}));  // the close button's
    EXPECT_EQ(shot.At(100, 1180), (engine::Color{0x20, 0x40, 0xC0, 255}));  // a sprite with its PNG
    // The title "欢迎来到幸福村": dark strokes, and the red of its coloured words, in its band only.
    auto dark = [](engine::Color c) { return c.r < 90 && c.g < 90 && c.b < 90; };
    auto red = [](engine::Color c) { return c.r > 150 && c.g < 90 && c.b < 90; };
    EXPECT_GT(shot.Count(0, 100, 720, 220, dark), 400);
    EXPECT_GT(shot.Count(0, 100, 720, 220, red), 200);
    EXPECT_EQ(shot.Count(0, 260, 720, 500, dark), 0);
}

}  // namespace
