// The contest's rules and its run: ranks, caps and hits, rewards, championships, the fixed-step
// bars and the cheer guard, the end, a contest with fewer rivals than slots, and the combo.
#include <gtest/gtest.h>

#include <algorithm>

#include "competitions/beauty/beauty_ai.h"
#include "competitions/beauty/combo_controller.h"
#include "competitions/beauty/combo_view.h"
#include "competitions/beauty/ui_beauty_contest_view.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "framework/event_msg_type.h"
#include "framework/ui/ui_manager.h"
#include "player/reddot/red_dot_controller.h"
#include "supervisors/supervisor_controller.h"
#include "tests/competitions/beauty_fixture.h"

namespace Game::testing {
namespace {

using ContestTest = BeautyTest;

std::shared_ptr<Supervisor> Rival(int id, int popularity) {
    auto s = std::make_shared<Supervisor>();
    s->ID = id;
    s->popularity = popularity;
    return s;
}

// The model with these rivals and the player at `player`.
void Field(UIBeautyContestModel& m, int player, std::vector<int> rivals) {
    m.AIBeautyList.clear();
    m.AISliders.clear();
    m.AIPreSliders.clear();
    int id = 100;
    for (int p : rivals) {
        m.AIBeautyList.push_back(Rival(id++, p));
        m.AISliders.push_back(p);
        m.AIPreSliders.push_back(p);
    }
    m.player.popularity = player;
}

TEST_F(ContestTest, RanksTiesTheCapsAndHits) {
    auto& m = Model();
    struct Case {
        int player;
        std::vector<int> rivals;
        int rank;
    };
    for (const Case& c : {Case{100, {50, 60, 70}, 1}, Case{100, {100, 100, 100}, 1}, Case{100, {101, 100, 99}, 2},
                          Case{0, {1, 2, 3}, 4}}) {
        Field(m, c.player, c.rivals);
        EXPECT_EQ(m.GetRank(), c.rank) << c.player;
    }

    // The rivals stop at int(Max x 0.85), the player at Max.
    ASSERT_EQ(m.popularity.Max, 5000);
    EXPECT_EQ(m.GetAIPopularityMax(), 4250);
    Field(m, 4990, {4240});
    m.AddAIPop(m.AIBeautyList[0].get(), PopType::Present, 300);
    EXPECT_EQ(m.AIBeautyList[0]->popularity, 4250);
    EXPECT_EQ(m.AIPreSliders[0], 4250);
    m.AddPlayerPop(PopType::Present, 300);
    EXPECT_EQ(m.player.popularity, 5000);
    EXPECT_EQ(m.preSlider, 5000);

    // A hit of -50 takes what it can.
    Field(m, 0, {80, 20});
    EXPECT_EQ(m.MinusAIPopularity(m.AIBeautyList[0].get(), -50), 50);
    EXPECT_EQ(m.MinusAIPopularity(m.AIBeautyList[1].get(), -50), 20);
    EXPECT_EQ(m.AIBeautyList[0]->popularity, 30);
    EXPECT_EQ(m.AIBeautyList[1]->popularity, 0);
    EXPECT_EQ(m.AIPreSliders, (std::vector<int>{30, 0}));
}

TEST_F(ContestTest, RewardsByRankTheFirstEverRewardAndACollectedCollection) {
    auto& m = Model();
    auto ids = [&] {
        std::vector<int> v;
        for (const auto& r : m.RewardList) v.push_back(r.ItemID);
        return v;
    };
    // The first contest of the device pays 2001 x 7, even a win of stage 3.
    m.rank = 1;
    m.GetRewardListByRank(3);
    ASSERT_EQ(m.RewardList.size(), 1u);
    EXPECT_EQ(m.RewardList[0].ItemID, 2001);
    EXPECT_EQ(m.RewardList[0].ItemNumber, 7);

    engine::Prefs::SetInt("BCFirstTimeReward", 1);
    m.rank = 1;
    m.GetRewardListByRank(1);
    ASSERT_EQ(m.RewardList.size(), 3u);
    EXPECT_EQ(m.RewardList[0].ItemID, 1002);
    const std::vector<int> collection{2001, 2002, 2003, 2004};
    EXPECT_NE(std::find(collection.begin(), collection.end(), m.RewardList[1].ItemID), collection.end());
    m.rank = 4;
    m.GetRewardListByRank(1);
    EXPECT_EQ(m.RewardList.size(), 2u);

    // Every supervisor of the collection at her top level: no piece, "AllCollected", the rest stays.
    for (int id = 1; id <= 4; ++id) Spvsr(id).PieceNum = -1;
    toasts.clear();
    m.rank = 2;
    m.GetRewardListByRank(1);
    EXPECT_EQ(ids(), (std::vector<int>{1002, m.RewardList.back().ItemID}));
    EXPECT_EQ(m.RewardList.size(), 2u);
    EXPECT_NE(m.RewardList.back().ItemID / 1000, 2);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "本赛区的主管碎片已全部集齐");
}

TEST_F(ContestTest, ChampionshipsCountUpToTheLimitAndRaiseTheRedDotOnce) {
    auto& supervisors = SupervisorController::Instance();
    const int hidden = supervisors.GetHiddenMissionSpvsrID();
    const int needed = Contest().spvsrUnlockCfg->Int_Arg0;
    const std::string dot = supervisors.GetHiddenSpvsrDotPath();
    ASSERT_GT(needed, 1);
    ASSERT_FALSE(dot.empty());
    auto dotValue = [&] { return RedDotController::Instance().GetTreeNode(dot)->Value(); };
    const int before = dotValue();
    for (int i = 0; i < needed + 2; ++i) Contest().RecordChampionTime();
    EXPECT_EQ(engine::Prefs::GetInt(std::to_string(hidden) + "progress"), needed);
    EXPECT_EQ(engine::Prefs::GetInt(std::to_string(hidden)), 1);
    EXPECT_EQ(dotValue(), before + 1);
}

TEST_F(ContestTest, TheBarsClimbOnTheFixedStepACheerCountsOnceATenthAndAFullBarEndsTheContest) {
    // Frames of 0.05 s: the contest still steps at 30 Hz, five points a step.
    engine::Time::UseSteppedClock(0.05);
    Begin();
    ASSERT_TRUE(Contest().isGameStart);
    auto* view = Contest().beautyView.Get();
    ASSERT_NE(view, nullptr);
    auto& m = Model();
    const int start = m.slider;
    Tap(view->supportBtn);
    StepFrames(1);  // 0.05 s later: inside the cheer interval
    Tap(view->supportBtn);
    EXPECT_EQ(m.preSlider, start + m.cheerAddition);
    EXPECT_EQ(ComboController::Instance().strike, 1);
    StepFrames(1);  // 0.1 s after the first: still not past the guard
    Tap(view->supportBtn);
    EXPECT_EQ(m.preSlider, start + m.cheerAddition);
    EXPECT_EQ(m.slider, start + 15);  // 3 steps of 5 have climbed it
    StepFrames(1);
    Tap(view->supportBtn);
    EXPECT_EQ(m.preSlider, start + 2 * m.cheerAddition);

    // A rise climbs int(step x 150) = 5 a step.
    Contest().AddPresentPop(100, false, nullptr);
    const int from = m.slider;
    StepFrames(3);  // 0.15 s: 4 or 5 steps
    EXPECT_GE(m.slider - from, 20);
    EXPECT_LE(m.slider - from, 25);
    EXPECT_EQ((m.slider - from) % 5, 0);

    // The bar at the maximum ends the contest at once, well before its time.
    m.player.popularity = m.slider = m.preSlider = m.popularity.Max - 10;
    StepSeconds(1);
    EXPECT_TRUE(Contest().isGameStart);
    Contest().AddPresentPop(20, false, nullptr);
    StepFrames(2);
    EXPECT_FALSE(Contest().isGameStart);
    EXPECT_TRUE(Shown("UIBeautyResultView"));
    EXPECT_FALSE(Shown("UIBeautyContestView"));
    EXPECT_EQ(m.rank, 1);
}

TEST_F(ContestTest, WithTwoEligibleRivalsOnlyTheirSlotsActAndTheContestRunsToItsEnd) {
    // Only the player's beauty and two others in the roster.
    for (Supervisor* s : SupervisorController::Instance().GetAllSupervisors())
        if (s->ID > 3) s->Unlocked = false;
    Begin();
    auto& m = Model();
    ASSERT_EQ(m.AIBeautyList.size(), 2u);
    const auto slots = Contest().Slots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0]->HasRival());
    EXPECT_TRUE(slots[1]->HasRival());
    EXPECT_FALSE(slots[2]->HasRival());
    EXPECT_FALSE(slots[2]->node()->ActiveSelf());
    // Every slot acts every step; the empty one must change nothing.
    for (auto* s : slots) s->actionWeights = {{1, 1}, {0, 0}};
    StepSeconds(Model().GetContestTime(1) + 1);
    EXPECT_FALSE(Contest().isGameStart);
    EXPECT_TRUE(Shown("UIBeautyResultView"));
    EXPECT_EQ(m.AISliders.size(), 2u);
    EXPECT_GE(m.rank, 1);
    EXPECT_LE(m.rank, 3);
}

TEST_F(ContestTest, ARivalAtTheCapStopsAndAPausedContestHoldsTheRivals) {
    Begin();
    auto& m = Model();
    auto* ai = Contest().Slots()[0];
    ASSERT_TRUE(ai->HasRival());
    ai->actionWeights = {{1, 1}, {0, 0}};  // acts every step
    Contest().SetGamePause(true);
    const int held = ai->aiBeauty->popularity;
    StepSeconds(1);
    EXPECT_EQ(ai->aiBeauty->popularity, held);
    Contest().SetGamePause(false);
    StepSeconds(20);
    EXPECT_EQ(ai->aiBeauty->popularity, m.GetAIPopularityMax());
    EXPECT_FALSE(ai->needAction);
    // A hit lowers her; she does not act again this contest.
    m.MinusAIPopularity(ai->aiBeauty.get(), -100);
    StepSeconds(1);
    EXPECT_EQ(ai->aiBeauty->popularity, m.GetAIPopularityMax() - 100);
}

TEST_F(ContestTest, TheComboKeepsThroughTheIntervalBreaksAfterItAndAGunSpendsIt) {
    Begin();
    auto* view = Contest().beautyView.Get();
    auto* combo = ComboController::Instance().comboView.Get();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->guns.size(), 5u);
    auto& c = ComboController::Instance();
    const float interval = c.strikeInterval;
    ASSERT_FLOAT_EQ(interval, 1.0f);
    auto cheers = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Tap(view->supportBtn);
            StepFrames(4);  // 0.133 s: past the cheer guard
        }
    };
    cheers(4);
    ASSERT_EQ(c.strike, 4);
    StepFrames(26);  // 4 frames + 26 = exactly the interval since the last cheer
    EXPECT_EQ(c.strike, 4);
    cheers(1);
    EXPECT_EQ(c.strike, 5);
    EXPECT_TRUE(combo->guns[0]->IsInteractable());
    EXPECT_FALSE(combo->guns[1]->IsInteractable());
    StepFrames(28);  // more than the interval
    EXPECT_EQ(c.strike, 0);
    EXPECT_EQ(combo->comboCount->text, "0");
    for (auto* g : combo->guns) EXPECT_FALSE(g->IsInteractable());

    cheers(10);
    ASSERT_EQ(c.strike, 10);
    EXPECT_TRUE(combo->guns[0]->IsInteractable());
    EXPECT_TRUE(combo->guns[1]->IsInteractable());
    EXPECT_FALSE(combo->guns[2]->IsInteractable());
    Tap(combo->guns[1]);
    EXPECT_EQ(c.strike, 0);
    for (auto* g : combo->guns) EXPECT_FALSE(g->IsInteractable());
    EXPECT_EQ(engine::Prefs::GetInt("FristBeauty"), 1);
    StepSeconds(0.7);
    EXPECT_FALSE(combo->GunReady());
    StepSeconds(0.2);
    EXPECT_TRUE(combo->GunReady());

    // Aiming wraps over the rivals present; a shot takes the gun's power from the aimed one.
    const int rivals = static_cast<int>(Model().AIBeautyList.size());
    ASSERT_EQ(rivals, 3);
    combo->MoveCrosshair(false);
    EXPECT_EQ(combo->currentBeautyIndex, rivals - 1);
    combo->MoveCrosshair(true);
    EXPECT_EQ(combo->currentBeautyIndex, 0);
    auto& target = *Contest().Slots()[0]->aiBeauty;
    target.popularity = 500;
    const int player = Model().player.popularity;
    Tap(combo->fireBtn);
    Tap(combo->fireBtn);  // the same instant: one shot's popularity
    EXPECT_EQ(combo->shotsShown, 2);
    EXPECT_EQ(target.popularity, 400);
    EXPECT_EQ(Model().player.popularity, std::min(player + 100, Model().popularity.Max));

    // The gun aims while it is up, fires "shoot" and eases back, and is emptied when time is up.
    engine::Skeleton* gun = combo->skeletonGraphic;
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->GetCurrent(2));
    EXPECT_EQ(gun->GetCurrent(2)->animation(), "aim");
    EXPECT_TRUE(gun->GetCurrent(2)->loop);
    ASSERT_TRUE(gun->GetCurrent(1));
    EXPECT_EQ(gun->GetCurrent(1)->animation(), "shoot");
    ASSERT_EQ(gun->Pose().size(), 1u);  // the sight, kicked out by the shot
    EXPECT_GT(gun->Pose()[0].scale.x, 1.2f);
    StepSeconds(0.2);
    EXPECT_EQ(gun->GetCurrent(1)->animation(), engine::Skeleton::kEmptyAnimation);
    const float swayed = gun->Pose()[0].rotation;  // and swaying as it aims
    StepSeconds(0.25);
    EXPECT_GT(std::abs(gun->Pose()[0].rotation - swayed), 3.f);
    StepSeconds(c.fireCountDownTime);
    EXPECT_FALSE(combo->GunReady());
    ASSERT_TRUE(gun->GetCurrent(1));
    EXPECT_EQ(gun->GetCurrent(1)->animation(), engine::Skeleton::kEmptyAnimation);
    EXPECT_FLOAT_EQ(gun->GetCurrent(1)->duration(), 0.f);
}

TEST_F(ContestTest, TheMatchEndPutsTheBarsBackAndEveryGunOff) {
    Begin();
    auto* view = Contest().beautyView.Get();
    auto* combo = ComboController::Instance().comboView.Get();
    for (int i = 0; i < 5; ++i) {
        Tap(view->supportBtn);
        StepFrames(4);
    }
    Tap(combo->guns[0]);
    StepSeconds(0.5);  // the bars are swapping
    Contest().EndBeautyContest();
    EXPECT_TRUE(combo->bottomPanel->ActiveSelf());
    EXPECT_FALSE(combo->gunPanel->ActiveSelf());
    EXPECT_FALSE(combo->banner->ActiveSelf());
    EXPECT_EQ(combo->comboCount->text, "0");
    for (auto* g : combo->guns) EXPECT_FALSE(g->IsInteractable());
    EXPECT_EQ(combo->bottomPanel->rect().anchoredPosition.y, combo->callMoveStart.y);
    StepSeconds(2);  // nothing of the swap comes back
    EXPECT_TRUE(combo->bottomPanel->ActiveSelf());
    EXPECT_FALSE(combo->gunPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(view->_timeRemainedRatio, 1.0f);
}

// Figures placed again keep one template reference per figure; closing the window lets the
// figures' template and the stage's pictures go.
TEST_F(ContestTest, TheMatchWindowHoldsOneFigureRequestPerRootAndReleasesAllOnClose) {
    Begin();
    auto* view = Contest().beautyView.Get();
    ASSERT_NE(view, nullptr);
    const auto figures = [] {
        return engine::AssetManager::RefCount(UIBeautyContestView::kFigureTemplate, engine::AssetKind::Template);
    };
    const int held = figures();
    EXPECT_GT(held, 0);
    for (int i = 0; i < 3; ++i) view->OnPlayerDataChanged();
    EXPECT_EQ(figures(), held);
    Framework::UIManager::Instance().CloseUIForms(std::string(UIBeautyContestView::kUIName));
    StepFrames(2);
    EXPECT_EQ(figures(), 0);
    ASSERT_NE(view->BGImage, nullptr);
    EXPECT_TRUE(view->BGImage->sprite.Empty());
    for (auto* light : view->circleLight) EXPECT_TRUE(light->sprite.Empty());
}

}  // namespace
}  // namespace Game::testing
