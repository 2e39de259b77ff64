// The village on its map, played through the map's own buttons: founding from a sign, collecting,
// upgrading level by level, the committee's gate, stars and a transformation behind the flying
// saucer, the conditions window, the swipe that never also taps a building, and the arrows.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/clock.h"
#include "engine/io/file.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton.h"
#include "engine/render/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/skeleton_graphic.h"
#include "framework/event_center.h"
#include "framework/media/fx_manager.h"
#include "framework/media/res_effect.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/rewards/ui_building_show_rewards.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/service_hooks.h"
#include "player/tutorial/tutorial_steps.h"
#include "tests/support/headless_screen.h"
#include "tests/village/map_fixture.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/map/ui_build_ufo_ctrl.h"
#include "village/map/ui_building_details.h"
#include "village/map/village_windows.h"
#include "village/product_building_model.h"
#include "village/village_hooks.h"

namespace Game::testing {
namespace {

TEST_F(VillageMapTest, AFreshVillageShowsTheCommitteeAndASignInEverySlot) {
    OpenMap();
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(Map()->MissingMembers().empty());
    ASSERT_NE(CommitteeView(), nullptr);
    EXPECT_EQ(CommitteeView()->buildingName->text, "村民小组委员会");
    EXPECT_EQ(Map()->buildBtnList.size(), 9u);
    for (auto* sign : Map()->buildBtnList) EXPECT_TRUE(sign->node()->ActiveSelf());
    EXPECT_EQ(Sign(11000)->buildNameTxt->text, "小麦田");
    EXPECT_EQ(Sign(11000)->costTxt->text, "100");
    EXPECT_EQ(Sign(15000)->limitGdpTxt->text, "2万");
    EXPECT_TRUE(BuildingController::Instance().DicPbModels().empty());
    // The committee's position and the slots follow the rank's row.
    EXPECT_EQ(Map()->committeeNode->rect().anchoredPosition, (engine::Vec2{0, -80}));
    EXPECT_EQ(Sign(12000)->node()->parent()->rect().anchoredPosition, (engine::Vec2{0, 320}));
    // The hand points at the first slot the gold covers (200 gold: the wheat field).
    EXPECT_TRUE(Map()->HandShown());
}

// The hand points only at a sign that can be founded now: never at one whose committee gate is
// unmet, however much gold there is.
TEST_F(VillageMapTest, TheHintHandSkipsSignsWhoseCommitteeGateIsUnmet) {
    SetGold("1W");
    SetGdp("4W");
    OpenMap();
    for (int type : {11000, 12000, 13000, 14000}) {
        Click(Sign(type)->buildBtn);
        StepSeconds(2);
    }
    SetGold("1Y");
    Framework::EventCenter::Broadcast(Framework::EventMsgType::GoldChange);
    EXPECT_FALSE(Map()->HandShown());                          // the workshop and the rest wait for a higher committee
    BuildingController::Instance().committeeModel->level = 3;  // the workshop's rank
    Framework::EventCenter::Broadcast(Framework::EventMsgType::GoldChange);
    ASSERT_TRUE(Map()->HandShown());
    const engine::Vec2 next = Sign(15000)->node()->parent()->rect().anchoredPosition;
    EXPECT_EQ(Map()->handObj->rect().anchoredPosition, (next + engine::Vec2{50, -10}));
}

TEST_F(VillageMapTest, FoundCollectAndUpgradeThroughTheMapsButtons) {
    SetGold("1W");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    EXPECT_TRUE(Map()->MakingBuild);
    StepSeconds(0.6);  // the sign's click animation: founded and saved, the smoke rises
    ASSERT_NE(ProductView(11000), nullptr);
    EXPECT_FALSE(Sign(11000)->node()->ActiveSelf());
    EXPECT_FALSE(ProductView(11000)->Revealed());  // under the smoke
    EXPECT_TRUE(SavedVillage()->dicOwnPB.count(11000));
    EXPECT_EQ(Gold(), TokenNum(9900));
    StepSeconds(1.1);
    auto* view = ProductView(11000);
    EXPECT_TRUE(view->Revealed());
    EXPECT_FALSE(Map()->MakingBuild);
    EXPECT_EQ(view->goldDisTxt->text, "2/秒");
    EXPECT_EQ(view->tipsExtensionCount->text, "LV1");

    StepSeconds(5);
    auto* model = BuildingController::Instance().GetPbModelByTypeId(11000);
    const TokenNum stored = model->goldStorage;
    ASSERT_TRUE(stored > TokenNum(0));
    Click(view->recycleGoldButton);
    EXPECT_EQ(Gold(), TokenNum(9900) + stored);
    EXPECT_EQ(view->profitCoinText->text, "+" + stored.TokenCountText());
    // A second tap while the icon is away, with all the next level needs at hand: the upgrade
    // button answers, not a sheet of met conditions.
    Click(view->recycleGoldButton);
    auto* details = Framework::UIManager::Instance().FindLoaded<UIBuildingDetails>();
    EXPECT_TRUE(details == nullptr || !details->node()->ActiveInHierarchy());
    EXPECT_TRUE(view->UpgradeButtonShown());
    EXPECT_FALSE(view->recycleGoldImage->node()->ActiveSelf());
    StepSeconds(1.1);
    EXPECT_TRUE(view->recycleGoldImage->node()->ActiveSelf());  // the collect icon is back

    // Level by level through the upgrade button; one GDP icon flies per 0.4 s however fast.
    ASSERT_TRUE(view->UpgradeButtonShown());
    for (int level = 2; level <= 4; ++level) {
        Click(view->upgradeBtn);
        EXPECT_EQ(model->level, level);
    }
    EXPECT_EQ(Gdp(), TokenNum(10 + 13 + 17 + 23));
    EXPECT_EQ(view->GdpFlights(), 1);
    EXPECT_EQ(view->profitGDPText->text, "+13");  // the later gains were dropped while it showed
    StepSeconds(0.5);
    Click(view->upgradeBtn);
    EXPECT_EQ(view->GdpFlights(), 2);
    EXPECT_EQ(view->goldDisTxt->text, "4/秒");
    EXPECT_FLOAT_EQ(view->progressBar->fillAmount(), 0.5f);
    SetGold("0");
    Framework::EventCenter::Broadcast(Framework::EventMsgType::GoldChange);
    EXPECT_FALSE(view->UpgradeButtonShown());  // hidden, never greyed, when the gold is short
}

TEST_F(VillageMapTest, TheStarsCompleteAndTheSaucerSwapsTheBuildingWhileInputIsLocked) {
    SetGold("1Y");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    StepSeconds(2);
    auto* view = ProductView(11000);
    auto* model = BuildingController::Instance().GetPbModelByTypeId(11000);
    int ufoEnds = 0;
    Framework::EventCenter::AddListener(Framework::EventMsgType::UFOEnd, Framework::CallBack<>([&] { ++ufoEnds; }));
    for (int i = 0; i < 9; ++i) Click(view->upgradeBtn);
    EXPECT_EQ(model->buildid, 11002);
    EXPECT_TRUE(BuildingController::Instance().isHaveUpgrade);
    EXPECT_TRUE(Arrows()->backGroundMove->isCloseDrag);  // no swipe while the saucer flies
    Click(view->upgradeBtn);                             // ignored meanwhile
    EXPECT_EQ(model->level, 10);
    auto* saucer = Map()->node()->FindChild("UFO");
    ASSERT_NE(saucer, nullptr);
    EXPECT_EQ(UIBuildUFOCtrl::StartPos({-160, 200}), (engine::Vec2{-160, 740}));  // a 1280-pixel screen
    // Its trail of glows streams out only as it leaves.
    ASSERT_NE(saucer->Find("trail"), nullptr);
    engine::Handle<engine::ParticleSystem> trail(saucer->Find("trail")->GetComponent<engine::ParticleSystem>());
    ASSERT_TRUE(trail.Get());
    EXPECT_FALSE(trail->IsPlaying());
    bool trailed = false;
    for (int frame = 0; frame < 60 && trail.Get() && !trailed; ++frame) {
        StepFrames(1);
        trailed = trail.Get() && trail->IsPlaying() && !trail->Particles().empty();
    }
    EXPECT_TRUE(trailed);
    StepSeconds(3);
    EXPECT_EQ(ufoEnds, 1);
    EXPECT_FALSE(BuildingController::Instance().isHaveUpgrade);
    EXPECT_FALSE(Arrows()->backGroundMove->isCloseDrag);
    EXPECT_EQ(view->buildingName->text, "稻谷农场");
    EXPECT_EQ(view->tipsExtensionCount->text, "LV2");
    EXPECT_EQ(view->node()->parent()->rect().localScale, (engine::Vec2{1, 1}));
    StepFrames(1);
    EXPECT_EQ(Map()->node()->FindChild("UFO"), nullptr);       // the saucer has flown
    BuildingController::Instance().committeeModel->level = 2;  // the second stage's levels need the second rank
    Framework::EventCenter::Broadcast(Framework::EventMsgType::GoldChange);
    Click(view->upgradeBtn);
    EXPECT_EQ(model->level, 11);
}

// The saucer holds every button while it flies and gives back only those it held: a tab locked
// by colour and a button switched off by their own rules stay locked.
TEST_F(VillageMapTest, TheSaucerGivesBackOnlyTheButtonsItHeld) {
    SetGold("1Y");
    OpenMap();
    auto makeButton = [&](const char* name) {
        auto* b = engine::Node::Create(name, Map()->node())->AddComponent<Framework::MyButton>();
        b->node()->AddComponent<engine::Image>();
        Framework::UIUtils::ButtonAddListener(b, std::function<void()>([] {}));
        return b;
    };
    auto* open = makeButton("Open");
    auto* colourLocked = makeButton("ColourLocked");
    colourLocked->btnStateSpec = true;
    colourLocked->PauseClick();
    auto* switchedOff = makeButton("SwitchedOff");
    switchedOff->SetInteractable(false);
    Click(Sign(11000)->buildBtn);
    StepSeconds(2);
    for (int i = 0; i < 9; ++i) Click(ProductView(11000)->upgradeBtn);
    ASSERT_TRUE(BuildingController::Instance().isHaveUpgrade);
    EXPECT_FALSE(open->IsClickable());
    StepSeconds(3);
    ASSERT_FALSE(BuildingController::Instance().isHaveUpgrade);
    EXPECT_TRUE(open->IsClickable());
    EXPECT_FALSE(colourLocked->IsClickable());
    EXPECT_FALSE(switchedOff->IsClickable());
}

// However the saucer's flight ends, the building becomes its next building and the village is
// unlocked once: its map hidden (a full-page tab) or closed, the saucer destroyed, the scene torn
// down, or a second saucer that came while the first flew.
TEST_F(VillageMapTest, EveryWayASaucerFlightEndsGivesTheButtonsBack) {
    enum class Cut { MapHidden, MapClosed, SaucerDestroyed, SecondSaucer, HiddenBeforeIt };
    for (Cut cut : {Cut::MapHidden, Cut::MapClosed, Cut::SaucerDestroyed, Cut::SecondSaucer, Cut::HiddenBeforeIt}) {
        SCOPED_TRACE(static_cast<int>(cut));
        if (cut != Cut::MapHidden) {  // each case on a fresh village
            TearDown();
            SetUp();
        }
        SetGold("1Y");
        SetGdp("1Y");
        OpenMap();
        auto* open = engine::Node::Create("Open", Map()->node()->parent())->AddComponent<Framework::MyButton>();
        open->node()->AddComponent<engine::Image>();
        Framework::UIUtils::ButtonAddListener(open, std::function<void()>([] {}));
        for (int type : {11000, 12000}) {
            Click(Sign(type)->buildBtn);
            StepSeconds(2);
        }
        ASSERT_NE(ProductView(12000), nullptr);
        BuildingController::Instance().committeeModel->level = 8;
        int ufoEnds = 0;
        Framework::EventCenter::AddListener(Framework::EventMsgType::UFOEnd, Framework::CallBack<>([&] { ++ufoEnds; }));
        auto* view = ProductView(11000);
        if (cut == Cut::HiddenBeforeIt) {
            Map()->node()->SetActive(false);
            for (int i = 0; i < 9; ++i)
                BuildingController::Instance().BuildUpgrade(
                    BuildingController::Instance().GetPbModelByTypeId(11000)->buildid);
        } else {
            for (int i = 0; i < 9; ++i) Click(view->upgradeBtn);
        }
        StepSeconds(0.8);  // the building is up in the saucer
        if (cut != Cut::HiddenBeforeIt) {
            ASSERT_NE(Map()->node()->FindChild("UFO"), nullptr);
            EXPECT_FALSE(open->IsClickable());
        }
        switch (cut) {
            case Cut::MapHidden:
                Map()->node()->SetActive(false);
                break;
            case Cut::MapClosed:
                Framework::UIManager::Instance().CloseUIForms<UIBackGround>();
                break;
            case Cut::SaucerDestroyed:
                engine::Node::Destroy(Map()->node()->FindChild("UFO"));
                break;
            case Cut::SecondSaucer:
                StepSeconds(0.5);
                UIBuildUFOCtrl::Play(ProductView(12000)->node()->parent(), {});
                StepSeconds(1.2);  // the first has flown, the second still flies
                EXPECT_EQ(UIBuildUFOCtrl::Flights(), 1);
                EXPECT_FALSE(open->IsClickable());
                break;
            case Cut::HiddenBeforeIt:
                break;
        }
        StepSeconds(cut == Cut::SecondSaucer ? 2.5 : 0.1);
        EXPECT_EQ(UIBuildUFOCtrl::Flights(), 0);
        EXPECT_TRUE(open->IsClickable());
        EXPECT_EQ(ufoEnds, cut == Cut::SecondSaucer ? 2 : 1);
        EXPECT_FALSE(BuildingController::Instance().isHaveUpgrade);
        EXPECT_FALSE(Arrows()->backGroundMove->isCloseDrag);
        EXPECT_EQ(view->buildingName->text, "稻谷农场");
        EXPECT_EQ(view->node()->parent()->rect().localScale, (engine::Vec2{1, 1}));
        // Shown again, the map has no saucer left over it and nothing in the log says otherwise.
        Map()->node()->SetActive(true);
        StepFrames(2);
        EXPECT_EQ(Map()->node()->FindChild("UFO"), nullptr);
        EXPECT_FALSE(Logged(engine::LogType::Error, "Task not started"));
    }
}

// The rice farm's reward answered: the card of its specialty (rice, level 1) flies from the farm
// on the map up to the top bar's gold while the village has no e-commerce building.
TEST_F(VillageMapTest, AfterATransformationTheSpecialtyCardFliesToTheTopBar) {
    engine::Node* bar = engine::Node::Create("UITopInfoView");
    bar->AddComponent<engine::Canvas>();
    engine::Node* gold = engine::Node::Create("goldImage", bar);
    gold->rect().anchoredPosition = {-200, 560};
    Framework::FeatureHooks::Get().topBarTargets = [gold] { return Framework::FeatureHooks::TopBarTargets{gold}; };
    ASSERT_NE(Framework::FXManager::Instance(), nullptr);
    Framework::FXManager::Instance()->Init();
    ASSERT_NE(Framework::FXManager::Instance()->ResEfx, nullptr);
    ServiceHooks::Current().DoFlySpecialty = [](const TolvaneConfig::BuildingDefine& row) {
        BuildingController::Instance().DoFlySpecialty(row);
    };
    RegisterRewardWindows();
    auto& queue = UIShowRewardsController::Instance();
    queue.Init();

    SetGold("1Y");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    StepSeconds(2);
    auto* view = ProductView(11000);
    for (int i = 0; i < 9; ++i) Click(view->upgradeBtn);
    StepSeconds(4);
    ASSERT_TRUE(queue.IsShowing);
    engine::NodePool* cards = Framework::FXManager::Instance()->ResEfx->Pool("Specialty");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->SpawnedCount(), 0);  // nothing flies before the answer
    Click(queue.UIShowRewardsView_->buttons.normalBtn_Gray);
    ASSERT_EQ(cards->SpawnedCount(), 1);

    engine::Node* card = nullptr;
    engine::Node* layer = Framework::FXManager::Instance()->ResEfx->node();
    for (int i = 0; i < layer->ChildCount(); ++i)
        if (layer->Child(i)->ActiveSelf() && layer->Child(i)->name().find("Specialty") != std::string::npos)
            card = layer->Child(i);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Child(1)->GetComponent<engine::Text>()->text, "富硒大米");
    EXPECT_EQ(card->Child(2)->GetComponent<engine::Text>()->text, "LV1");
    const engine::Vec2 start = view->node()->parent()->rect().WorldPosition();
    EXPECT_LT((card->rect().WorldPosition() - start).Length(), 1.0f);
    const engine::Vec2 target = gold->rect().WorldPosition();
    float closest = 1e9f;
    for (int frame = 0; frame < 120 && cards->SpawnedCount() > 0; ++frame) {
        closest = std::min(closest, (card->rect().WorldPosition() - target).Length());
        StepFrames(1);
    }
    EXPECT_LT(closest, 1.0f);
    EXPECT_EQ(cards->SpawnedCount(), 0);  // back in its pool once it has arrived
}

// The saucer's steps take the times set on its effect template: the end comes when they add up,
// not before; a saucer marked for debugging never ends the transformation.
TEST_F(VillageMapTest, TheSaucerTakesItsTimingFromItsEffectTemplate) {
    SetGold("1Y");
    SetGdp("1Y");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    StepSeconds(2);
    BuildingController::Instance().committeeModel->level = 8;  // every stage's levels open
    auto* view = ProductView(11000);
    int ufoEnds = 0;
    Framework::EventCenter::AddListener(Framework::EventMsgType::UFOEnd, Framework::CallBack<>([&] { ++ufoEnds; }));
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        ufoEnds = 0;
        for (int i = 0; i < (debug ? 15 : 9); ++i) Click(view->upgradeBtn);  // to the next stage
        auto* saucer = Map()->node()->FindChild("UFO");
        ASSERT_NE(saucer, nullptr);
        auto* ctrl = saucer->GetComponent<UIBuildUFOCtrl>();
        ASSERT_NE(ctrl, nullptr);
        ctrl->debug = debug;
        // The template's values: 0.5 down, 0.1 + 2 x 0.3 up and down, max(0.1 + 0.2, 0.2 + 0.3) to leave,
        // 0.1 + 0.3 to exit.
        EXPECT_FLOAT_EQ(ctrl->TotalSeconds(), 2.1f);
        const float start = engine::Time::GameTime();
        engine::Handle<engine::Node> alive(saucer);
        while (alive.Get() && engine::Time::GameTime() - start < 5) StepFrames(1);
        const float took = engine::Time::GameTime() - start;
        EXPECT_NEAR(took, 2.1f, 0.1f);
        EXPECT_EQ(ufoEnds, debug ? 0 : 1);
        EXPECT_EQ(BuildingController::Instance().isHaveUpgrade, debug);
        EXPECT_FALSE(Arrows()->backGroundMove->isCloseDrag);  // the swipe is back either way
    }
}

TEST_F(VillageMapTest, TheCommitteeRisesFromItsViewOnceItsProductBuildingsStand) {
    SetGold("1Y");
    SetGdp("4W");
    OpenMap();
    auto* committee = CommitteeView();
    EXPECT_FALSE(committee->UpgradeButtonShown());
    // Its tap shows what the next rank needs: four product buildings, in the warning colour.
    Click(committee->clickBtn);
    auto* details = Framework::UIManager::Instance().FindLoaded<UIBuildingDetails>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->committeeLimitTxt->text, "4个");
    EXPECT_EQ(details->committeeLimitTxt->color, (engine::Color{0xE0, 0x3C, 0x28, 255}));
    Framework::UIManager::Instance().CloseUIForms<UIBuildingDetails>();
    StepSeconds(1);

    for (int type : {11000, 12000, 13000}) {
        Click(Sign(type)->buildBtn);
        StepSeconds(2);
    }
    EXPECT_FALSE(committee->UpgradeButtonShown());
    Click(Sign(14000)->buildBtn);
    StepSeconds(2);
    EXPECT_TRUE(committee->UpgradeButtonShown());
    Click(committee->upgradeBtn);
    EXPECT_EQ(BuildingController::Instance().committeeModel->buildid, 20002);
    EXPECT_EQ(committee->buildingName->text, "行政村委员会");
    EXPECT_EQ(SavedVillage()->cmtId, 20002);
    // The town-upgrade effect: three calls, 3 s apart.
    StepSeconds(10);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "upgrade_cun"), 3);
}

// The rise's reward waits for the end of the town-upgrade effect, and a quit before its claim
// shows it again at the next start; once claimed it is gone.
TEST_F(VillageMapTest, TheCommitteesRewardShowsWhenItsEffectEndsAndOutlivesAQuit) {
    RegisterRewardWindows();
    auto startRewards = [] {
        UIShowRewardsController::Instance().Init();
        Framework::UIManager::Instance().PreloadUIForms<UIShowRewardsView>();
        StepFrames(2);
    };
    startRewards();
    SetGold("1Y");
    SetGdp("4W");
    OpenMap();
    for (int type : {11000, 12000, 13000, 14000}) {
        Click(Sign(type)->buildBtn);
        StepSeconds(2);
    }
    Click(CommitteeView()->upgradeBtn);
    ASSERT_EQ(BuildingController::Instance().committeeModel->buildid, 20002);
    auto& rewards = UIShowRewardsController::Instance();
    StepSeconds(8.5);
    EXPECT_FALSE(rewards.IsShowing);
    StepSeconds(1);
    EXPECT_TRUE(rewards.IsShowing);
    auto shownRank = [] {
        auto* view = UIShowRewardsController::Instance().UIShowRewardsView_;
        auto* form = view ? dynamic_cast<UIBuildingShowRewards*>(view->dataBase.get()) : nullptr;
        return form ? form->cfg.id : 0;
    };
    EXPECT_EQ(shownRank(), 20002);

    RestartVillage();
    RegisterVillageWindows();
    RegisterRewardWindows();
    Framework::UIManager::Instance().Init();
    startRewards();
    EXPECT_EQ(shownRank(), 20002);
    Click(UIShowRewardsController::Instance().UIShowRewardsView_->buttons.normalBtn_Gray);
    StepFrames(3);
    EXPECT_FALSE(UIShowRewardsController::Instance().IsShowing);

    RestartVillage();
    RegisterVillageWindows();
    RegisterRewardWindows();
    Framework::UIManager::Instance().Init();
    startRewards();
    EXPECT_FALSE(UIShowRewardsController::Instance().IsShowing);
}

// The background takes its rank's picture and scene layer: the downloaded copy where there is one,
// else the built-in ones; the previous rank's go first.
TEST_F(VillageMapTest, TheBackgroundTakesItsRanksPictureAndSceneLayer) {
    const auto bundles = DataDir() / "Bundles" / "Assets/GameAssets";
    auto write = [](const std::filesystem::path& file, const std::string& text) {
        ASSERT_TRUE(engine::file::CreateDirectories(file.parent_path()));
        ASSERT_TRUE(engine::file::WriteAll(file, text));
    };
    write(bundles / "Sprite/BackGround/village_1.png", "png");
    write(bundles / "Spine/Scene/village_1.json", R"({"name": "scene1"})");
    write(bundles / "Spine/Scene/village_2.json", R"({"name": "scene2"})");
    SetGold("1Y");
    SetGdp("4W");
    OpenMap();
    auto* map = Map();
    EXPECT_NE(map->bgImage->sprite.ref.path.find("village_1.png"), std::string::npos);
    ASSERT_EQ(map->spineParent->ChildCount(), 1);
    EXPECT_EQ(map->spineParent->Child(0)->name(), "scene1");

    for (int type : {11000, 12000, 13000, 14000}) {
        Click(Sign(type)->buildBtn);
        StepSeconds(2);
    }
    Click(CommitteeView()->upgradeBtn);
    ASSERT_EQ(BuildingController::Instance().committeeModel->buildid, 20002);
    EXPECT_NE(map->bgImage->sprite.ref.path.find("village_2.png"), std::string::npos);  // the new rank's ground
    EXPECT_TRUE(BuildingController::Instance().bgCacheSprite);
    ASSERT_EQ(map->spineParent->ChildCount(), 1);  // the old layer went
    EXPECT_EQ(map->spineParent->Child(0)->name(), "scene2");
    EXPECT_EQ(map->topImage->color,
              engine::Color::FromHex(BuildingController::Instance().GetCurCommitteeDefine()->topColor).value());
}

TEST_F(VillageMapTest, ASignWhoseConditionsFailOpensTheConditionsWindow) {
    SetGold("1Y");
    SetGdp("0");
    OpenMap();
    Click(Sign(15000)->buildBtn);
    StepFrames(2);
    EXPECT_FALSE(Map()->MakingBuild);
    auto* details = Framework::UIManager::Instance().FindLoaded<UIBuildingDetails>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->goldTxt->text, "6万");
    EXPECT_EQ(details->committeeLimitTxt->text, "乡");
    const engine::Color warning{0xE0, 0x3C, 0x28, 255}, normal{0x3C, 0x2A, 0x1E, 255};
    EXPECT_EQ(details->goldTxt->color, normal);  // gold enough
    EXPECT_EQ(details->gdpTxt->color, warning);
    EXPECT_EQ(details->committeeLimitTxt->color, warning);
}

// The guide on the real map: its targets are the map's own buttons, its scroll moves the village,
// and the smoke's end and the guided scroll's end report to its state machine.
TEST_F(VillageMapTest, TheGuideFindsTheMapsButtonsAndHearsTheSmokeAndTheGuidedScrollEnd) {
    SetGold("1W");
    OpenMap();
    int reports = 0;
    ServiceHooks::Current().TutorialSetStateMachine = [&] { ++reports; };
    Framework::MyButton* slot = TutorialSteps::FindTarget(TutorialSteps::Find(1000), nullptr);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot, Sign(11000)->buildBtn);  // the first chain founds the wheat field
    Click(slot);
    StepSeconds(0.6);
    EXPECT_EQ(reports, 0);  // still under the smoke
    StepSeconds(1.1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(TutorialSteps::FindTarget(TutorialSteps::Find(1001), nullptr), ProductView(11000)->upgradeBtn);
    EXPECT_EQ(TutorialSteps::FindTarget(TutorialSteps::Find(1002), nullptr), ProductView(11000)->recycleGoldButton);
    EXPECT_EQ(TutorialSteps::FindTarget(TutorialSteps::Find(11000), nullptr), CommitteeView()->upgradeBtn);

    EXPECT_TRUE(TutorialSteps::Run(TutorialFeatureAction::MapTutorialMoveScreen, true));
    StepSeconds(0.5);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(Map()->node()->rect().anchoredPosition.x, -720);
}

// A guided founding scrolls the map to its slot's screen first: the hand over that sign must be on
// the screen, or no finger can follow the guide.
TEST_F(VillageMapTest, EveryGuidedSignLiesOnTheScreenItsStepScrollsTo) {
    OpenMap();
    for (const TutorialStep& step : TutorialSteps::All()) {
        if (step.target != TutorialTarget::BuildSlot) continue;
        ASSERT_TRUE(TutorialSteps::Run(TutorialFeatureAction::MapMoveScreen, step.scroll == TutorialScroll::Right));
        StepSeconds(0.5);
        Framework::MyButton* sign = TutorialSteps::FindTarget(step, nullptr);
        ASSERT_NE(sign, nullptr) << "step " << step.id;
        const auto corners = sign->node()->rect().GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) / 2;
        EXPECT_GT(x, 0) << "step " << step.id << " slot " << step.index;
        EXPECT_LT(x, 720) << "step " << step.id << " slot " << step.index;
    }
}

// The details window's typed opener; a caller passing another type is told, and the window keeps
// what it showed.
TEST_F(VillageMapTest, TheDetailsWindowOpensWithItsIdAndLevelAndLogsDataOfAnotherType) {
    OpenMap();
    UIBuildingDetails::Show(12000, 3);
    StepFrames(2);
    auto* details = Framework::UIManager::Instance().FindLoaded<UIBuildingDetails>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->buildId, 12000);
    EXPECT_EQ(details->buildLevel, 3);
    EXPECT_TRUE(Messages(engine::LogType::Error).empty());

    Framework::UIManager::Instance().ShowUIForms<UIBuildingDetails>(std::int64_t{11000}, 2L);
    StepFrames(2);
    EXPECT_EQ(details->buildId, 12000);
    EXPECT_EQ(details->buildLevel, 1);  // a level of another type counts as none given
    EXPECT_TRUE(
        Logged(engine::LogType::Error, "UIBuildingDetails opened with data of type long where int was expected"));
    EXPECT_TRUE(
        Logged(engine::LogType::Error, "UIBuildingDetails opened with type of type long where int was expected"));
}

// The conditions window is as tall as its three lines: they stand on an inset list and the frame
// closes under it, with no empty cream band below.
TEST_F(VillageMapTest, TheDetailsWindowIsSizedToItsLines) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    OpenMap();
    UIBuildingDetails::Show(11001, 5);
    StepSeconds(0.6);  // past the pop-in
    auto* details = Framework::UIManager::Instance().FindLoaded<UIBuildingDetails>();
    ASSERT_NE(details, nullptr);
    ASSERT_FALSE(details->committeeLimitTxt->text.empty());
    const test_support::Screenshot taken = screen.Shoot("details", "VILLAGE_KEEP_DETAILS_SCREENSHOT");
    const test_support::PngPicture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    auto cream = [](engine::Color c) { return c.r > 240 && c.g > 225 && c.b > 190; };
    auto brown = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    auto inset = [](engine::Color c) {
        return c.r > 225 && c.r < 250 && c.g > 205 && c.g < 235 && c.b > 160 && c.b < 215;
    };
    // The lowest line (the committee's) and the frame's bottom edge a short way under it.
    const test_support::PixelBox last = test_support::BoxOf(details->committeeLimitTxt->node());
    EXPECT_GT(shot.Count(200, last.y1 + 20, 520, last.y1 + 60, brown), 300);
    EXPECT_EQ(shot.Count(200, last.y1 + 60, 520, last.y1 + 140, cream), 0);
    // The lines' inset: beside the gold line, between the label and the value.
    const test_support::PixelBox gold = test_support::BoxOf(details->goldTxt->node());
    EXPECT_GT(shot.Count(330, gold.y0, 380, gold.y1, inset), 1000);
}

TEST_F(VillageMapTest, ASwipeNeverAlsoTapsABuildingAndTheArrowsSwitchScreens) {
    SetGold("1W");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    StepSeconds(7);
    auto* view = ProductView(11000);
    auto* move = Arrows()->backGroundMove;
    ASSERT_NE(move, nullptr);
    const TokenNum gold = Gold();

    // Steps of 8 pixels or less never block taps.
    move->Press(400);
    move->DragStep(395);
    move->DragStep(388);
    EXPECT_FALSE(move->isDragSuccess);
    // The first step above 8 pixels blocks them until the move after the release has ended.
    move->DragStep(370);
    EXPECT_TRUE(move->isDragSuccess);
    Click(view->recycleGoldButton);
    EXPECT_EQ(Gold(), gold);
    move->Release(370);  // shorter than the switch distance: back to the middle
    StepSeconds(0.5);
    EXPECT_EQ(move->screenType, ScreenType::M);
    EXPECT_EQ(Map()->node()->rect().anchoredPosition.x, 0);
    Click(view->recycleGoldButton);
    EXPECT_TRUE(Gold() > gold);

    // A long swipe to the left goes to the right screen; the arrows follow.
    move->Press(600);
    move->DragStep(500);
    move->DragStep(300);
    move->Release(300);
    StepSeconds(0.5);
    EXPECT_EQ(move->screenType, ScreenType::R);
    EXPECT_EQ(Map()->node()->rect().anchoredPosition.x, -720);
    EXPECT_TRUE(Arrows()->liftBtn->node()->ActiveSelf());
    EXPECT_FALSE(Arrows()->rightBtn->node()->ActiveSelf());
    Click(Arrows()->liftBtn);
    StepSeconds(0.5);
    EXPECT_EQ(move->screenType, ScreenType::M);
    EXPECT_EQ(Map()->node()->rect().anchoredPosition.x, 0);
    EXPECT_TRUE(Arrows()->rightBtn->node()->ActiveSelf());
    Click(Arrows()->rightBtn);
    StepSeconds(0.5);
    EXPECT_EQ(Map()->node()->rect().anchoredPosition.x, -720);
    // From the program: no move past the right screen, the tutorial's move advances its step.
    EXPECT_FALSE(move->MoveScreen(true));
    int steps = 0;
    ServiceHooks::Current().TutorialSetStateMachine = [&] { ++steps; };
    EXPECT_TRUE(move->TutorialMoveScreen(false));
    StepSeconds(0.5);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(move->screenType, ScreenType::M);
    // A pop-up locks swiping.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::BackGroundMove, true);
    move->Press(300);
    EXPECT_FALSE(move->isCanDrag);
}

// The same with real touches: a drag that starts on a building moves the village and collects nothing.
TEST_F(VillageMapTest, ATouchDragStartingOnABuildingNeverTapsIt) {
    SetGold("1W");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    StepSeconds(7);
    auto* view = ProductView(11000);
    const engine::Rect r = engine::WorldBoundsOf(*view->recycleGoldButton->node());
    const float x = r.center().x, y = 1280 - r.center().y;
    auto touch = [](engine::PlatformEventType type, float px, float py) {
        engine::PlatformEvent e;
        e.type = type;
        e.x = px;
        e.y = py;
        engine::EventSystem::Process(e);
    };
    TokenNum gold = Gold();
    engine::EventSystem::Tap(x, y);
    ASSERT_TRUE(Gold() > gold);  // a plain tap collects
    StepSeconds(5);
    gold = Gold();
    touch(engine::PlatformEventType::PointerDown, x, y);
    for (int i = 1; i <= 5; ++i) {
        touch(engine::PlatformEventType::PointerMove, x - 15.0f * i, y);
        StepFrames(1);
        if (i >= 2) {
            EXPECT_NE(Map()->node()->rect().anchoredPosition.x, 0);  // the village follows
        }
    }
    touch(engine::PlatformEventType::PointerUp, x - 75, y);
    EXPECT_EQ(Gold(), gold);
    StepSeconds(0.5);
    EXPECT_EQ(Map()->node()->rect().anchoredPosition.x, 0);  // a short swipe snaps back
    engine::EventSystem::Tap(x, y);
    EXPECT_TRUE(Gold() > gold);
}

// Real touches swipe both ways: to the right screen and back to the middle.
TEST_F(VillageMapTest, ATouchSwipeGoesToTheRightScreenAndBack) {
    OpenMap();
    auto swipe = [](float fromX, float toX) {
        auto touch = [](engine::PlatformEventType type, float px) {
            engine::PlatformEvent e;
            e.type = type;
            e.x = px;
            e.y = 900;
            engine::EventSystem::Process(e);
        };
        touch(engine::PlatformEventType::PointerDown, fromX);
        for (int i = 1; i <= 6; ++i) {
            touch(engine::PlatformEventType::PointerMove, fromX + (toX - fromX) * static_cast<float>(i) / 6);
            StepFrames(1);
        }
        touch(engine::PlatformEventType::PointerUp, toX);
        StepSeconds(0.6);
    };
    auto* move = Arrows()->backGroundMove;
    swipe(600, 200);
    EXPECT_EQ(move->screenType, ScreenType::R);
    EXPECT_EQ(Map()->node()->rect().anchoredPosition.x, -720);
    swipe(150, 550);
    EXPECT_EQ(move->screenType, ScreenType::M);
    EXPECT_EQ(Map()->node()->rect().anchoredPosition.x, 0);
}

TEST_F(VillageMapTest, TheLoudspeakersAnnounceALineOfTheirRankNowAndThen) {
    OpenMap();
    const auto& speakers = Map()->TyphonTransLst();
    ASSERT_EQ(speakers.size(), 2u);
    EXPECT_EQ(speakers[0]->rect().anchoredPosition, (engine::Vec2{-600, 420}));
    auto bubble = [&](int i) { return speakers[static_cast<std::size_t>(i)]->Child(0)->ActiveSelf(); };
    auto line = [&](int i) {
        return speakers[static_cast<std::size_t>(i)]->Child(1)->GetComponent<engine::Text>()->text;
    };
    // The horns are drawn figures that shake only while they announce.
    auto shaking = [&](int i) {
        auto* horn = speakers[static_cast<std::size_t>(i)]->GetComponent<engine::Skeleton>();
        return horn && horn->node()->GetComponent<engine::SkeletonGraphic>() && horn->GetCurrent(0) &&
               horn->GetCurrent(0)->animation() == "speak";
    };
    EXPECT_FALSE(bubble(0));
    EXPECT_FALSE(shaking(0));
    StepSeconds(30.1);
    ASSERT_TRUE(bubble(0));
    EXPECT_TRUE(bubble(1));
    EXPECT_TRUE(shaking(0) && shaking(1));
    const auto& lines = BuildingController::Instance().committeeModel->GetTyphonDefine()->Des;
    EXPECT_NE(std::find(lines.begin(), lines.end(), line(0)), lines.end());
    EXPECT_EQ(line(1), line(0));
    StepSeconds(5.1);
    EXPECT_FALSE(bubble(0));
    EXPECT_EQ(line(0), "");
    EXPECT_FALSE(shaking(0) || shaking(1));
}

TEST_F(VillageMapTest, ARestartShowsTheSameVillageOnTheMap) {
    SetGold("1W");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    StepSeconds(2);
    Click(ProductView(11000)->upgradeBtn);
    RestartVillage();
    RegisterVillageWindows();
    Framework::UIManager::Instance().Init();
    StepFrames(1);
    OpenMap();
    ASSERT_NE(ProductView(11000), nullptr);
    EXPECT_TRUE(ProductView(11000)->node()->ActiveSelf());
    EXPECT_FALSE(Sign(11000)->node()->ActiveSelf());
    EXPECT_EQ(BuildingController::Instance().GetPbModelByTypeId(11000)->level, 2);
    EXPECT_FLOAT_EQ(ProductView(11000)->progressBar->fillAmount(), 0.2f);
}

}  // namespace
}  // namespace Game::testing
