// The PVE map and the GDP duel drawn by the software renderer, checked at known spots: the first
// chapter's map with its points and the current point's flag, then a duel halfway through the
// count-down with both fighters and the bars filling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "competitions/pve/ui_pve_view.h"
#include "player/ui_services.h"
#include "tests/competitions/challenge_screen_fixture.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

class PVEScreenshotTest : public ChallengeScreenTest {
protected:
    // Screen pixel of a canvas position (the canvas is 720 x 1280 with its origin in the middle).
    static int X(float x) { return static_cast<int>(360 + x); }
    static int Y(float y) { return static_cast<int>(640 - y); }

    // The first chapter's map as a player with 9000 GDP opens it.
    UIPVEView* OpenMap() {
        SetGdp(TokenNum(9000));
        UIPVEController::Instance().Init();  // the game's own chapters
        ui().ShowUIForms<UIPVEView>();
        StepSeconds(1);
        return UIPVEController::Instance().view.Get();
    }
};

TEST_F(PVEScreenshotTest, TheFirstChaptersMapWithItsPointsAndTheCurrentFlag) {
    UIPVEView* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->pointList.size(), 8u);
    const test_support::Screenshot taken = screen->Shoot("pve-map");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    auto golden = [](engine::Color c) { return c.r > 200 && c.g > 120 && c.g < 235 && c.b < 120; };
    auto red = [](engine::Color c) { return c.r > 180 && c.g < 90 && c.b < 90; };
    auto white = [](engine::Color c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    // The current point is a bright golden disc where its row places it; the locked ones are
    // dimmed discs at theirs.
    for (int i = 0; i < 3; ++i) {
        const auto& pos = map->pointList[i]->define->Position;
        const int x = X(pos.x), y = Y(pos.y);
        const int bright = shot.Count(x - 50, y - 50, x + 50, y + 50, golden);
        if (i == 0)
            EXPECT_GT(bright, 2000);
        else
            EXPECT_LT(bright, 400) << "point " << i;
        auto dimDisc = [](engine::Color c) { return c.r > 120 && c.r < 200 && c.g > 110 && c.b < 110; };
        if (i > 0) {
            EXPECT_GT(shot.Count(x - 50, y - 50, x + 50, y + 50, dimDisc), 2000) << "point " << i;
        }
    }
    // The current (first) point carries the red flag above it; the second does not.
    const auto& first = map->pointList[0]->define->Position;
    EXPECT_GT(shot.Count(X(first.x) - 40, Y(first.y) - 150, X(first.x) + 40, Y(first.y) - 70, red), 150);
    const auto& second = map->pointList[1]->define->Position;
    EXPECT_LT(shot.Count(X(second.x) - 40, Y(second.y) - 150, X(second.x) + 40, Y(second.y) - 70, red), 20);
    // The chapter's title in white on the red ribbon at the top.
    EXPECT_GT(shot.Count(200, 45, 520, 115, red), 3000);
    EXPECT_GT(shot.Count(260, 55, 460, 105, white), 150);
    // The map picture, not the page's flat colour, fills the background.
    const engine::Color flat{0x5E, 0xA8, 0x45, 0xFF};
    int differing = 0;
    for (int y = 150; y < 400; y += 10)
        for (int x = 20; x < 700; x += 10) differing += shot.At(x, y) != flat;
    EXPECT_GT(differing, 1000);
}

// "第N关" is written in the lower half of each point's disc, clear of the crossed swords drawn in
// its upper half: the pixels the labels change (a shot with them against one without) all lie
// outside the swords.
TEST_F(PVEScreenshotTest, ThePointsNumbersStandClearOfTheirSwords) {
    UIPVEView* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const test_support::Screenshot with = screen->Shoot("pve-points");
    for (auto& point : map->pointList) point->pointIndex->node()->SetActive(false);
    const test_support::Screenshot without = screen->Shoot("pve-points-bare");
    ASSERT_TRUE(with.Loaded() && without.Loaded());
    auto changed = [&](int x0, int y0, int x1, int y1) {
        return test_support::ChangedIn(with, without, {x0, y0, x1, y1});
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& pos = map->pointList[i]->define->Position;
        const int x = X(pos.x), y = Y(pos.y);
        // The point's picture is 150 across; its swords fill 0.3-0.7 across and 0.12-0.48 down.
        EXPECT_EQ(changed(x - 30, y - 57, x + 30, y - 3), 0);
        EXPECT_GT(changed(x - 66, y - 66, x + 66, y + 66), 30);
    }
}

// Each point's reward card stands beside its point on the screen (a point near the right edge
// shows it on its left), clear of every other point's disc and of every name written under one.
TEST_F(PVEScreenshotTest, TheRewardCardsStayOnTheScreenAndOffTheNames) {
    UIPVEView* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->pointList.size(), 8u);
    struct Box {
        float x0, y0, x1, y1;
        bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    auto boxOf = [](const engine::Node* n) {
        const auto c = n->rect().GetWorldCorners();
        return Box{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    // A name's box is as wide as its text, round the middle of its line.
    auto nameOf = [&](const UIPVEPoint& p) {
        Box b = boxOf(p.nameTxt->node());
        const float mid = (b.x0 + b.x1) / 2, half = p.nameTxt->PreferredWidth() / 2;
        return Box{mid - half, b.y0, mid + half, b.y1};
    };
    const test_support::Screenshot taken = screen->Shoot("pve-cards");
    ASSERT_TRUE(taken.Loaded());
    for (auto& a : map->pointList) {
        SCOPED_TRACE(a->define->PointName);
        const Box card = boxOf(a->rewardsPanel);
        EXPECT_GE(card.x0, 10);
        EXPECT_LE(card.x1, 710);
        for (auto& b : map->pointList) {
            if (b.Get() == a.Get()) continue;
            EXPECT_FALSE(card.Meets(nameOf(*b))) << "over " << b->define->Name;
            const Box point = boxOf(b->node());  // its disc fills 0.06-0.94 of it
            const Box disc{point.x0 + 9, point.y0 + 9, point.x1 - 9, point.y1 - 9};
            EXPECT_FALSE(card.Meets(disc)) << "over " << b->define->PointName;
        }
    }
    // The third point, 200 right of the middle, shows its card's white on its left, none on its right.
    const auto& third = map->pointList[2]->define->Position;
    auto cell = [](engine::Color c) { return c.r > 225 && c.g > 225 && c.b > 215; };
    const Pixels& shot = taken.Picture();
    EXPECT_GT(shot.Count(X(third.x) - 160, Y(third.y) - 40, X(third.x) - 80, Y(third.y) + 50, cell), 600);
    EXPECT_LT(shot.Count(X(third.x) + 80, Y(third.y) - 40, X(third.x) + 160, Y(third.y) + 50, cell), 100);
}

// The first stage's opponent speaks in its talk as its card shows it: the talk's figure and the
// card's head are drawn in the same colours (the chapter's red tile), not another villager's.
TEST_F(PVEScreenshotTest, TheFirstStagesSpeakerIsTheOneOnItsCard) {
    UIPVEView* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // The committee has the first stage's rank.
    UIServices::Current().IsPlotTarget = [](int typeID, int level) { return typeID == 20000 && level <= 1; };
    map->pointList[0]->OnClick();
    StepFrames(2);
    ASSERT_TRUE(map->PVEInfoPanel.root->ActiveSelf());
    // A village not named yet: our side is called by the office, not left blank.
    EXPECT_EQ(map->PVEInfoPanel.selfName->text, "村长");
    auto cardRed = [](engine::Color c) { return c.r > 200 && c.g > 60 && c.g < 170 && c.b < 150 && c.r > c.g + 60; };
    auto farmGreen = [](engine::Color c) { return c.g > 150 && c.r < 200 && c.g > c.r + 30 && c.g > c.b + 60; };
    {
        const test_support::Screenshot taken = screen->Shoot("pve-card");
        const Pixels& shot = taken.Picture();
        ASSERT_TRUE(shot.Loaded());
        const test_support::PixelBox card = test_support::BoxOf(map->PVEInfoPanel.root);
        EXPECT_GT(shot.Count(card.x0, card.y0, card.x1, card.y1, cardRed), 1500) << "the card's red head tile";
    }
    Click(map->PVEInfoPanel.plotBtn);
    StepFrames(2);
    ASSERT_TRUE(TalkShown());
    StepSeconds(1);
    const test_support::Screenshot taken = screen->Shoot("pve-talk");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    // The opponent speaks first, on the right: its portrait is the red tile, with no green of the
    // neighbour's farmer tile.
    EXPECT_GT(shot.Count(X(70), Y(-80), X(310), Y(-420), cardRed), 8000);
    EXPECT_LT(shot.Count(X(70), Y(-80), X(310), Y(-420), farmGreen), 500);
}

TEST_F(PVEScreenshotTest, ADuelHalfwayThroughItsCountDown) {
    UIPKModel::PKData data;
    data.selfGDP = TokenNum(std::string_view("3W"));
    data.limitGDP = TokenNum(std::string_view("2W"));
    data.spinePath = "Assets/GameAssets/Spine/PVE/npc_1.json";
    data.gender = true;
    OpenDuel(data, PKMode::PVE);
    StepSeconds(UIPKContorller::kReadySeconds + UIPKContorller::kCountSeconds * 0.5);
    const test_support::Screenshot taken = screen->Shoot("pk-duel");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    const engine::Color backdrop = shot.At(360, 900);
    auto figure = [&](engine::Color c) { return c != backdrop; };
    auto green = [](engine::Color c) { return c.g > 170 && c.r < 140 && c.b < 150; };
    auto red = [](engine::Color c) { return c.r > 200 && c.g < 130 && c.b < 120; };
    // Both fighters stand on their sides.
    EXPECT_GT(shot.Count(X(-280), Y(180), X(-80), Y(-100), figure), 15000);
    EXPECT_GT(shot.Count(X(80), Y(180), X(280), Y(-100), figure), 15000);
    // The player's bar is filling in green from the left, the opponent's stands in red.
    EXPECT_GT(shot.Count(X(-310), Y(-195), X(-200), Y(-225), green), 300);
    EXPECT_GT(shot.Count(X(50), Y(-195), X(150), Y(-225), red), 300);
    // Sparks fly up from the pool while the bars fill.
    auto spark = [](engine::Color c) { return c.r > 220 && c.g > 170 && c.b < 120; };
    EXPECT_GT(shot.Count(X(-160), Y(-240), X(180), Y(-310), spark), 60);
    EXPECT_LT(DuelView()->selfSlider->fillAmount(), 0.9f);
    EXPECT_GT(DuelView()->selfSlider->fillAmount(), 0.1f);
}

// The rows between a side's name and its fighter's head: the name's lowest pixel row and the head's
// highest, each found as what changes on the screen when only that is hidden.
int RowsBetweenNameAndHead(test_support::HeadlessScreen& screen, engine::Node* name, engine::Node* figure, int x0,
                           int x1) {
    const test_support::Screenshot all = screen.Shoot("pk-all");
    name->SetActive(false);
    const test_support::Screenshot noName = screen.Shoot("pk-no-name");
    figure->SetActive(false);
    const test_support::Screenshot neither = screen.Shoot("pk-neither");
    name->SetActive(true);
    figure->SetActive(true);
    auto differ = [](engine::Color p, engine::Color q) {
        return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
    };
    int nameBottom = -1, headTop = 1280;
    for (int y = 0; y < 1280; ++y)
        for (int x = x0; x < x1; ++x) {
            if (differ(all.Picture().At(x, y), noName.Picture().At(x, y))) nameBottom = std::max(nameBottom, y);
            if (differ(noName.Picture().At(x, y), neither.Picture().At(x, y))) headTop = std::min(headTop, y);
        }
    EXPECT_GE(nameBottom, 0) << "the name shows";
    EXPECT_LT(headTop, 1280) << "the fighter shows";
    return headTop - nameBottom - 1;
}

// The names stand clear above the fighters' heads, as they idle and at the top of the winner's jump.
TEST_F(PVEScreenshotTest, TheNamesStandClearOfTheFightersHeads) {
    UIPKModel::PKData data;
    data.selfGDP = TokenNum(std::string_view("3W"));
    data.limitGDP = TokenNum(std::string_view("2W"));
    data.spinePath = "Assets/GameAssets/Spine/PVE/npc_1.json";
    data.gender = true;
    OpenDuel(data, PKMode::PVE);
    StepSeconds(UIPKContorller::kReadySeconds);
    UIPKView* view = DuelView();
    ASSERT_NE(view, nullptr);
    engine::Node* selfName = view->node()->Find("selfName");
    engine::Node* otherName = view->node()->Find("otherName");
    ASSERT_TRUE(selfName && otherName && view->playerObj && view->OtherFigure());
    EXPECT_GE(RowsBetweenNameAndHead(*screen, selfName, view->playerObj, X(-300), X(-60)), 10);
    EXPECT_GE(RowsBetweenNameAndHead(*screen, otherName, view->OtherFigure(), X(60), X(300)), 10);
    // Both jump for joy: the hip's highest point comes halfway through the jump.
    for (engine::Skeleton* figure : {view->SelfSkeleton(), view->OtherSkeleton()}) {
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(figure->SetAnimation(0, "win", true));
    }
    StepSeconds(0.5);
    for (engine::Skeleton* figure : {view->SelfSkeleton(), view->OtherSkeleton()}) figure->timeScale = 0;
    EXPECT_GE(RowsBetweenNameAndHead(*screen, selfName, view->playerObj, X(-300), X(-60)), 10);
    EXPECT_GE(RowsBetweenNameAndHead(*screen, otherName, view->OtherFigure(), X(60), X(300)), 10);
}

}  // namespace
}  // namespace Game::testing
