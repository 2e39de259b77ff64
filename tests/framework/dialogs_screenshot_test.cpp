// The message box with two rewards and a toast over it, drawn by the software renderer: the
// panel, the reward cells, the green confirm button and the toast above the box.
#include <gtest/gtest.h>

#include <cstdlib>


#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/ui_host.h"
#include "framework/message.h"
#include "framework/ui/ui_description.h"
#include "framework/ui/ui_message_box_view.h"
#include "tests/framework/widget_fixture.h"
#include "tests/support/png_picture.h"

namespace {

using namespace Framework;

class DialogsScreenshotTest : public widget_test::WidgetFixture {};

TEST_F(DialogsScreenshotTest, MessageBoxWithRewardsAndAToast) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    InitManager();
    ui().ShowUIForms<UIMessageBoxView>(
        UIMessageBoxInfo("新手奖励", nullptr, "领取", {TolvaneConfig::RewardItem{1001, 500}, TolvaneConfig::RewardItem{1002, 20}}));
    Message::Push("金币不足");
    StepSeconds(0.5);

    const char* keep = std::getenv("VILLAGE_KEEP_SCREENSHOT");
    const std::string path = keep ? std::string(keep) : (DataDir() / "box.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    engine::UiHost::Detach();
    const test_support::PngPicture shot(path);
    ASSERT_TRUE(shot.Loaded());

    // Canvas units (centre origin, y up) to window pixels.
    auto px = [&](float x, float y) { return shot.At(static_cast<int>(360 + x), static_cast<int>(640 - y)); };
    auto near = [](engine::Color c, engine::Color want) {
        return std::abs(c.r - want.r) < 30 && std::abs(c.g - want.g) < 30 && std::abs(c.b - want.b) < 30;
    };
    const engine::Color button = px(0, -195);  // the confirm button's green gradient
    EXPECT_TRUE(button.g > button.r + 60 && button.g > button.b + 60) << int(button.r) << "," << int(button.g) << "," << int(button.b);
    // The panel's brown border along its left and bottom edges, its cream face inside.
    int border = 0;
    for (int x = -300; x <= -270; ++x) border += near(px(x, 0), {0xB0, 0x7A, 0x45, 255});
    EXPECT_GE(border, 3);
    border = 0;
    for (int y = -275; y <= -245; ++y) border += near(px(0, y), {0xB0, 0x7A, 0x45, 255});
    EXPECT_GE(border, 3);
    EXPECT_TRUE(near(px(-250, 200), {0xFF, 0xF9, 0xEA, 255})) << int(px(-250, 200).r) << "," << int(px(-250, 200).g) << "," << int(px(-250, 200).b);
    // Two reward cells on the inset list, and no third one.
    auto cell = [&](float x) { return px(x, 60).r > 245 && px(x, 60).g > 245 && px(x, 60).b > 235; };
    EXPECT_TRUE(cell(-205));
    EXPECT_TRUE(cell(-75));
    EXPECT_FALSE(cell(55));
    EXPECT_TRUE(near(px(55, 20), {0xF3, 0xE3, 0xC3, 255}));
    int toastText = 0;  // the toast's white text, in its band above the box
    for (int y = 340; y <= 420; ++y)
        for (int x = -300; x <= 300; ++x) toastText += px(x, y).r > 200 && px(x, y).b > 200;
    EXPECT_GT(toastText, 150);
    EXPECT_EQ(px(-290, 330), (engine::Color{0, 0, 0, 255}));             // the screen dimmed under the box
}

TEST_F(DialogsScreenshotTest, DescriptionWrapsItsTextInsideThePanel) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    InitManager();
    ui().ShowUIForms<UIDescription>(TolvaneConfig::DescriptionType::EcomDes);
    StepSeconds(0.5);
    const char* keep = std::getenv("VILLAGE_KEEP_SCREENSHOT_DESC");
    const std::string path = keep ? std::string(keep) : (DataDir() / "desc.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    engine::UiHost::Detach();
    const test_support::PngPicture shot(path);
    ASSERT_TRUE(shot.Loaded());
    auto px = [&](int x, int y) { return shot.At(360 + x, 640 - y); };
    // The text's strokes: on two lines at least, and none outside the panel's text box.
    auto stroke = [](engine::Color c) { return c.r < 150 && c.g < 120; };
    int firstLine = 0, secondLine = 0, outside = 0;
    for (int x = -300; x <= 300; ++x) {
        for (int y = 215; y <= 245; ++y) firstLine += stroke(px(x, y));
        for (int y = 175; y <= 205; ++y) secondLine += stroke(px(x, y));
    }
    for (int y = -200; y <= 250; ++y) outside += stroke(px(-288, y)) + stroke(px(288, y));  // inside the frame
    EXPECT_GT(firstLine, 100);
    EXPECT_GT(secondLine, 100);
    EXPECT_EQ(outside, 0);
}

}  // namespace
