// The new-player guide over live windows: chains step by step, the mask that lets a tap through
// only over the target, waiting steps and their reports, reward forms, failed replies, slide and
// hold steps, the saved progress across a restart, weak hints, and the mask's frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/ui/canvas_render.h"
#include "framework/event_center.h"
#include "framework/game_mgr.h"
#include "framework/startup_steps.h"
#include "framework/ui/button_continuity.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_message_box_view.h"
#include "framework/ui/ui_utils.h"
#include "player/menu_controller.h"
#include "player/player_windows.h"
#include "player/reddot/red_dot_controller.h"
#include "player/top_info_controller.h"
#include "player/tutorial/guide_mask.h"
#include "player/tutorial/tutorial_components.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#include "player/ui_top_info_view.h"
#include "tests/player/tutorial_fixture.h"

namespace Game::testing {
namespace {

using Framework::EventCenter;
using Framework::EventMsgType;
using Strings = std::vector<std::string>;
using TolvaneConfig::TutorialConfigDefine;

// The default chains have no hold step and none that counts twice; tests that need one change a
// row of the loaded tables for their own run.
TutorialConfigDefine& Row(int id) {
    return const_cast<TutorialConfigDefine&>(*TolvaneConfig::ConfigHelper::tableConfig()->GetTutorialConfigByID(id));
}

class TutorialFlowTest : public TutorialTest {
protected:
    // Confirms the reward message box the way the player does.
    void ConfirmMessageBox() {
        auto* box = Framework::UIManager::Instance().FindLoaded<Framework::UIMessageBoxView>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->node()->ActiveInHierarchy());
        StepFrames(2);
        TapOn(box->myButtonSure);
        StepFrames(2);
    }
    bool MessageBoxShown() {
        auto* box = Framework::UIManager::Instance().FindLoaded<Framework::UIMessageBoxView>();
        return box && box->node()->ActiveInHierarchy();
    }
};

TEST_F(TutorialFlowTest, ANewGameHasNoChainAndTheGuideWindowClosesAtOnce) {
    EXPECT_TRUE(tutorial().GetTutorialState());
    EXPECT_EQ(tutorial().model->CurID(), -1);
    std::vector<bool> moves;
    EventCenter::AddListener(EventMsgType::BackGroundMove,
                             Framework::CallBack<bool>([&](bool b) { moves.push_back(b); }));
    Framework::UIManager::Instance().ShowUIForms<TutorialView>();
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(moves, std::vector<bool>{false});
}

TEST_F(TutorialFlowTest, StartUpRunsTheGuidesInitFirstAmongTheControllers) {
    InstallTutorial();
    const auto& fetch = Framework::StartupSteps::Controller(Framework::StartupController::TutorialController);
    ASSERT_TRUE(fetch);
    tutorial().model.reset();
    fetch()();
    ASSERT_NE(tutorial().model, nullptr);
    EXPECT_TRUE(tutorial().GetTutorialState());
}

TEST_F(TutorialFlowTest, TheFirstChainRunsStepByStepOverTheVillage) {
    const int diamonds = Diamonds();
    StartChain(1000);
    ASSERT_EQ(ShownStep(), 1000);
    EXPECT_EQ(mapScrolls, Strings{"back"});

    // The mask takes a tap beside the target; the tap over it runs the slot's own action.
    TapOn(slots[1]);
    EXPECT_EQ(clicks, Strings{});
    EXPECT_EQ(ShownStep(), 1000);
    TapOn(slots[0]);
    EXPECT_EQ(clicks, Strings{"slot0"});
    // Building is waited for: the window is down, the village's buttons stay paused.
    EXPECT_FALSE(ViewShown());
    EXPECT_TRUE(tutorial().IsAwaitingReport());
    EXPECT_FALSE(slots[1]->interactable());
    tutorial().SetStateMachine();  // the new building has appeared
    EXPECT_TRUE(slots[1]->interactable());
    StepFrames(1);
    ASSERT_EQ(ShownStep(), 1001);

    TapOn(upgradeBtn);
    StepFrames(1);
    ASSERT_EQ(ShownStep(), 1002);
    TapOn(recycleGoldButton);
    StepFrames(1);
    ASSERT_EQ(ShownStep(), 1003);
    TapOn(slots[1]);
    tutorial().SetStateMachine();
    StepFrames(1);

    // The slide: a leftward drag scrolls the map on the guide's behalf; the scroll's end reports.
    ASSERT_EQ(ShownStep(), 1004);
    Drag({500, 640}, {300, 640});
    EXPECT_EQ(mapScrolls.back(), "guided right");
    EXPECT_TRUE(tutorial().IsAwaitingReport());
    tutorial().SetStateMachine();
    StepFrames(1);

    ASSERT_EQ(ShownStep(), 1005);
    EXPECT_EQ(mapScrolls.back(), "right");
    TapOn(slots[2]);
    tutorial().SetStateMachine();
    StepFrames(1);
    ASSERT_EQ(ShownStep(), 1006);
    TapOn(slots[3]);
    tutorial().SetStateMachine();

    // The last step hands out its rewards in the message box; confirming ends the chain.
    EXPECT_TRUE(MessageBoxShown());
    EXPECT_EQ(Diamonds(), diamonds + 20);
    ConfirmMessageBox();
    EXPECT_TRUE(tutorial().GetTutorialState());
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(Diamonds(), diamonds + 20);
    EXPECT_EQ(clicks, (Strings{"slot0", "upgradeBtn", "recycleGoldButton", "slot1", "slot2", "slot3"}));
    EXPECT_EQ(statistics, (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1006}));
}

TEST_F(TutorialFlowTest, AReportEndsOnlyTheStepThatWaitsForIt) {
    const int diamonds = Diamonds();
    StartChain(1005);
    // Too early: the player has not acted on the step yet.
    tutorial().SetStateMachine();
    EXPECT_EQ(ShownStep(), 1005);
    EXPECT_TRUE(tutorial().isWaiting);

    // Twice: the second report must not end the next waiting step before the player acts.
    TapOn(slots[2]);
    tutorial().SetStateMachine();
    tutorial().SetStateMachine();
    StepFrames(1);
    ASSERT_EQ(ShownStep(), 1006);
    EXPECT_FALSE(MessageBoxShown());

    // During the player's action (the slot reports at once): kept, so the step does not hang.
    Framework::UIUtils::ButtonAddListener(slots[3], std::function<void()>([this] {
                                              clicks.push_back("slot3");
                                              tutorial().SetStateMachine();
                                          }));
    TapOn(slots[3]);
    EXPECT_TRUE(MessageBoxShown());
    tutorial().SetStateMachine();  // a late double changes nothing
    ConfirmMessageBox();
    EXPECT_EQ(Diamonds(), diamonds + 20);  // the reward form granted once
    EXPECT_TRUE(tutorial().GetTutorialState());
}

TEST_F(TutorialFlowTest, AFailedReplyEndsTheChainOnlyWhenTheStepDependsOnIt) {
    using TolvaneConfig::RequestType;
    TutorialSteps::SetFinder(TutorialTarget::UITopInfoView, [this](std::string_view member, int) {
        return member == "buildTowerBtn" ? menuPVEBtn : nullptr;
    });
    StartChain(9000);
    ASSERT_EQ(ShownStep(), 9000);
    tutorial().DefeatDone(RequestType::user);  // the start-up user data: not this step's
    EXPECT_EQ(ShownStep(), 9000);
    EXPECT_FALSE(tutorial().GetTutorialState());

    TapOn(menuPVEBtn);
    ASSERT_TRUE(tutorial().IsAwaitingReport());
    tutorial().DefeatDone(RequestType::TowerDataSelf);  // the tower's own data failed
    EXPECT_TRUE(tutorial().GetTutorialState());
    EXPECT_FALSE(tutorial().isWaiting);
    EXPECT_TRUE(slots[0]->interactable());
    tutorial().SetStateMachine();
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(tutorial().model->CurID(), 9001);  // where the chain stopped stays recorded
}

TEST_F(TutorialFlowTest, TheOfflineRevenueWindowSetsTheShownStepAsideUntilTheNextCheck) {
    StartChain(1003);
    tutorial().OnForceClose();
    EXPECT_FALSE(ViewShown());
    EXPECT_FALSE(tutorial().isWaiting);
    EXPECT_FALSE(tutorial().GetTutorialState());
    tutorial().SetStateMachine();  // nothing is waiting
    Framework::UIManager::Instance().ShowUIForms<TutorialView>();
    StepFrames(2);
    EXPECT_EQ(ShownStep(), 1003);
    EXPECT_TRUE(tutorial().isWaiting);
}

TEST_F(TutorialFlowTest, ASlideStepTakesALeftwardDragOfAHundredPixelsOrATap) {
    StartChain(1004);
    TutorialView* v = view();
    ASSERT_TRUE(v->isOpenDrag);
    engine::PointerEventData e;
    struct Case {
        float dx;
        bool completes;
    };
    for (Case c : {Case{100, false}, Case{-99, false}, Case{-100, true}}) {
        e.screenPosition = {400, 600};
        v->OnBeginDrag(e);
        e.screenPosition = {400 + c.dx, 600};
        v->OnDrag(e);
        EXPECT_EQ(tutorial().IsAwaitingReport(), c.completes) << c.dx;
    }
    tutorial().SetStateMachine();
    StepFrames(1);
    ASSERT_EQ(ShownStep(), 1005);
    EXPECT_FALSE(v->isOpenDrag);

    // A tap completes a slide step too, and the drag it did not use is not left armed.
    tutorial().model->CurID(1004);
    tutorial().isWaiting = false;
    v->OnShow();
    StepFrames(1);
    TapAt({360, 300});
    EXPECT_TRUE(tutorial().IsAwaitingReport());
    tutorial().SetStateMachine();
    StepFrames(1);
    EXPECT_EQ(ShownStep(), 1005);
    EXPECT_FALSE(v->isOpenDrag);
}

TEST_F(TutorialFlowTest, AHoldStepCountsWhenTheHoldThroughTheHoleEnds) {
    Row(1001).showType = TolvaneConfig::TutorialShowType::Continuity;
    Row(1001).successCount = 2;
    upgradeBtn->node()->AddComponent<Framework::ButtonContinuity>();
    StepFrames(1);
    tutorial().model->CurID(1001);
    Framework::UIManager::Instance().ShowUIForms<TutorialView>();
    StepFrames(2);
    ASSERT_EQ(ShownStep(), 1001);
    EXPECT_FALSE(view()->button->node()->ActiveSelf());

    // Outside the hole the mask takes the press; through it the press sensor starts the hold.
    TapOn(recycleGoldButton);
    EXPECT_EQ(tutorial().model->tutorialData.finishCount, 0);
    TapOn(upgradeBtn);  // down and up: one hold
    EXPECT_EQ(tutorial().model->tutorialData.finishCount, 1);
    EXPECT_EQ(ShownStep(), 1001);  // counted once of two: the step stays
    TapOn(upgradeBtn);
    StepFrames(1);
    EXPECT_EQ(ShownStep(), 1002);
    EXPECT_EQ(clicks, Strings{});  // a hold is not a tap on the target
}

TEST_F(TutorialFlowTest, AStepCountedTwiceRunsTheTargetTwiceAndReleasesTheButtonsBetween) {
    Row(1002).successCount = 2;
    StartChain(1002);
    TapOn(recycleGoldButton);
    EXPECT_EQ(ShownStep(), 1002);
    EXPECT_TRUE(slots[0]->interactable());
    TapOn(recycleGoldButton);
    StepFrames(1);
    EXPECT_EQ(ShownStep(), 1003);
    EXPECT_EQ(clicks, (Strings{"recycleGoldButton", "recycleGoldButton"}));
}

TEST_F(TutorialFlowTest, AStepWhoseWindowIsNotThereYetWaitsForIt) {
    StartChain(6000);  // the bottom menu has not registered its buttons
    EXPECT_FALSE(ViewShown());
    EXPECT_TRUE(Logged(engine::LogType::Warning, "新手引导6000的目标不存在：UIMenu.PVEBtn"));
    EXPECT_FALSE(tutorial().GetTutorialState());
    EXPECT_TRUE(slots[0]->interactable());

    // Held, the step is logged once, and it shows by itself once its target is there.
    StepSeconds(2);
    const auto warnings = Messages(engine::LogType::Warning);
    EXPECT_EQ(
        std::count_if(warnings.begin(), warnings.end(),
                      [](const std::string& m) { return m.find("新手引导6000的目标不存在") != std::string::npos; }),
        1);
    EXPECT_FALSE(ViewShown());
    TutorialSteps::SetFinder(TutorialTarget::UIMenu, [this](std::string_view member, int) {
        return member == "PVEBtn" ? menuPVEBtn : nullptr;
    });
    StepSeconds(1);
    EXPECT_EQ(ShownStep(), 6000);
}

TEST_F(TutorialFlowTest, StepsCanChangeWhatTheGuideRunsForTheirTargetWithoutTouchingItsOwnClick) {
    std::vector<std::string> feature;
    TutorialSteps::SetFinder(TutorialTarget::UIECom, [this](std::string_view member, int) {
        return member == "SpecBtn" ? upgradeBtn : nullptr;
    });
    TutorialSteps::SetFinder(TutorialTarget::BeautyStageView, [this](std::string_view member, int) {
        return member == "hiddenBtn" ? recycleGoldButton : nullptr;
    });
    TutorialSteps::SetAction(TutorialFeatureAction::SpecialtyShowTutorialHand,
                             [&] { feature.push_back("purchase hand"); });

    StartChain(3003);
    TapOn(upgradeBtn);  // 3003: the specialty toggle's own action
    StepFrames(1);
    ASSERT_EQ(ShownStep(), 3004);
    TapOn(upgradeBtn);  // 3004: the same toggle now shows the purchase panel's hand
    EXPECT_EQ(clicks, Strings{"upgradeBtn"});
    EXPECT_EQ(feature, Strings{"purchase hand"});
    tutorial().SetStateMachine();  // the specialty was bought
    tutorial().DefeatDone();
    upgradeBtn->onClick.Invoke();  // the player's own tap on it is unchanged
    EXPECT_EQ(clicks, (Strings{"upgradeBtn", "upgradeBtn"}));

    StartChain(13001);
    TapOn(recycleGoldButton);
    StepFrames(1);
    ASSERT_EQ(ShownStep(), 13002);  // a talk step on the same target, whose completion runs nothing
    TapAt({360, 200});
    EXPECT_EQ(clicks, (Strings{"upgradeBtn", "upgradeBtn", "recycleGoldButton"}));
    EXPECT_TRUE(tutorial().GetTutorialState());
}

// Each case quits in the middle of a step and starts the game again.
TEST_F(TutorialFlowTest, TheSavedProgressResumesAtTheStepsRecoveryPointOrEndsTheChain) {
    struct Case {
        int recovery;
        bool resumes;
    };
    for (Case c : {Case{1000, true}, Case{0, false}}) {
        SCOPED_TRACE(c.recovery);
        Row(1002).recovery = c.recovery;
        Row(1002).successCount = 3;
        tutorial().model->tutorialData.finishCount = 0;
        StartChain(1002);
        TapOn(recycleGoldButton);
        ASSERT_EQ(tutorial().model->tutorialData.finishCount, 1);
        tutorial().model->AddKeyToDic(1002, 1);
        RestartGame();
        Row(1002).successCount = 3;
        EXPECT_EQ(tutorial().GetTutorialState(), !c.resumes);
        EXPECT_TRUE(tutorial().model->StepDic().ContainsKey(1002));
        if (c.resumes) {
            EXPECT_EQ(tutorial().model->CurID(), 1000);
            EXPECT_EQ(tutorial().model->tutorialData.finishCount, 1);
            Framework::UIManager::Instance().ShowUIForms<TutorialView>();
            StepFrames(2);
            EXPECT_EQ(ShownStep(), 1000);
        }
        tutorial().DefeatDone();
    }
}

TEST_F(TutorialFlowTest, AWeakHintPointsOnceAndEndsTheModeOnlyAfterTheLastHint) {
    tutorial().OnStart(upgradeBtn, std::string("快去换装吧~"));
    StepFrames(2);
    ASSERT_TRUE(ViewShown());
    EXPECT_TRUE(view()->Talk->ActiveSelf());
    // The talk's place (-230) would cover the button's foot (-150) and its finger: it stands
    // just below them instead.
    const float talkY = view()->Talk->rect().anchoredPosition.y;
    EXPECT_LT(talkY, -230);
    EXPECT_LT(talkY + view()->Talk->rect().size().y / 2, -150);
    EXPECT_EQ(view()->TalkText->text, "快去换装吧~");
    TapOn(slots[0]);  // the mask takes it
    EXPECT_TRUE(ViewShown());
    TapOn(upgradeBtn);
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(clicks, Strings{"upgradeBtn"});
    EXPECT_TRUE(tutorial().isWeakGuide);

    tutorial().model->tutorialData.weakGuideFinish = true;
    tutorial().OnStart(slots[0]);
    StepFrames(2);
    EXPECT_FALSE(view()->Talk->ActiveSelf());
    TapOn(slots[0]);
    EXPECT_FALSE(tutorial().isWeakGuide);
    EXPECT_EQ(clicks, (Strings{"upgradeBtn", "slot0"}));

    tutorial().OnStart(nullptr);  // nothing to point at
    EXPECT_FALSE(ViewShown());
}

TEST_F(TutorialFlowTest, TheHandAndTheHoleFollowAMovingTargetAndTheFrameRebuildsOnlyWhenTheHoleMoves) {
    StartChain(1001);
    GuideMask* mask = view()->guideMask;
    const int rebuilds = mask->RebuildCount();
    StepFrames(3);
    EXPECT_EQ(mask->RebuildCount(), rebuilds);
    upgradeBtn->node()->rect().anchoredPosition = {-100, 50};
    StepFrames(1);
    EXPECT_EQ(mask->RebuildCount(), rebuilds + 1);
    const engine::Vec2 c = Centre(upgradeBtn);
    EXPECT_NEAR(view()->Hand->rect().WorldPosition().x, c.x, 0.01);
    EXPECT_NEAR(view()->Hand->rect().WorldPosition().y, c.y, 0.01);
    // The hole is the target's rect in the mask's space (the mask fills the 720 x 1280 screen).
    EXPECT_NEAR(mask->_targetMin.x, -150, 0.01);
    EXPECT_NEAR(mask->_targetMax.y, 100, 0.01);
    TapAt({c.x + 45, c.y});
    EXPECT_EQ(clicks, Strings{"upgradeBtn"});
}

TEST_F(TutorialFlowTest, TheDrawnMaskDimsEverythingButTheTarget) {
    StartChain(1001);
    const engine::Color dim = view()->guideMask->color;
    std::vector<engine::RectF> bands;
    const engine::DrawList frame = engine::BuildUiDrawList(720, 1280);
    for (const auto& cmd : frame.Commands())
        if (auto* fill = std::get_if<engine::FillRectCommand>(&cmd); fill && fill->color == dim)
            bands.push_back(fill->rect);
    ASSERT_EQ(bands.size(), 4u);
    auto covered = [&](engine::Vec2 canvas) {
        const float x = canvas.x, y = 1280 - canvas.y;
        for (const auto& r : bands)
            if (x >= r.x && x < r.Right() && y >= r.y && y < r.Bottom()) return true;
        return false;
    };
    EXPECT_FALSE(covered(Centre(upgradeBtn)));
    EXPECT_TRUE(covered(Centre(recycleGoldButton)));
    EXPECT_TRUE(covered({5, 5}));
    EXPECT_TRUE(covered({715, 1275}));
}

TEST_F(TutorialFlowTest, TheMaskFrameHasEightCornersAndFourBandsAndNoHoleBeforeItsFirstTarget) {
    StartChain(1001);
    GuideMask* mask = view()->guideMask;
    std::array<GuideMask::Vertex, 8> v{};
    std::array<std::array<int, 3>, 8> t{};
    mask->_targetMin = {-10, -20};
    mask->_targetMax = {30, 40};
    mask->OnPopulateMesh(v, t);
    const std::array<engine::Vec2, 8> expected = {
        {{-360, -640}, {-10, -20}, {30, -20}, {360, -640}, {30, 40}, {360, 640}, {-10, 40}, {-360, 640}}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(v[i].position.x, expected[i].x) << i;
        EXPECT_EQ(v[i].position.y, expected[i].y) << i;
    }
    EXPECT_EQ(t[0], (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(t[7], (std::array<int, 3>{1, 0, 7}));

    // A fresh mask has no target: the frame's inner corners meet in the middle.
    engine::Node* n = engine::Node::Create("FreshMask", Framework::UIRoot::Instance()->normalRoot);
    n->rect().Stretch();
    auto* fresh = n->AddComponent<GuideMask>();
    fresh->RefreshView();
    EXPECT_EQ(fresh->_targetMin.x, 0);
    EXPECT_EQ(fresh->_targetMax.y, 0);
}

// The top bar of the game itself, with the guide pointing at its policy button.
TEST_F(TutorialFlowTest, AStepPointsIntoTheRealTopBarAndRunsItsButtonsOwnAction) {
    RegisterPlayerWindows();
    RedDotController::Instance().Init();
    MenuController::Instance().Init();
    TopInfoController::Instance().Init();
    Framework::UIManager::Instance().ShowUIForms<UITopInfoView>();
    StepFrames(2);
    UITopInfoView* bar = TopInfoController::Instance().UITopInfoView;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->policyBtn->node()->ActiveInHierarchy());

    StartChain(8000);
    ASSERT_EQ(ShownStep(), 8000);
    TapOn(bar->villageInfoBtn);  // the mask takes it
    EXPECT_EQ(ShownStep(), 8000);
    TapOn(bar->policyBtn);
    // The policy window's classes are not installed in these tests: its step waits for it.
    StepFrames(1);
    EXPECT_EQ(tutorial().model->CurID(), 8001);
    EXPECT_FALSE(ViewShown());
    EXPECT_TRUE(Logged(engine::LogType::Warning, "新手引导8001的目标不存在：PolicyView.secretBtn"));
    EXPECT_EQ(UIServices::TutorialStep(), 8001);
}

}  // namespace
}  // namespace Game::testing
