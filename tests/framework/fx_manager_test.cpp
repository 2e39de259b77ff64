// Reward fly effects: flights with their sounds, the counter pulse from the first arrival to the
// last, the lottery ticket's shake, and pieces that go back to their pools.
#include "framework/media/fx_manager.h"

#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "engine/anim/tween.h"
#include "engine/ui/graphic.h"
#include "framework/ui/feature_hooks.h"
#include "tests/framework/widget_fixture.h"

namespace {

using namespace Framework;
using TolvaneConfig::RewardItem;

// Builds the widgets the effects fly to before fetching the manager, whose GoldPoint is expected
// to be the first child of the gold icon.
class FxManagerTest : public widget_test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        InitManager();
        MakeTopBar();
        fx = FXManager::Instance();
        // Drops what was recorded during the setup, so the tests see just the sounds of their own
        // effects.
        sounds.clear();
    }
    // Looks the pool up through ResEfx on each call instead of keeping it, because one test
    // replaces ResEfx.
    engine::NodePool* Pool(const char* name) { return fx->ResEfx->Pool(name); }
    FXManager* fx = nullptr;
};

// Watches both flights frame by frame and compares when pieces return to their pool with when the
// matching icon is being tweened.
TEST_F(FxManagerTest, GoldAndDiamondsFlyWithTheirSoundsAndEachCounterPulsesFromFirstToLastArrival) {
    EXPECT_EQ(fx->GoldPoint, goldIcon->Child(0));
    fx->ShowRewardEffect({RewardItem{1001, 500}, RewardItem{1002, 20}}, {0, -300});
    EXPECT_EQ(sounds, (std::vector<std::string>{"get_cash", "get_diamond"}));

    // Frame numbers of one currency's flight, with -1 for an event not seen yet. Landed is the
    // parked count of the previous frame.
    struct Track {
        engine::Node* icon;
        engine::NodePool* pool;
        int firstLanding = -1, pulseFrom = -1, pulseTo = -1, lastLanding = -1, landed = 0;
    };
    std::vector<Track> tracks{{goldIcon, Pool("gold")}, {diamondIcon, Pool("diamond")}};
    // 1500 units at 150 a second take 10 s, or 300 frames at 30 a second. The remaining 150 frames
    // leave room for pieces that start later.
    for (int frame = 1; frame <= 450; ++frame) {  // about 1500 units to fly at 150 a second
        StepFrames(1);
        for (auto& t : tracks) {
            // A piece that lands is parked in its pool, so a growing count marks a landing in this
            // frame.
            const int parked = t.pool->ParkedCount();
            if (parked > t.landed && t.firstLanding < 0) t.firstLanding = frame;
            if (parked > t.landed) t.lastLanding = frame;
            t.landed = parked;
            const bool pulsing = engine::Tweens::IsTweening(t.icon);
            if (pulsing && t.pulseFrom < 0) t.pulseFrom = frame;
            if (!pulsing && t.pulseFrom >= 0 && t.pulseTo < 0) t.pulseTo = frame;
        }
    }
    for (auto& t : tracks) {
        SCOPED_TRACE(t.icon->name());
        EXPECT_GT(t.landed, 0);
        EXPECT_EQ(t.pool->SpawnedCount(), 0);  // every piece is back in its pool
        EXPECT_EQ(t.pulseFrom, t.firstLanding);
        EXPECT_EQ(t.pulseTo, t.lastLanding);
        // Strictly greater, so pieces must land in at least two different frames. With a single
        // landing the pulse checks above would prove little.
        EXPECT_GT(t.lastLanding, t.firstLanding);
        EXPECT_EQ(t.icon->rect().localScale, (engine::Vec2{1, 1}));
    }

    // A second flight reuses the parked pieces: no new copy is made.
    const int children = fx->ResEfx->node()->ChildCount();
    fx->DoFlyGold({0, -300});
    StepSeconds(15);
    EXPECT_EQ(fx->ResEfx->node()->ChildCount(), children);
    EXPECT_EQ(Pool("gold")->SpawnedCount(), 0);
}

// Times a flight of ten pieces through its callback, which reports state 0 first and state 1 at
// the end.
TEST_F(FxManagerTest, PiecesOfOneFlightSpawnOverASecondAndTheFlightEndsWithTheLast) {
    std::vector<std::pair<int, int>> reports;  // (state, frame)
    int frame = 0;
    // The callback reads frame by reference, so a report carries the number of the frame being
    // stepped, or 0 if it comes from within Play.
    fx->ResEfx->Play(
        {0, -300}, {0, 450}, "gold", [&](int state, engine::Node*) { reports.emplace_back(state, frame); }, goldIcon,
        10, false);
    std::vector<int> spawnFrames;
    // Pieces already out when Play returns are booked under frame 0.
    int spawned = Pool("gold")->SpawnedCount();
    spawnFrames.assign(spawned, 0);
    // The limit of 200 frames makes a flight that does not end fail at the size check below
    // instead of hanging.
    for (frame = 1; frame <= 200 && reports.size() < 2; ++frame) {
        StepFrames(1);
        // A landing moves a piece from spawned to parked, so the sum grows with new pieces and
        // does not drop when one arrives.
        const int now = Pool("gold")->SpawnedCount() + Pool("gold")->ParkedCount();
        for (; spawned < now; ++spawned) spawnFrames.push_back(frame);
    }
    ASSERT_EQ(spawnFrames.size(), 10u);
    // Ten pieces have nine gaps, and 9 times 3 frames is 27, which lies within the bounds of 26
    // and 31.
    EXPECT_GE(spawnFrames.back(), 26);  // about 0.1 s (3 frames) apart, over a second
    EXPECT_LE(spawnFrames.back(), 31);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, 0);
    EXPECT_EQ(reports[1].first, 1);
    // 750 units at 600 a second: the last piece lands 1.25 s after it left.
    EXPECT_NEAR((reports[1].second - spawnFrames.back()) / 30.0, 1.25, 0.1);
}

// A ticket differs from currency: one piece, no sound, and a shake of the button once the piece
// has landed.
TEST_F(FxManagerTest, ALotteryTicketFliesOnePieceThenTheLuckDrawButtonShakes) {
    const int ticket = 8001;  // the lucky-draw row's Arg1
    fx->ShowEffect(ticket, {0, 0});
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(Pool("raffle")->SpawnedCount(), 1);
    int frames = 0;
    while (Pool("raffle")->SpawnedCount() > 0 && frames < 100) StepFrames(1), ++frames;
    EXPECT_NEAR(frames / 30.0, 1.2, 0.05);
    EXPECT_TRUE(engine::Tweens::IsTweening(luckDrawBtn));
    // To 1.1 in 0.15 s, to 0.8 in 0.3 s, back to 1 in 0.15 s.
    float most = 1, least = 1;
    // 20 frames are about 0.67 s, just past the 0.6 s of the whole shake. Scales are sampled once
    // a frame, hence the tolerance on both extremes.
    for (int i = 0; i < 20; ++i) {
        StepFrames(1);
        most = std::max(most, luckDrawBtn->rect().localScale.x);
        least = std::min(least, luckDrawBtn->rect().localScale.x);
    }
    EXPECT_NEAR(most, 1.1f, 0.01f);
    EXPECT_NEAR(least, 0.8f, 0.01f);
    EXPECT_FLOAT_EQ(luckDrawBtn->rect().localScale.x, 1.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(luckDrawBtn));
    EXPECT_EQ(fx->_resIcon, nullptr);
}

// Item 9101 is not the gold item itself but still flies gold. The single sound shows that item
// 2001 started nothing.
TEST_F(FxManagerTest, AnIncomeItemFliesTheCurrencyOfItsMapIdAndOthersFlyNothing) {
    fx->ShowRewardEffect({RewardItem{9101, 1}, RewardItem{2001, 1}}, {0, 0});  // gold income, then a plain item
    EXPECT_EQ(sounds, std::vector<std::string>{"get_cash"});
    EXPECT_GT(Pool("gold")->SpawnedCount(), 0);
    EXPECT_EQ(Pool("diamond")->SpawnedCount(), 0);
}

TEST_F(FxManagerTest, AMissingEffectTemplateIsLoggedAndFlightsDoNothing) {
    auto& rows = TolvaneConfig::ConfigHelper::tableConfig()->FXEffectConfig;
    for (auto& r : rows)
        if (r.FX_Type == TolvaneConfig::FXType::FlyGold) r.FX_Path = "Assets/GameAssets/Prefab/FX/Gone.json";
    // Cleared first so that the effects are set up again from the changed rows.
    fx->ResEfx = nullptr;
    fx->ResEffectInit();
    EXPECT_TRUE(Logged(engine::LogType::Error, "飞金币特效加载为空!!  path:Assets/GameAssets/Prefab/FX/Gone.json"));
    fx->DoFlyGold({0, 0});
    StepFrames(3);
    // The sound does not depend on the template: it plays although there is no piece to fly.
    EXPECT_EQ(sounds, std::vector<std::string>{"get_cash"});
}

// Covers the pieces that depend on hooks or on a fixed lifetime.
TEST_F(FxManagerTest, GiftsStayUnlessThePresentWindowIsOpenAndOtherPiecesComeBack) {
    bool presentOpen = false;
    int towerShakes = 0;
    auto& hooks = FeatureHooks::Get();
    // The hooks refer to locals of this test. Changing presentOpen later therefore changes the
    // answer without setting the hook again.
    hooks.presentViewActive = [&] { return presentOpen; };
    hooks.buildTowerShake = [&] { ++towerShakes; };
    std::vector<int> cells;
    hooks.itemSetReward = [&](engine::Node*, const RewardItem& r) { cells.push_back(r.ItemID); };

    fx->DoFlyGift({0, 0}, RewardItem{1002, 5});
    EXPECT_EQ(cells, std::vector<int>{1002});
    EXPECT_GT(fx->giftTime, 0.9f);  // one of the gift's animations: 1, 1.2 or 1.5 s
    presentOpen = true;
    fx->DoFlyGift({0, 0}, RewardItem{1001, 5});
    // Longer than the longest gift animation of 1.5 s, so both gifts have finished whichever one
    // was picked.
    StepSeconds(1.6);
    EXPECT_EQ(Pool("gift")->SpawnedCount(), 1);  // the first one, given while the window was closed

    fx->DoFlyMouth({10, 10});
    // Still out after 1.9 s and back after 2.1 s, which puts the lifetime at about 2 s.
    StepSeconds(1.9);
    EXPECT_EQ(Pool("mouth")->SpawnedCount(), 1);
    StepSeconds(0.2);
    EXPECT_EQ(Pool("mouth")->SpawnedCount(), 0);

    fx->DoFlyBuildTowerEffect({0, 0}, luckDrawBtn);
    StepSeconds(2);
    EXPECT_EQ(Pool("BuildTowerEffect")->SpawnedCount(), 0);
    EXPECT_EQ(towerShakes, 1);

    engine::Node* from = engine::Node::Create("from", luckDrawBtn);
    engine::Node* to = engine::Node::Create("to", luckDrawBtn);
    to->rect().anchoredPosition = {100, 50};
    fx->DoFlySpecialty(from, luckDrawBtn, to, "茶叶", 3, nullptr);
    // The card was added to the button after from and to, so it is the last child.
    engine::Node* card = luckDrawBtn->Child(luckDrawBtn->ChildCount() - 1);
    EXPECT_EQ(card->Child(1)->GetComponent<engine::Text>()->text, "茶叶");
    EXPECT_EQ(card->Child(2)->GetComponent<engine::Text>()->text, "LV3");
    StepSeconds(1.4);
    EXPECT_EQ(card->rect().anchoredPosition, (engine::Vec2{0, 0}));  // it waits 1.5 s, then slides
    StepSeconds(1.5);
    EXPECT_EQ(Pool("Specialty")->SpawnedCount(), 0);
}

}  // namespace
