// The PVE map: the first run's current point, a won point reported once and the progress moved
// on (to done after the last row), a lost one changing nothing, the red dot with the dispatch
// bonus, the guided chapter's first duel without skip, and the pooled points of a rebuild.
#include <gtest/gtest.h>

#include <set>

#include "competitions/pve/ui_pve_view.h"
#include "config/config_helper.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "player/reddot/red_dot_controller.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"
#include "tests/competitions/challenge_fixture.h"
#include "tests/support/charms.h"

namespace Game::testing {
namespace {

class PVETest : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        UIServices::Current().IsPlotTarget = [this](int typeID, int level) {
            return typeID == 20000 && level <= committee;
        };
    }
    void StartPVE() { UIPVEController::Instance().Init(); }
    int committee = 5;
    UIPVEView* OpenMap() {
        ui().ShowUIForms<UIPVEView>();
        StepSeconds(1);
        return UIPVEController::Instance().view.Get();
    }
    // The current point's panel, its challenge, the talk and the duel; the form that follows.
    void Fight(UIPVEView* map) {
        ASSERT_LT(map->_curIndex, static_cast<int>(map->pointList.size()));
        map->pointList[map->_curIndex]->OnClick();
        ASSERT_TRUE(map->PVEInfoPanel.root->ActiveSelf());
        Click(map->PVEInfoPanel.plotBtn);
        StepFrames(2);
        ReadTalk();
        ASSERT_TRUE(DuelShown());
        Click(DuelView()->skipBtn);
        StepSeconds(1);
        ASSERT_TRUE(RewardsShown());
    }
    static void PinUnlock(const char* amount) {
        const auto* row =
            TolvaneConfig::ConfigHelper::tableConfig()->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::UnlockPVE);
        const_cast<TolvaneConfig::GeneralDefine*>(row)->String_Arg0 = amount;
    }
};

TEST_F(PVETest, TheFirstRunTakesTheFirstRowAndSavesIt) {
    UsePoints({Point(1, 101, 1, "100"), Point(1, 102, 2, "200")}, {1});
    StartPVE();
    EXPECT_EQ(UIPVEController::Instance().GetCurPointID(), 101);
    EXPECT_EQ(PVE().pveData.spvsrID, -1);
    EXPECT_EQ(PVE().CurConfigs().size(), 2u);
    PVE().SaveData();
    auto saved = Framework::DataStore::Read<PVEData>(Framework::DS_Identifier::PVE);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurPointID, 101);
    // A saved point that no row has leaves no current row and no points.
    saved->CurPointID = 999;
    Framework::DataStore::Write(Framework::DS_Identifier::PVE, *saved);
    StartPVE();
    EXPECT_EQ(PVE().GetCurConfig(), nullptr);
    EXPECT_EQ(OpenMap()->pointList.size(), 0u);
}

TEST_F(PVETest, AWinReportsOnceAndMovesOnTheLastRowEndsTheChainAndALossChangesNothing) {
    UsePoints({Point(1, 101, 1, "100"), Point(1, 102, 2, "200")}, {1});
    StartPVE();
    UIPVEView* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->pointList.size(), 2u);
    EXPECT_TRUE(map->pointList[0]->avater->ActiveSelf());
    EXPECT_FALSE(map->pointList[1]->button->interactable());  // locked
    // A committee below the point's level: only the toast.
    committee = 0;
    map->pointList[0]->define = &TolvaneConfig::ConfigHelper::tableConfig()->PVE[0];
    const_cast<TolvaneConfig::PVEDefine&>(TolvaneConfig::ConfigHelper::tableConfig()->PVE[0]).unlocklimt = 1;
    map->pointList[0]->OnClick();
    EXPECT_FALSE(map->PVEInfoPanel.root->ActiveSelf());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "请先升级村委会");
    committee = 5;

    // Lost: nothing reported, nothing moved.
    SetGdp(TokenNum(99));
    Fight(map);
    Click(Rewards()->buttons.sureBtn);
    StepSeconds(1);
    EXPECT_TRUE(tasks.empty());
    EXPECT_EQ(test_support::CharmProgress(6), 0);
    EXPECT_EQ(PVE().pveData.CurPointID, 101);
    EXPECT_EQ(PVE().pveData.BackPointID, 0);
    EXPECT_FALSE(TalkShown());

    // Won at the target: the grant reports the task and charm 6 once, the progress moves before
    // the closing talk, and the talk's end marks the point passed and the next one current.
    SetGdp(TokenNum(100));
    const int diamonds = Diamonds();
    Fight(map);
    EXPECT_EQ(PVE().pveData.CurPointID, 101);  // not before the reward is taken
    Click(Rewards()->buttons.sureBtn);         // a row without the doubled grant: "领取"
    StepFrames(2);
    EXPECT_EQ(Diamonds(), diamonds + 10);
    EXPECT_EQ(tasks, std::vector<int>{9});
    EXPECT_EQ(test_support::CharmProgress(6), 1);
    EXPECT_EQ(PVE().pveData.CurPointID, 102);
    EXPECT_EQ(PVE().pveData.BackPointID, 101);
    EXPECT_TRUE(UIPVEController::Instance().IsPointPassed(101));
    ASSERT_TRUE(TalkShown());
    ReadTalk();
    EXPECT_TRUE(map->pointList[0]->Mask->ActiveSelf());
    EXPECT_TRUE(map->pointList[1]->avater->ActiveSelf());

    // The last row: done, with the last point as the one won and still current.
    SetGdp(TokenNum(200));
    Fight(map);
    Click(Rewards()->buttons.sureBtn);
    StepFrames(2);
    ReadTalk();
    EXPECT_TRUE(PVE().pveData.isDone);
    EXPECT_EQ(PVE().pveData.CurPointID, 102);
    EXPECT_EQ(PVE().pveData.BackPointID, 102);
    EXPECT_EQ(PVE().pveData.BackOrder, 2);
    EXPECT_TRUE(UIPVEController::Instance().IsPointPassed(102));
    EXPECT_EQ(tasks.size(), 2u);
    // Every point shows as passed, and none opens.
    for (auto& p : map->pointList) {
        EXPECT_TRUE(p->Mask->ActiveSelf());
        p->OnClick();
    }
    EXPECT_FALSE(map->PVEInfoPanel.root->ActiveSelf());
}

TEST_F(PVETest, TheRedDotWeighsTheGdpWithTheBonusFromTheUnlockOn) {
    PinUnlock("100");
    UsePoints({Point(1, 101, 1, "150")}, {1});
    StartPVE();
    const std::string path = PVE().DotPath();
    ASSERT_FALSE(path.empty());
    auto dot = [&] { return RedDotController::Instance().GetValue(path); };
    struct Case {
        int gdp;
        float bonus;
        int dot;
    };
    const Case cases[] = {
        {100, 0.5f, 1}, {100, 0.49f, 0}, {150, 0, 1}, {99, 0, 1} /* below the unlock: kept */, {99, 5, 1}};
    for (const auto& c : cases) {
        PVE().GDPAddition = c.bonus;
        SetGdp(TokenNum(c.gdp));
        EXPECT_EQ(dot(), c.dot) << c.gdp << " +" << c.bonus;
    }
    // The duel takes the same bonus.
    PVE().GDPAddition = 0.5f;
    SetGdp(TokenNum(100));
    OpenMap()->ShowPKView();
    ReadTalk();
    ASSERT_TRUE(DuelShown());
    EXPECT_EQ(Duel().selfGDP, TokenNum(150));
    EXPECT_TRUE(Duel().result);
}

TEST_F(PVETest, TheGuidedChaptersFirstDuelHasNoSkipButton) {
    UsePoints({Point(UIPVEView::kGuidedChapter, 1101, 1, "1"), Point(UIPVEView::kGuidedChapter, 1102, 2, "2"),
               Point(2, 1201, 3, "3")},
              {UIPVEView::kGuidedChapter, 2});
    StartPVE();
    SetGdp(TokenNum(10));
    UIPVEView* map = OpenMap();
    for (bool skip : {false, true, true}) {
        map->ShowPKView();
        ReadTalk();
        ASSERT_TRUE(DuelShown());
        EXPECT_EQ(DuelView()->skipBtn->node()->ActiveSelf(), skip) << PVE().pveData.CurPointID;
        Duel().OnClose();
        StepSeconds(1);
        Click(Rewards()->buttons.sureBtn);
        StepFrames(2);
        ReadTalk();
    }
    // The chapter won: its panel opens over the next chapter's map.
    EXPECT_TRUE(PVE().pveData.isDone);
}

TEST_F(PVETest, ARebuildReusesThePooledPointsAndGivesEachOneRow) {
    UsePoints({Point(1, 101, 1, "1"), Point(1, 102, 2, "1"), Point(1, 103, 3, "1"), Point(2, 201, 4, "1"),
               Point(3, 301, 5, "1"), Point(3, 302, 6, "1"), Point(3, 303, 7, "1"), Point(3, 304, 8, "1")},
              {1, 2, 3});
    StartPVE();
    UIPVEView* map = OpenMap();
    auto show = [&](int pointID) {
        PVE().pveData.CurPointID = pointID;
        PVE().UpdatePVEData();
        map->ChangeMap();
    };
    auto active = [&] {
        int n = 0;
        for (int i = 0; i < map->pointParent->ChildCount(); ++i) n += map->pointParent->Child(i)->ActiveSelf();
        return n;
    };
    EXPECT_EQ(map->pointParent->ChildCount(), 3);
    show(201);  // fewer rows: the extra objects wait inactive in the pool
    EXPECT_EQ(map->pointParent->ChildCount(), 3);
    EXPECT_EQ(active(), 1);
    EXPECT_EQ(map->pool.size(), 2u);
    EXPECT_EQ(map->pointParent->rect().anchoredPosition.y, 0);  // the first point: no scroll
    show(301);  // more rows: the pooled objects first, then one new copy
    EXPECT_EQ(map->pointParent->ChildCount(), 4);
    EXPECT_EQ(active(), 4);
    std::set<const TolvaneConfig::PVEDefine*> rows;
    std::set<UIPVEPoint*> points;
    for (auto& p : map->pointList) rows.insert(p->define), points.insert(p.Get());
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(points.size(), 4u);
    // A later current point scrolls the container to it.
    show(303);
    StepSeconds(1);
    EXPECT_EQ(map->_curIndex, 2);
    EXPECT_FLOAT_EQ(map->pointParent->rect().anchoredPosition.y,
                    -(PVE().GetCurConfig()->Position.y + map->pointParent->rect().sizeDelta.y * 0.5f - 300));
}

}  // namespace
}  // namespace Game::testing

namespace Game::testing {
namespace {

// The roster's PVE choice (its dispatch answer) while the info panel is open: the picture and
// the bonus appear, and the duel takes the level's PVE bonus.
TEST_F(PVETest, ADispatchedSupervisorShowsOnTheOpenPanelAndRaisesTheDuel) {
    SupervisorController::Instance().Init();
    Supervisor* s = SupervisorController::Instance().GetSupervisor(2);
    ASSERT_NE(s, nullptr);
    s->Level = 1;
    UsePoints({Point(1, 101, 1, "1W")}, {1});
    StartPVE();
    SetGdp(TokenNum(10000));
    UIPVEView* map = OpenMap();
    map->pointList[0]->OnClick();
    auto& panel = map->PVEInfoPanel;
    EXPECT_FALSE(panel.avater->node()->ActiveSelf());
    EXPECT_EQ(panel.GDPAddition->text, "");
    SupervisorHooks::Current().OnSpvsrDispatch(2);
    EXPECT_EQ(PVE().pveData.spvsrID, 2);
    EXPECT_TRUE(panel.avater->node()->ActiveSelf());
    EXPECT_EQ(panel.GDPAddition->text.front(), '+');
    const auto* level = SupervisorController::Instance().GetSpvsrLvlCfgByIDAndLevel(2, 1);
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(PVE().GDPAddition, level->pveGDPAddition);
    EXPECT_TRUE(PVE().GDPAddition > 0);
    // The dispatch is saved with the progress and read back at the next start.
    PVE().SaveData();
    StartPVE();
    EXPECT_EQ(PVE().pveData.spvsrID, 2);
    EXPECT_FLOAT_EQ(PVE().GDPAddition, level->pveGDPAddition);
}

// The guide's "challenge" step points at the point the player plays now: the first one for a new
// player, the next one once the first is won (a won point takes no clicks), and it waits as a hint
// while that point needs a higher committee.
TEST_F(PVETest, TheGuideShowsThePointThePlayerPlaysNow) {
    UsePoints({Point(1, 101, 1, "100"), Point(1, 102, 2, "200")}, {1});
    StartPVE();
    UIPVEView* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const TutorialStep& step = TutorialSteps::Find(6001);
    EXPECT_EQ(TutorialSteps::FindTarget(step, nullptr), map->pointList[0]->button);
    SetGdp(TokenNum(100));
    Fight(map);
    Click(Rewards()->buttons.sureBtn);
    StepFrames(2);
    ReadTalk();
    ASSERT_EQ(PVE().pveData.CurPointID, 102);
    Framework::MyButton* target = TutorialSteps::FindTarget(step, nullptr);
    ASSERT_EQ(target, map->pointList[1]->button);
    EXPECT_TRUE(target->IsClickable());
    EXPECT_EQ(TutorialSteps::ReadinessOf(step), StepReadiness::Ready);
    const_cast<TolvaneConfig::PVEDefine*>(map->pointList[1]->define)->unlocklimt = 2;
    committee = 1;  // the second point asks for the committee's second rank
    EXPECT_EQ(TutorialSteps::ReadinessOf(step), StepReadiness::Later);
}

}  // namespace
}  // namespace Game::testing
