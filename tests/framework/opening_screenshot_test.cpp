// The first run's opening drawn by the software renderer, laid out as start-up lays it (a black
// layer on the entry object's canvas, the movie over it): each page is a drawn scene with its
// caption in a framed box, the pages fade in from black and out again, and skip stays on top.
#include <gtest/gtest.h>

#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/game_enter_controller.h"
#include "framework/opening_controller.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/headless_screen.h"

namespace {

using Framework::GameEnterController;
using Framework::OpeningController;

class OpeningScreenshotTest : public test_support::HeadlessTest {};

int Brightness(engine::Color c) { return c.r + c.g + c.b; }

TEST_F(OpeningScreenshotTest, EachPageIsADrawnSceneWithItsCaptionFadingThroughBlack) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    engine::Node* entry = engine::Node::Create("GameEnterController");
    entry->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    engine::Node* black = engine::Node::Create("Image", entry);
    black->rect().SetSize({720, 1700});
    black->AddComponent<engine::Image>()->color = engine::Color::Black();
    OpeningController::RegisterTypes();
    ASSERT_NE(engine::AssetManager::InstantiateResource(GameEnterController::MOVIE_PREFAB_PATH, entry), nullptr);

    // Pixels from the window's top left: the sky above the scene, the caption box's cream left of
    // its text, the caption's brown border, the skip button's white label.
    auto caption = [](const test_support::PngPicture& p) {
        auto ink = [](engine::Color c) { return c.r < 150 && c.g < 100 && c.b < 80; };
        return p.Count(80, 1000, 640, 1140, ink);
    };
    auto border = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    auto skipLabel = [](const test_support::PngPicture& p) {
        return p.Count(560, 24, 690, 84, [](engine::Color c) { return c.r > 220 && c.g > 220 && c.b > 220; });
    };

    StepSeconds(1.5);  // the first page, fully in
    const test_support::Screenshot first = screen.Shoot("opening_1");
    ASSERT_TRUE(first.Loaded());
    const engine::Color sky1 = first.Picture().At(100, 260);
    EXPECT_GT(sky1.b, 180);  // a morning sky, not the black behind the movie
    EXPECT_GT(sky1.b, sky1.r);
    EXPECT_GT(caption(first.Picture()), 400) << "the caption's text";
    const engine::Color cream = first.Picture().At(66, 1070);
    EXPECT_TRUE(cream.r > 230 && cream.g > 210 && cream.b > 170) << int(cream.r) << "," << int(cream.g);
    EXPECT_GT(first.Picture().Count(28, 1068, 62, 1072, border), 0) << "the caption box's frame";
    EXPECT_GT(skipLabel(first.Picture()), 30);

    StepSeconds(1.5);  // the turn of the page: the first faded out, the second not in yet
    const test_support::Screenshot turn = screen.Shoot("opening_turn");
    ASSERT_TRUE(turn.Loaded());
    EXPECT_LT(Brightness(turn.Picture().At(100, 260)), 60);
    EXPECT_LT(turn.Picture().Count(0, 160, 720, 1280, [](engine::Color c) { return Brightness(c) > 60; }), 50)
        << "the page between is black";
    EXPECT_GT(skipLabel(turn.Picture()), 30) << "skip stays on top through the fade";

    StepSeconds(0.25);  // half way in
    const test_support::Screenshot fading = screen.Shoot("opening_fading");
    ASSERT_TRUE(fading.Loaded());
    StepSeconds(1.25);  // the second page, fully in: an evening sky of its own
    const test_support::Screenshot second = screen.Shoot("opening_2");
    ASSERT_TRUE(second.Loaded());
    const int halfWay = Brightness(fading.Picture().At(100, 260));
    const engine::Color sky2 = second.Picture().At(100, 260);
    EXPECT_GT(halfWay, 60);
    EXPECT_LT(halfWay, Brightness(sky2) - 60);
    EXPECT_GT(sky2.r, sky2.b);
    EXPECT_GT(caption(second.Picture()), 400);

    StepSeconds(3);  // the last page
    const test_support::Screenshot third = screen.Shoot("opening_3");
    ASSERT_TRUE(third.Loaded());
    EXPECT_GT(test_support::ChangedIn(second, third, {0, 160, 720, 900}), 100000) << "a scene of its own";
    EXPECT_GT(caption(third.Picture()), 400);
}

}  // namespace
