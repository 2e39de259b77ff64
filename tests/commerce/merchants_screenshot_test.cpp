// The merchants page and the auction window mid-auction drawn by the software renderer with
// their Chinese texts; the pictures are read back and checked at known spots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "commerce/merchants/ui_auction_view.h"
#include "commerce/merchants/ui_merchants_view.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "tests/commerce/merchants_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

// Each channel may be off by at most 13, so an expected 0x4C (76) accepts 63 to 89. Alpha is not
// compared.
bool Near(engine::Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 14 && std::abs(c.g - g) < 14 && std::abs(c.b - b) < 14;
}
// Gives decimal channels for the failure message, while the spot tables hold hex: 0x4C reads as
// 76.
std::string Rgb(engine::Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

using MerchantsScreenshotTest = MerchantsTest;

// Takes two pictures in one run: first the page with one enterprise owned, then an auction started
// from the same state. Setup failures stop the test, while colour mismatches are gathered spot by
// spot.
TEST_F(MerchantsScreenshotTest, TheMerchantsPageAndTheAuctionMidwayInChinese) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    FoundMerchants(40002);
    // Owning one enterprise gives the page both kinds of slot that the table below checks, an
    // owned one and an empty one.
    Control().BiddingAddEnterprise(3, TokenNum("20W"));

    auto& ui = Framework::UIManager::Instance();
    ui.ShowUIPrefabs<UIMerchantsView>(HubContent(), {}, true);
    StepSeconds(1);
    // The screenshot stays in a named local because the picture is used by reference until the
    // last spot is checked.
    const test_support::Screenshot pageTaken = screen.Shoot("merchants", "VILLAGE_KEEP_MERCHANTS_SCREENSHOT");
    const Pixels& page = pageTaken.Picture();
    ASSERT_TRUE(page.Loaded());
    // The spots are absolute pixels, so another width would put them on other parts of the page.
    ASSERT_EQ(page.W(), 720);
    struct Spot {
        int x, y, r, g, b;
        const char* what;
    };
    const Spot pageSpots[] = {
        {20, 640, 0xF6, 0xE7, 0xC8, "the page's paper"},
        {300, 1075, 0x4C, 0xB6, 0x4F, "the green merchants button"},
        {80, 540, 0xAA, 0xD0, 0xF3, "the owned slot's blue supervisor button"},
        {530, 390, 0x61, 0x62, 0x66, "an empty slot's plus"},
    };
    // EXPECT keeps the loop going, so one run reports every spot that differs, with the colour
    // found there.
    for (const auto& s : pageSpots)
        EXPECT_TRUE(Near(page.At(s.x, s.y), s.r, s.g, s.b)) << s.what << " " << Rgb(page.At(s.x, s.y));
    // The page is hidden, not closed, to keep it out of the second picture.
    if (auto* view = Control().uiMerchantsView.Get()) view->node()->SetActive(false);

    Control().StartAuction(4);
    // No clip lengths are set here, so every voice line counts as 0 seconds, and the fixture's
    // fixed seed starts the random draws from the same point on each run.
    StepSeconds(9);  // past the opening, a computer bid or two
    const test_support::Screenshot auctionTaken = screen.Shoot("auction", "VILLAGE_KEEP_AUCTION_SCREENSHOT");
    const Pixels& auction = auctionTaken.Picture();
    ASSERT_TRUE(auction.Loaded());
    const Spot auctionSpots[] = {
        {360, 20, 0x79, 0x1F, 0x2B, "the hall's red wall"},
        {620, 1215, 0x4C, 0xB6, 0x4F, "the green bid button"},
        {100, 1215, 0xB1, 0xB1, 0xB1, "the grey give-up button"},
        {30, 700, 0xFA, 0xFA, 0xFA, "a bidder's speech bubble"},
        {20, 200, 0xA0, 0x2B, 0x3E, "the hall's curtain"},
        {150, 640, 0xC2, 0x89, 0x50, "the auction table's top"},
    };
    for (const auto& s : auctionSpots)
        EXPECT_TRUE(Near(auction.At(s.x, s.y), s.r, s.g, s.b)) << s.what << " " << Rgb(auction.At(s.x, s.y));
}

}  // namespace
}  // namespace Game::testing
