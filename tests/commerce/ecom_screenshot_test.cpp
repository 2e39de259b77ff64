// The e-commerce tab of the business hub drawn by the software renderer with two product
// buildings: two offer entries with their goods, the four others under their mask, the warehouse
// and the live button in green, all between the hub's tabs and the bottom of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "commerce/ecom/market_des_controller.h"
#include "commerce/ecom/ui_market_des.h"
#include "commerce/ecom/ui_specialty_purchase.h"
#include "commerce/hub/ui_mano_view.h"
#include "framework/ui/ui_manager.h"
#include "tests/commerce/ecom_fixture.h"
#include "tests/commerce/ecom_panel_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using EComScreenshotTest = EComTest;

TEST_F(EComScreenshotTest, TheHubsECommerceTabWithTwoOffersAndFourMaskedEntries) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    const int heard = Model().liveReplies;
    Framework::UIManager::Instance().ShowUIForms<UIManoView>(ManoType::ecomBuild);
    ASSERT_TRUE(RunUntil([&] { return Model().liveReplies > heard; }, std::chrono::seconds(5)));
    StepSeconds(1);
    ASSERT_TRUE(EComController::Instance().GetActiveUieCom());
    // The tab opened from the hub brings the market description: read, then closed.
    auto* des = MarketDesController::Instance()._uiMarketDes.Get();
    ASSERT_NE(des, nullptr);
    des->CloseUIBase();
    StepSeconds(1);

    const test_support::Screenshot taken = screen.Shoot("ecom");
    const test_support::PngPicture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);

    // The panel's centre is the content area's, 50 below the screen's (under the tabs); the
    // entries sit 205 apart, rows at 180 and 0.
    const int cx = shot.W() / 2, cy = shot.H() / 2 + 50;
    auto at = [&](int x, int y) { return shot.At(cx + x, cy - y); };
    auto luma = [](engine::Color c) { return c.r * 3 + c.g * 6 + c.b; };
    // A corner of each entry: the two offers are plain cells, the masked ones are darker.
    const engine::Color offer = at(-205 - 75, 180 - 70);
    EXPECT_EQ(at(0 - 75, 180 - 70), offer);
    const int masked[4][2] = {{205, 180}, {-205, 0}, {0, 0}, {205, 0}};
    for (const auto& m : masked) EXPECT_LT(luma(at(m[0] - 75, m[1] - 70)), luma(offer)) << m[0] << "," << m[1];
    // The goods' icons differ from the plain cell at the icon's place.
    EXPECT_NE(at(-205, 206), offer);
    // An offer's price is written right of its coin, not over it.
    auto priceInk = [](engine::Color c) { return c.r > 150 && c.r < 215 && c.g < 120 && c.b < 50; };
    for (int x : {-205, 0}) {
        EXPECT_GT(shot.Count(cx + x - 40, cy - 120 - 14, cx + x + 60, cy - 120 + 14, priceInk), 20) << x;
        EXPECT_EQ(shot.Count(cx + x - 68, cy - 120 - 14, cx + x - 40, cy - 120 + 14, priceInk), 0) << x;
    }
    // The entries, and the header's buttons above them, stand evenly inside the frame's inner line.
    for (int y : {180, 382}) {
        const test_support::FrameMargins m = test_support::MarginsInside(shot, cy - y, cx - 316, cx + 315);
        EXPECT_TRUE(m.leftLine && m.rightLine) << "over the frame's inner line at " << y;
        EXPECT_GE(std::min(m.left, m.right), 12) << y << ": " << m.left << " / " << m.right;
        EXPECT_LE(std::abs(m.left - m.right), 3) << y << ": " << m.left << " / " << m.right;
    }
    // The green live button at the bottom, above the bottom menu's bar (140 high), which covered it.
    const engine::Color live = at(-100, -405);
    EXPECT_GT(live.g, live.r);
    EXPECT_GT(live.g, live.b);
    EXPECT_LT(cy + 405 + 35, shot.H() - 140);
}

using PurchaseScreenshotTest = EComPanelTest;

// The purchase slider halfway: its orange fill runs from the track's left end to the handle and
// never past the track.
TEST_F(PurchaseScreenshotTest, TheSliderFillStaysOnItsTrack) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    auto* panel = ShowPanel();
    SetGold("1W");
    Tap(panel->spcToggleList[0].SpecBtn);
    StepFrames(2);
    auto* window = EComController::Instance().uiSpecialtyPurchase.Get();
    ASSERT_NE(window, nullptr);
    auto* slider = window->purchaseSlider;
    slider->SetValue(slider->maxValue() / 2);
    StepFrames(2);
    const test_support::Screenshot taken = screen.Shoot("purchase");
    const test_support::PngPicture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    const auto [x0, y0, x1, y1] = test_support::BoxOf(slider->node());
    auto fill = [](engine::Color p) { return p.r == 0xF0 && p.g == 0xA0 && p.b == 0x30; };
    // Left of the track, right of it and above or below it: no fill.
    EXPECT_EQ(shot.Count(0, y0, x0 - 1, y1, fill) + shot.Count(x1 + 1, y0, 720, y1, fill), 0);
    EXPECT_EQ(shot.Count(0, 0, 720, y0 - 1, fill) + shot.Count(0, y1 + 1, 720, 1280, fill), 0);
    // On the track: the left half filled (the handle covers a little of it), the right end not.
    const int mid = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    EXPECT_GT(shot.Count(x0, y0, mid - 30, y1, fill), (mid - 30 - x0) * (y1 - y0) * 8 / 10);
    EXPECT_FALSE(fill(shot.At(x1 - 10, cy)));
}

// The market description fills its panel: the quotation's lines stand in the framed list between
// the title and the countdown row, and the list itself reaches down to that row, so no bare
// cream gap opens in the middle, with a two-line quotation or the calm day's one sentence.
TEST_F(EComScreenshotTest, TheMarketDescriptionFillsItsPanel) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    const std::string quoted =
        "1.<color=#FF8A00>新麦面</color>供不应求，售价<color=#E53935>上涨30%</color>\u3000\u3000\n\n"
        "2.<color=#FF8A00>红富士苹果</color>滞销，售价<color=#43A047>下跌20%</color>\u3000\u3000\n\n";
    for (const std::string& text : {quoted, std::string{}}) {
        SCOPED_TRACE(text.empty() ? "calm day" : "two quoted");
        UIMarketDes::Show(text);
        StepSeconds(1);
        auto* des = MarketDesController::Instance()._uiMarketDes.Get();
        ASSERT_NE(des, nullptr);
        const test_support::Screenshot taken = screen.Shoot(text.empty() ? "market_calm" : "market_quoted");
        const test_support::PngPicture& shot = taken.Picture();
        ASSERT_TRUE(shot.Loaded());
        // The panel is centred; its list spans 250 down to -160 of the centre, the countdown row
        // with the video button sits at -205.
        const int cx = shot.W() / 2, cy = shot.H() / 2;
        // The list's sand outline runs on its left side from under the title down to just above
        // the countdown row.
        auto sand = [](engine::Color c) { return c.r < 225 && c.g < 195 && c.b < 150 && c.r > c.b; };
        for (int y : {200, 45, -140})
            EXPECT_GT(shot.Count(cx - 290, cy - y, cx - 260, cy - y + 1, sand), 0) << "no list edge at " << y;
        // The text's dark lines are drawn round the list's middle, not at its top with the rest bare.
        auto ink = [](engine::Color c) { return c.r < 150 && c.g < 120 && c.b < 100; };
        int top = -1, bottom = -1;
        for (int y = cy - 250; y < cy + 160; ++y)
            if (shot.Count(cx - 260, y, cx + 260, y + 1, ink) > 0) {
                if (top < 0) top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0) << "no text in the list";
        EXPECT_NEAR((top + bottom) / 2, cy - 45, 50) << top << ".." << bottom;
        des->CloseUIBase();
        StepSeconds(1);
    }
}

}  // namespace
}  // namespace Game::testing
