// The roster page and the detail window drawn by the software renderer with their Chinese texts;
// the pictures are read back and checked at known spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/ui/ui_event.h"
#include "framework/ui/ui_manager.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisors_install.h"
#include "supervisors/ui/ui_spvsr_character.h"
#include "supervisors/ui/ui_spvsr_detail_view.h"
#include "supervisors/ui/ui_supervisor_view.h"
#include "tests/supervisors/supervisor_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

class RosterScreenshotTest : public SupervisorTest {
protected:
    void SetUp() override {
        SupervisorTest::SetUp();
        InstallSupervisors();
        Framework::UIManager::Instance().Init();
        StepFrames(1);
    }
};

bool Near(engine::Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
}

TEST_F(RosterScreenshotTest, TheRosterPageAndTheDetailWindowInChinese) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    SupervisorController::Instance().AddPieceToSupervisor(2, 10 + 20);

    Framework::UIManager::Instance().ShowUIForms<UISupervisorView>();
    StepSeconds(1);
    const test_support::Screenshot rosterTaken = screen.Shoot("roster", "VILLAGE_KEEP_ROSTER_SCREENSHOT");
    const Pixels& roster = rosterTaken.Picture();
    ASSERT_TRUE(roster.Loaded());
    ASSERT_EQ(roster.W(), 720);
    auto rgb = [](engine::Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    struct Spot {
        int x, y, r, g, b;
        const char* what;
    };
    auto check = [&](const Pixels& shot, std::initializer_list<Spot> spots) {
        for (const Spot& s : spots)
            EXPECT_TRUE(Near(shot.At(s.x, s.y), s.r, s.g, s.b)) << s.what << ": " << rgb(shot.At(s.x, s.y));
    };
    // A supervisor not owned is a dimmed grey picture, not a black square.
    const engine::Color locked = roster.At(280, 530);
    EXPECT_TRUE(std::abs(locked.r - locked.g) < 16 && std::abs(locked.g - locked.b) < 16 && locked.r > 40)
        << rgb(locked);
    check(roster, {{60, 880, 0xF7, 0xE9, 0xCF, "the panel"},
                   {308, 846, 0xF0, 0xA0, 0x30, "the first page's dot is lit"},
                   {352, 846, 0xB1, 0x9B, 0x73, "the second page's dot is not"},
                   {468, 840, 0x2F, 0x7D, 0x4F, "the right arrow, beside the page dots"},
                   {252, 840, 0xF8, 0xEB, 0xD1, "no left arrow on the first page"},
                   {670, 500, 0xFC, 0xF4, 0xE3, "the next page is clipped by the list"},
                   // The framed pop-up: its brown border on both sides, the dimmed screen outside.
                   {684, 500, 0xB0, 0x7A, 0x45, "the panel's right border"},
                   {10, 600, 0, 0, 0, "the screen beside the panel"},
                   // The owned card's red point is a round dot: its box's corners show the card.
                   {191, 410, 0xE7, 0x46, 0x36, "the red point"},
                   {181, 400, 0xFD, 0xF7, 0xE9, "the red point's corner"}});
    // The owned card's level badge is a badge like the rank's: a white rim round a green face that
    // is lit at its top.
    check(roster, {{144, 450, 0xFF, 0xFF, 0xFF, "the level badge's rim"}});
    const engine::Color badgeTop = roster.At(171, 444), badgeFoot = roster.At(171, 458);
    EXPECT_TRUE(badgeFoot.g > badgeFoot.r + 60 && badgeFoot.g > badgeFoot.b + 60) << rgb(badgeFoot);
    EXPECT_GT(badgeTop.r + badgeTop.g + badgeTop.b, badgeFoot.r + badgeFoot.g + badgeFoot.b + 100)
        << rgb(badgeTop) << " over " << rgb(badgeFoot);
    // The four cards stand evenly inside the frame: its inner line shows beside the outer cards
    // with the same bare margin on both sides, and nothing (the arrows neither) reaches past it.
    const test_support::FrameMargins margins = test_support::MarginsInside(roster, 600, 51, 668);
    EXPECT_TRUE(margins.leftLine && margins.rightLine) << "a card over the frame's inner line";
    EXPECT_GE(std::min(margins.left, margins.right), 12) << margins.left << " / " << margins.right;
    EXPECT_LE(std::abs(margins.left - margins.right), 2) << margins.left << " / " << margins.right;
    EXPECT_EQ(roster.Count(670, 380, 720, 880, test_support::NotFrameOrScreen), 0) << "something past the frame";
    auto border = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    EXPECT_GT(roster.Count(20, 700, 45, 701, border), 0) << "the panel's left border";
    // Its buttons are drawn buttons, not flat boxes: the close button's red is lit at its top.
    const engine::Color closeTop = roster.At(630, 296), closeFoot = roster.At(630, 322);
    EXPECT_GT(closeTop.r + closeTop.g + closeTop.b, closeFoot.r + closeFoot.g + closeFoot.b + 60)
        << rgb(closeTop) << " over " << rgb(closeFoot);

    auto* view = Framework::UIManager::Instance().FindLoaded<UISupervisorView>();
    auto* card = view->GetUISpvsrCharacterByID(2);
    ASSERT_NE(card, nullptr);
    engine::PointerEventData e;
    card->selfbtn->OnPointerClick(e);
    StepSeconds(1);
    const test_support::Screenshot detailTaken = screen.Shoot("detail", "VILLAGE_KEEP_DETAIL_SCREENSHOT");
    const Pixels& detail = detailTaken.Picture();
    ASSERT_TRUE(detail.Loaded());
    check(detail, {{100, 1000, 0xF7, 0xE7, 0xCA, "the detail panel"},
                   {160, 960, 0xF2, 0xA0, 0x22, "the level-up button of an affordable level"},
                   {600, 258, 0xEB, 0x71, 0x61, "the back button"},
                   {56, 640, 0xB0, 0x7A, 0x45, "the detail panel's left border"},
                   {30, 640, 0, 0, 0, "the screen beside the detail panel"}});
    // The figure stands left of the work place in its pink dress, its legs below.
    auto pink = [](engine::Color c) { return c.r > 200 && c.g < 170 && c.b > 120 && c.r > c.g + 60; };
    auto skin = [](engine::Color c) { return c.r > 220 && c.g > 180 && c.b > 150 && c.b < 200; };
    EXPECT_GT(detail.Count(170, 400, 250, 480, pink), 1500);
    EXPECT_GT(detail.Count(180, 480, 240, 540, skin), 300);
    // The level column reads the supervisor's level and the two after it.
    auto* window = Framework::UIManager::Instance().FindLoaded<UISpvsrDetailView>();
    EXPECT_EQ(window->lvList->Child(0)->GetComponent<engine::Text>()->text, "1");
    EXPECT_EQ(window->additions->Child(1)->GetComponent<engine::Text>()->text, "10%");
}

}  // namespace
}  // namespace Game::testing
