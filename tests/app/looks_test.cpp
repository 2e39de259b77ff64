// The real game as a player sees it, drawn by the software renderer and checked at known pixels.
#include <gtest/gtest.h>

#include "framework/ui/ui_manager.h"
#include "player/ui_top_info_view.h"
#include "talk/ui_talk_view.h"
#include "tests/app/started_game.h"
#include "tests/support/headless_screen.h"

namespace Game {
namespace {

using LooksTest = StartedGameTest;

// The first talk's village head stands on his card: nothing of the village (the plot sign
// behind him) shows beside him.
TEST_F(LooksTest, TheFirstTalksSpeakerStandsOnHisCard) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(StepUntil([] { return Framework::UIManager::Instance().IsShown("UITalkView"); }));
    StepUntil([] { return false; }, 60);
    auto* talk = Framework::UIManager::Instance().FindLoaded<UITalkView>();
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(talk->leftStage && talk->leftStage->ActiveInHierarchy());
    const test_support::Screenshot taken = screen.Shoot("first-talk");
    const auto& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    // Beside the figure, down to the talk box, the card's cream; no grass, wood or sign text.
    auto card = [](engine::Color c) { return c.r > 225 && c.g > 190 && c.b > 130 && c.r >= c.g && c.g >= c.b; };
    const int strip = (105 - 66) * (1000 - 720);
    EXPECT_GT(shot.Count(66, 720, 105, 1000, card), strip * 9 / 10);
    EXPECT_GT(shot.Count(235, 720, 272, 1000, card), strip * 9 / 10);
    // The card ends before the committee's title on the map, which stays whole.
    EXPECT_EQ(shot.Count(284, 780, 300, 820, card), 0);
}

// The burst where the story's unlock effect lands is sparkles that fade: once they are gone the
// goal bar and the map under it look as before (no pale square stays over them).
TEST_F(LooksTest, TheGoalUnlockBurstLeavesNothingBehind) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    auto& windows = Framework::UIManager::Instance();
    for (const char* over : {"UITalkView", "TutorialView"}) windows.CloseUIForms(over);
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    auto* bar = windows.FindLoaded<UITopInfoView>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->boom, nullptr);
    StepUntil([] { return false; }, 60);
    const test_support::Screenshot before = screen.Shoot("burst-before");
    bar->SetPlotsInfoUnlock([] {});
    StepUntil([] { return false; }, 150);
    ASSERT_TRUE(bar->boom->ActiveSelf());  // it has played
    const test_support::Screenshot after = screen.Shoot("burst-after");
    ASSERT_TRUE(before.Loaded() && after.Loaded());
    EXPECT_LT(test_support::ChangedIn(before, after, test_support::BoxOf(bar->boom)), 120);
}

}  // namespace
}  // namespace Game
