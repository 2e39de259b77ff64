// The GDP-milestone talks on the village map: a step plays when its GDP is reached and no guided
// chain holds it, back on the map with pop-ups closed; its dialogue's end grants the rewards once
// and starts the step's chain; a restart in the middle of a chain resumes that chain.
#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "engine/ui/ui_event.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_message_box_view.h"
#include "framework/ui/widget_components.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "player/tutorial/tutorial_components.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/tutorial/tutorial_view.h"
#include "talk/talk_startup.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"
#include "tests/village/map_fixture.h"
#include "village/map/village_windows.h"
#include "village/scene_unlock_talk_controller.h"

namespace Game::testing {
namespace {

class SceneUnlockTalkTest : public VillageMapTest {
protected:
    void SetUp() override {
        VillageMapTest::SetUp();
        StartGuide();
    }

    // What start-up does for the guide, the dialogue queue and the milestone talks, then the map.
    void StartGuide() {
        Framework::RegisterDialogWindows();
        RegisterTutorialWindows();
        InstallTalk();
        InstallMilestoneTalks();
        Framework::UIManager::Instance().Init();
        TutorialController::Instance().Init();
        UITalkController::Instance().Init();
        SceneUnlockTalkController::Instance().Init();
        // The build slots as the guide finds them (slot index to the sign of its building type).
        TutorialSteps::SetFinder(
            TutorialTarget::BuildSlot, [this](std::string_view, int index) -> Framework::MyButton* {
                const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
                for (const auto& slot : t->BuildingInitInfo)
                    if (slot.index == index)
                        if (const auto* row = t->GetBuildingByid(slot.ID); row && Sign(row->typeID))
                            return Sign(row->typeID)->buildBtn;
                return nullptr;
            });
        // The product-building views' buttons.
        TutorialSteps::SetFinder(TutorialTarget::ProductBuildingView,
                                 [this](std::string_view member, int type) -> Framework::MyButton* {
                                     auto* view = ProductView(type);
                                     if (!view) return nullptr;
                                     return member == "upgradeBtn" ? view->upgradeBtn : view->recycleGoldButton;
                                 });
        TutorialSteps::SetFinder(TutorialTarget::CommitteeView, [this](std::string_view, int) -> Framework::MyButton* {
            return CommitteeView() ? CommitteeView()->upgradeBtn : nullptr;
        });
        OpenMap();
    }

    // The talks past the first lead into features this game does not have yet; tests of the
    // talks themselves give a step the committee's chain, which the village has.
    static void GiveStepTheChain(int typeId, int chain) {
        const auto* row = TolvaneConfig::ConfigHelper::tableConfig()->GetSceneUnlockTalkByTypeID(typeId);
        const_cast<TolvaneConfig::SceneUnlockTalkDefine*>(row)->tutorialID = {chain};
    }

    void RestartGame() {
        RestartVillage();
        RegisterVillageWindows();  // the window manager and the map windows again
        Framework::UIManager::Instance().Init();
        StepFrames(1);
        StartGuide();
    }

    // The game scene is active: the milestone check runs.
    static SceneUnlockTalkModel& Talks() { return *SceneUnlockTalkController::Instance().model; }
    static void SceneActive() { Talks().Init(); }
    static bool TalkShown() { return Framework::UIManager::Instance().IsShown(std::string(UITalkView::kUIName)); }
    static int Diamonds() { return Framework::SystemControl::Get<PlayerSystem>()->GetDiamond(); }
    static TutorialController& Guide() { return TutorialController::Instance(); }

    // Reads the dialogue to its end, one tap a line.
    static void ReadTalk() {
        for (int i = 0; i < 10 && TalkShown(); ++i) {
            StepSeconds(0.6);
            engine::PointerEventData e;
            UITalkController::Instance().view.Get()->nextBtn->OnPointerClick(e);
        }
        StepSeconds(1);
    }
};

TEST_F(SceneUnlockTalkTest, TheFirstTalkOfAFreshGameStartsTheFirstChain) {
    const int before = Diamonds();
    SceneActive();
    StepSeconds(1);
    ASSERT_TRUE(TalkShown());
    EXPECT_EQ(UITalkController::Instance().view.Get()->leftContentText->text, "村长，欢迎上任！咱们村穷，就靠你啦。");
    // The welcome is 小满's to the new village head, not the head's to himself.
    EXPECT_EQ(UITalkController::Instance().view.Get()->leftNameText->text, "小满");
    EXPECT_TRUE(Talks().isTalking);
    ReadTalk();
    EXPECT_FALSE(TalkShown());
    EXPECT_EQ(Diamonds(), before + 20);
    EXPECT_EQ(Guide().model->CurID(), 1000);
    EXPECT_FALSE(Guide().GetTutorialState());
    // The guide shows its first step on the wheat field's sign, with its text.
    auto* guide = Guide().view.Get();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->node()->ActiveInHierarchy());
    EXPECT_EQ(Guide().tmpMybutton.Get(), Sign(11000)->buildBtn);
    EXPECT_EQ(guide->TalkText->text, "点击空地，建造第一座产业吧！");
    EXPECT_TRUE(guide->Talk->ActiveSelf());
    EXPECT_EQ(Talks().talkData.curTypeID, 2);
    // Kept at once, with the chain: a game that ends here does not play the talk again.
    auto saved = Framework::DataStore::Read<SceneUnlockTalkData>(Framework::DS_Identifier::SceneUnlockData);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->curTypeID, 2);
    auto chain = Framework::DataStore::Read<TutorialData>(TutorialModel::kSaveKey);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->curID, 1000);
}

TEST_F(SceneUnlockTalkTest, ReachingAStepsGdpReturnsToTheMapPlaysTheTalkAndGrantsItsRewardsOnce) {
    GiveStepTheChain(2, 11000);
    Talks().talkData.curTypeID = 2;  // the first step is behind the player, no chain pending
    SetGdp("0");
    SceneActive();
    StepFrames(2);
    EXPECT_FALSE(TalkShown());
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    wallet->AddGDP(1000);
    StepFrames(2);
    EXPECT_FALSE(TalkShown()) << "below the step's 2000 GDP";

    Framework::UIManager::Instance().ShowUIForms<Framework::UIMessageBoxView>(Framework::UIMessageBoxInfo(
        "标题", [] {}, "确定", std::vector<TolvaneConfig::RewardItem>{}));
    StepSeconds(1);
    auto boxShown = [] {
        auto* box = Framework::UIManager::Instance().FindLoaded<Framework::UIMessageBoxView>();
        return box && box->node()->ActiveInHierarchy();
    };
    ASSERT_TRUE(boxShown());
    const int before = Diamonds();
    wallet->AddGDP(1000);
    StepSeconds(1);
    EXPECT_TRUE(TalkShown());
    EXPECT_FALSE(boxShown()) << "the pop-up over the map is closed";
    // More GDP while the talk plays does not queue it again.
    wallet->AddGDP(10);
    ReadTalk();
    EXPECT_EQ(Diamonds(), before + 40);
    EXPECT_EQ(Guide().model->CurID(), 11000);
    EXPECT_EQ(Talks().talkData.curTypeID, 3);
    EXPECT_TRUE(UITalkController::Instance().model->Empty());
    wallet->AddGDP(10);
    StepFrames(2);
    EXPECT_EQ(Diamonds(), before + 40);
}

TEST_F(SceneUnlockTalkTest, AChainOrATransformationHoldsTheStep) {
    GiveStepTheChain(2, 11000);
    Talks().talkData.curTypeID = 2;
    SceneActive();
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    Guide().isBuildingTransfer = true;
    wallet->AddGDP(5000);
    StepFrames(2);
    EXPECT_FALSE(TalkShown());
    Guide().isBuildingTransfer = false;
    Guide().isWaiting = true;
    wallet->AddGDP(1);
    StepFrames(2);
    EXPECT_FALSE(TalkShown());
    // The reward form's end checks again once nothing holds the chain.
    Guide().isWaiting = false;
    Talks().OnRefresh();
    StepFrames(2);
    EXPECT_TRUE(TalkShown());
}

TEST_F(SceneUnlockTalkTest, ARestartInTheMiddleOfAChainResumesAtTheSavedStep) {
    SceneActive();
    StepFrames(2);
    ReadTalk();
    const int diamonds = Diamonds();
    ASSERT_EQ(Guide().model->CurID(), 1000);
    Found(11001);  // the player founds the wheat field; the chain moves on to its upgrade
    Guide().model->TutorialDone();
    ASSERT_EQ(Guide().model->CurID(), 1001);

    RestartGame();
    SceneActive();
    StepFrames(2);
    EXPECT_FALSE(TalkShown()) << "the first talk is not played again";
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_EQ(Talks().talkData.curTypeID, 2);
    EXPECT_EQ(Guide().model->CurID(), 1001);
    ASSERT_NE(Guide().view.Get(), nullptr);
    EXPECT_TRUE(Guide().view.Get()->node()->ActiveInHierarchy());
    EXPECT_EQ(Guide().view.Get()->TalkText->text, "升级小麦田，收益更多！");
}

TEST_F(SceneUnlockTalkTest, TheLastStepEndsTheChain) {
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    GiveStepTheChain(t->SceneUnlockTalk.back().TypeID, 11000);
    Talks().talkData.curTypeID = t->SceneUnlockTalk.back().TypeID;
    SetGdp("999Z");
    SceneActive();
    StepFrames(2);
    ASSERT_TRUE(TalkShown());
    ReadTalk();
    EXPECT_TRUE(Talks().talkData.isEnd);
    EXPECT_EQ(Talks().GetCurDefine(), nullptr);
    Guide().model->tutorialData.isFinish = true;
    Framework::SystemControl::Get<StagePropertySystem>()->AddGDP(1);
    StepFrames(2);
    EXPECT_FALSE(TalkShown());
}

// The dataset's second talk leads into windows this test's game lacks (the reward window, the
// supervisors): the step waits without an error and grants nothing, and plays once its windows
// are there. The egg's one-step chain stands in for a feature that lands.
TEST_F(SceneUnlockTalkTest, AStepWhoseChainLeadsIntoWindowsNotInTheGameWaitsForThem) {
    Talks().talkData.curTypeID = 2;
    SceneActive();
    const int before = Diamonds();
    Framework::SystemControl::Get<StagePropertySystem>()->AddGDP(5000);
    StepSeconds(1);
    EXPECT_FALSE(TalkShown());
    EXPECT_FALSE(Talks().isTalking);
    EXPECT_TRUE(Guide().GetTutorialState());
    EXPECT_FALSE(Logged(engine::LogType::Error, "新手引导"));
    EXPECT_TRUE(Logged(engine::LogType::Info, "等待功能上线"));

    GiveStepTheChain(2, 5000);
    Talks().OnRefresh();
    StepSeconds(1);
    EXPECT_FALSE(TalkShown()) << "the egg is not in the game either";
    EXPECT_EQ(Talks().talkData.curTypeID, 2);
    EXPECT_EQ(Diamonds(), before);

    // The egg lands: its window, its button and its unlock.
    engine::ComponentTypes::Register(
        "EggView",
        [](engine::Node&, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* { return nullptr; });
    TutorialSteps::SetFinder(TutorialTarget::EggView,
                             [this](std::string_view, int) { return CommitteeView()->upgradeBtn; });
    TutorialSteps::SetAction(TutorialFeatureAction::EggShowUnlockAni, [] {});
    Framework::SystemControl::Get<StagePropertySystem>()->AddGDP(1);
    StepSeconds(1);
    ASSERT_TRUE(TalkShown());
    ReadTalk();
    EXPECT_EQ(Diamonds(), before + 40);
    EXPECT_EQ(Guide().model->CurID(), 5000);
    EXPECT_EQ(Talks().talkData.curTypeID, 3);
}

}  // namespace
}  // namespace Game::testing
