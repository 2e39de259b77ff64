// The contest drawn by the software renderer: the stage page with stage 2 still locked, and the
// match window mid-contest with its bars and figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "competitions/beauty/beauty_contest_controller.h"
#include "competitions/beauty/beauty_stage_controller.h"
#include "competitions/beauty/ui_beauty_contest_view.h"
#include "competitions/beauty/ui_beauty_participate_view.h"
#include "competitions/beauty/ui_beauty_stage_view.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "tests/competitions/beauty_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

class ContestScreenshotTest : public BeautyTest {
protected:
    void SetUp() override {
        BeautyTest::SetUp();
        screen_.emplace(DataDir());
        ASSERT_TRUE(screen_->Ready());
    }
    void TearDown() override {
        screen_.reset();
        BeautyTest::TearDown();
    }
    std::optional<test_support::HeadlessScreen> screen_;
};

TEST_F(ContestScreenshotTest, TheStagePageWithTheSecondStageLocked) {
    SetGdp("10");
    // Where the business hub puts it: under the canvas.
    auto* root = engine::SceneManager::FindComponent<Framework::UIRoot>();
    ASSERT_NE(root, nullptr);
    Framework::UIManager::Instance().ShowUIPrefabs("UIBeautyStageView", root->normalRoot, {}, true);
    StepFrames(3);
    ASSERT_NE(BeautyStageController::Instance().StageView.Get(), nullptr);
    const test_support::Screenshot taken = screen_->Shoot("beauty_stage");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    // Stage 1 (open, pink) at +300, stage 2 (locked under a dark veil) at +60.
    const engine::Color open = shot.At(cx, cy - 300 - 80);
    const engine::Color veiled = shot.At(cx, cy - 60 - 80);
    EXPECT_GT(open.r, 200);
    EXPECT_LT(veiled.r, 120);
    EXPECT_LT(veiled.g, 120);
    // The orange enrol button of stage 1 and the title text.
    auto orange = [](engine::Color c) { return c.r > 200 && c.g > 90 && c.g < 200 && c.b < 110; };
    EXPECT_GT(shot.Count(cx + 170, cy - 300 + 25, cx + 290, cy - 300 + 55, orange), 200);
    auto dark = [](engine::Color c) { return c.r < 160 && c.g < 90 && c.b < 120; };
    EXPECT_GT(shot.Count(cx - 320, cy - 300 - 100, cx - 20, cy - 300 - 60, dark), 30);
    // The locked stage's lock and "未解锁" stand in its top right corner: the pixels they change
    // (against a shot without them) lie clear of its title, its unlock line, its portraits and
    // its enrol button.
    engine::Node* mask = BeautyStageController::Instance().StageView.Get()->node()->Find("Content/stage2/mask");
    ASSERT_NE(mask, nullptr);
    for (const char* part : {"lock", "lockTxt"}) mask->FindChild(part)->SetActive(false);
    const test_support::Screenshot bareTaken = screen_->Shoot("beauty_stage_bare");
    const Pixels& bare = bareTaken.Picture();
    ASSERT_TRUE(bare.Loaded());
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += shot.At(x, y) != bare.At(x, y);
        return n;
    };
    const int top = cy - 60 - 110, bottom = cy - 60 + 110;  // stage 2's card, 220 high
    EXPECT_GT(changed(cx + 170, top, cx + 330, top + 80), 200);
    EXPECT_EQ(changed(cx - 330, top, cx + 170, bottom), 0);
    EXPECT_EQ(changed(cx + 120, top + 80, cx + 330, bottom), 0);
}

TEST_F(ContestScreenshotTest, TheMatchMidContest) {
    Begin();
    StepSeconds(3);
    auto& m = Model();
    m.player.popularity = m.slider = m.preSlider = m.popularity.Max / 2;
    auto* view = Contest().beautyView.Get();
    ASSERT_NE(view, nullptr);
    view->OnPlayerSliderChanged();
    view->OnPlayerPreSliderChanged();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Contest().isGameStart);
    const test_support::Screenshot taken = screen_->Shoot("beauty_match");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    // The player's bar half full: pink fill on its left half, none on its right end.
    auto pink = [](engine::Color c) { return c.r > 200 && c.g < 130 && c.b > 100; };
    EXPECT_GT(shot.Count(cx - 250, cy + 280 - 12, cx - 20, cy + 280 + 12, pink), 3000);
    EXPECT_LT(shot.Count(cx + 150, cy + 280 - 12, cx + 250, cy + 280 + 12, pink), 100);
    // Each rival's purple bar shows some popularity at its left end (village rivals start low).
    auto purple = [](engine::Color c) { return c.r > 90 && c.r < 150 && c.g < 110 && c.b > 170; };
    for (int i = 0; i < 3; ++i) {
        const int x = cx - 240 + i * 240;
        EXPECT_GT(shot.Count(x - 98, cy - 120 - 10, x - 90, cy - 120 + 10, purple), 15) << i;
    }
    // The big cheer heart in the lower bar.
    auto heart = [](engine::Color c) { return c.r > 200 && c.g < 150 && c.b > 120; };
    EXPECT_GT(shot.Count(cx - 80, cy + 545 - 80, cx + 80, cy + 545 + 80, heart), 1500);
}

// The entry window is a framed pop-up as the others are: a brown border round its cream on both
// sides and at the top, and the dimmed screen just outside it.
TEST_F(ContestScreenshotTest, TheEntryWindowHasThePopUpFrame) {
    Framework::UIManager::Instance().ShowUIForms<UIBeautyParticipateView>();
    StepFrames(3);
    ASSERT_NE(BeautyContestController::Instance().participateView.Get(), nullptr);
    const test_support::Screenshot taken = screen_->Shoot("beauty_entry");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    auto border = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    // The panel is 680 x 780 round the centre.
    EXPECT_GT(shot.Count(cx - 342, cy + 300, cx - 315, cy + 301, border), 0);
    EXPECT_GT(shot.Count(cx + 315, cy + 300, cx + 342, cy + 301, border), 0);
    EXPECT_GT(shot.Count(cx - 200, cy - 392, cx - 199, cy - 365, border), 0);
    EXPECT_LT(shot.At(cx - 338, cy + 360).r, 150);
    // Its four cards stand evenly inside the frame, the inner line showing beside the outer ones,
    // and the next-page arrow stays inside it, beside the page dots.
    const test_support::FrameMargins margins = test_support::MarginsInside(shot, cy - 60, cx - 309, cx + 308);
    EXPECT_TRUE(margins.leftLine && margins.rightLine) << "a card over the frame's inner line";
    EXPECT_GE(std::min(margins.left, margins.right), 12) << margins.left << " / " << margins.right;
    EXPECT_LE(std::abs(margins.left - margins.right), 2) << margins.left << " / " << margins.right;
    EXPECT_EQ(shot.Count(cx + 310, cy - 260, shot.W(), cy + 260, test_support::NotFrameOrScreen), 0)
        << "something past the frame";
    auto arrow = [](engine::Color c) { return c.g > c.r + 50 && c.g > c.b + 30 && c.g < 150; };
    EXPECT_GT(shot.Count(cx + 90, cy + 150, cx + 126, cy + 210, arrow), 40) << "the next-page arrow";
}

}  // namespace
}  // namespace Game::testing
