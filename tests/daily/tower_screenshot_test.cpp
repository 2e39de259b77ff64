// The tower window and the friends list drawn by the software renderer: the own tower of one
// floor above its foot with the income raise, and the friends list with one neighbour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/node.h"
#include "tests/daily/tower_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

class TowerScreenshotTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        screen_.emplace(DataDir());
        ASSERT_TRUE(screen_->Ready());
        StartTower();
    }
    void TearDown() override {
        screen_.reset();
        TowerTest::TearDown();
    }
    static bool Near(engine::Color c, engine::Color want) {
        return std::abs(c.r - want.r) < 24 && std::abs(c.g - want.g) < 24 && std::abs(c.b - want.b) < 24;
    }

    std::optional<test_support::HeadlessScreen> screen_;
};

TEST_F(TowerScreenshotTest, TheOwnTowerWithOneFloor) {
    OpenTower();
    Tap(window()->buildTowerBtn);
    ASSERT_TRUE(RunUntil([] { return model().Tower == 1; }));
    StepSeconds(2);  // the income's fly effect has landed
    EXPECT_EQ(window()->txtCurEarningMsg->text, "3%");
    const test_support::Screenshot taken = screen_->Shoot("tower");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    // The floor's wall between its windows, the foot's wall beside its door, sky above the board.
    EXPECT_TRUE(Near(shot.At(360, 880), {0xE8, 0xA8, 0x7C, 255})) << "floor";
    EXPECT_TRUE(Near(shot.At(220, 960), {0xA0, 0x78, 0x4C, 255})) << "foot";
    const engine::Color sky = shot.At(100, 500);
    EXPECT_GT(sky.b, sky.r);
    // The board's floor count in dark text, the income raise in red in the top bar.
    auto dark = [](engine::Color c) { return c.r < 120 && c.g < 100 && c.b < 80; };
    EXPECT_GT(shot.Count(330, 635, 390, 670, dark), 20);
    auto red = [](engine::Color c) { return c.r > 180 && c.g < 110 && c.b < 100; };
    EXPECT_GT(shot.Count(440, 110, 520, 142, red), 20);
}

TEST_F(TowerScreenshotTest, TheFriendsListWithOneNeighbour) {
    OpenTower();
    OpenFriends();
    UIFriend* f = friendsWindow();
    Tap(f->applyFriendBtn);
    ASSERT_TRUE(RunUntil([&] { return Rows(f->applyContent).size() == 1; }));
    Tap(ButtonOf(Rows(f->applyContent)[0], "acceptedBtn"));
    ASSERT_TRUE(RunUntil([&] { return model().Friends().size() == 1; }));
    Tap(f->setFriendBtn);
    ASSERT_TRUE(RunUntil([&] { return Rows(f->content).size() == 1; }));
    StepFrames(2);
    const test_support::Screenshot taken = screen_->Shoot("friends");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    // One row: the friend's name in dark text, its red delete button; nothing under it.
    auto dark = [](engine::Color c) { return c.r < 120 && c.g < 100 && c.b < 80; };
    EXPECT_GT(shot.Count(170, 345, 230, 375, dark), 20);
    auto red = [](engine::Color c) { return c.r > 180 && c.g < 110 && c.b < 110; };
    EXPECT_GT(shot.Count(530, 360, 560, 395, red), 100);
    EXPECT_EQ(shot.Count(170, 500, 560, 540, dark), 0);
}

}  // namespace
}  // namespace Game::testing
