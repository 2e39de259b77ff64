// The live window drawn by the software renderer while a live runs (the four background layers,
// the goods carousel, the comments, the prop buttons), then the result window with its picture
// and its receive button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "commerce/live/live_controller.h"
#include "commerce/live/live_layout.h"
#include "commerce/live/ui_live.h"
#include "commerce/live/ui_live_barrage.h"
#include "commerce/live/ui_live_preparation.h"
#include "config/config_helper.h"
#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/ui_host.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "tests/commerce/ecom_fixture.h"
#include "tests/support/headless_screen.h"
#include "tests/support/png_picture.h"

namespace Game::testing {
namespace {

using LiveScreenshotTest = EComTest;

TEST_F(LiveScreenshotTest, TheLiveWindowRunningAndItsResult) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    engine::UiHost::SetDrawEachFrame(false);  // only the shots are drawn
    auto& stock = Framework::SystemControl::Get<PlayerSystem>()->Player().SpecialtyItemDic;
    stock[11015] = Specialty(11015, 3);
    stock[11016] = Specialty(11016, 2);
    auto& control = LiveController::Instance();
    control.OpenPreparation();
    StepFrames(2);
    ASSERT_NE(control.uiLivePreparation.Get(), nullptr);
    Tap(control.uiLivePreparation.Get()->startLiveBtn);
    ASSERT_TRUE(RunUntil([&] { return control.uiLive.Get() != nullptr; }));
    StepSeconds(10);
    ASSERT_NE(control.uiLive.Get(), nullptr);
    ASSERT_GT(control.uiLive.Get()->CommentCount(), 0);

    const char* keep = std::getenv("VILLAGE_KEEP_SCREENSHOT");
    auto shoot = [&](const char* name) {
        engine::UiHost::RenderFrame();
        const std::string path =
            keep ? std::string(keep) + "." + name + ".png" : (DataDir() / (std::string(name) + ".png")).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return test_support::PngPicture(path);
    };
    {
        test_support::PngPicture shot = shoot("live");
        ASSERT_TRUE(shot.Loaded());
        const int cx = shot.W() / 2, cy = shot.H() / 2;
        auto at = [&](int x, int y) { return shot.At(cx + x, cy - y); };
        // The studio's purple wall above the shelves, the pink shelves, the TV's blue screen,
        // the wooden desk before the anchor and the white goods card of the carousel.
        const engine::Color wall = at(-330, 520);
        EXPECT_GT(wall.b, wall.g);
        EXPECT_GT(wall.r, wall.g);
        const engine::Color shelves = at(-330, 150);
        EXPECT_GT(shelves.r, 200);
        EXPECT_GT(shelves.r, shelves.g);
        const engine::Color tv = at(300, 295);
        EXPECT_GT(tv.b, tv.r + 60);
        const engine::Color desk = at(0, -130);
        EXPECT_GT(desk.r, desk.g);
        EXPECT_GT(desk.g, desk.b);
        const engine::Color card = at(220 - 70, -300 + 90);
        EXPECT_GT(card.r, 200);
        EXPECT_GT(card.g, 200);
        // The first comment's darker strip at the top of the list, beside the bare wall.
        EXPECT_NE(at(-330, -230), at(-355, -230));
        // The prop buttons' light cards along the bottom, each with its count badge.
        for (int i = 0; i < 4; ++i) {
            const engine::Color prop = at(-290 + 120 * i - 40, -575 - 50);
            EXPECT_GT(prop.r, 230) << i;
            EXPECT_GT(prop.g, 170) << i;
            const engine::Color badge = at(-290 + 120 * i + 36, -575 + 46);
            EXPECT_GT(badge.r, badge.g + 100) << i;
            // A round badge with a white rim: its box's corner shows the card under it.
            const engine::Color corner = at(-290 + 120 * i + 36 - 20, -575 + 46 + 13);
            EXPECT_LT(corner.r, corner.g + 100) << i;
            EXPECT_GT(
                shot.Count(cx - 290 + 120 * i + 36 - 3, cy - (-575 + 46) - 15, cx - 290 + 120 * i + 36 + 3,
                           cy - (-575 + 46) - 11, [](engine::Color c) { return c.r > 230 && c.g > 220 && c.b > 220; }),
                3)
                << i << ": the badge's rim";
        }
    }
    // Every viewer name with every comment of the tables, laid out in the comment line of this
    // window: a line never starts with closing punctuation, and a comment that fits beside its
    // name on one line stays on one ("城里来的游客  主播好漂亮！").
    {
        const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
        std::vector<std::string> names, comments;
        for (const auto& row : tables->Lines) {
            if (row.LineType == TolvaneConfig::LinesType::UsrName) names.push_back(row.LineEntry);
            if (row.LineType == TolvaneConfig::LinesType::Barrage) comments.push_back(row.LineEntry);
        }
        ASSERT_FALSE(names.empty());
        ASSERT_FALSE(comments.empty());
        UILiveBarrage line;
        line.Bind(control.uiLive.Get()->barrageObj);
        ASSERT_NE(line.text, nullptr);
        EXPECT_EQ(line.changeLines, 16);  // 360 px of 22 px characters
        for (const auto& name : names)
            for (const auto& comment : comments) {
                line.SendNormalTextView(name, comment, "#ffffff", "");
                const std::string& text = line.text->text;
                for (const char* closing : {"\n！", "\n，", "\n。", "\n？"})
                    EXPECT_EQ(text.find(closing), std::string::npos) << name << " " << comment;
                if (CharacterCount(name) + 1 + CharacterCount(comment) <= line.changeLines) {
                    EXPECT_EQ(line.LineCount(), 1) << name << " " << comment;
                }
            }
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
        // The panel's cream inside its brown frame, the result picture's disc above the line and
        // the receive button.
        const engine::Color panel = at(-270, 360);
        EXPECT_GT(panel.r, 230);
        EXPECT_GT(panel.g, 210);
        auto border = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
        EXPECT_GT(shot.Count(cx - 322, cy, cx - 298, cy + 1, border), 0);
        EXPECT_NE(at(0, 210), panel);
        EXPECT_NE(at(0, -320), panel);
        // The three rewards stand in the middle of their band, which shows bare at both ends.
        auto cell = [&](int x) { return at(x, -40).r > 250 && at(x, -40).g > 250 && at(x, -40).b > 245; };
        EXPECT_TRUE(cell(-180) && cell(0) && cell(180));
        EXPECT_FALSE(cell(-250));
        EXPECT_FALSE(cell(250));
        // The band stands evenly inside the frame's inner line, and the title under its top.
        const test_support::FrameMargins m = test_support::MarginsInside(shot, cy + 110, cx - 291, cx + 290);
        EXPECT_TRUE(m.leftLine && m.rightLine) << "the rewards' band over the frame's inner line";
        EXPECT_GE(std::min(m.left, m.right), 8) << m.left << " / " << m.right;
        EXPECT_LE(std::abs(m.left - m.right), 2) << m.left << " / " << m.right;
        auto ink = [](engine::Color c) { return c.r < 160 && c.g < 90 && c.b < 120; };
        EXPECT_GT(shot.Count(cx - 90, cy - 370, cx + 90, cy - 315, ink), 200) << "the title";
        EXPECT_EQ(shot.Count(cx - 90, cy - 384, cx + 90, cy - 374, ink), 0) << "the title at the frame's top";
    }
    engine::UiHost::Detach();
}

}  // namespace
}  // namespace Game::testing
