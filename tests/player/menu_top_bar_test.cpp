// The bottom menu (tabs, GDP unlocks, the PVE guide hand, the unloading throttle, the loading
// window around the charm city's request) and the top bar (counters, village name, plot tip,
// tower button), on the game's templates and tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/config_helper.h"
#include "engine/core/prefs.h"
#include "engine/io/file.h"
#include "framework/event_center.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_root.h"
#include "player/counter_roll.h"
#include "player/reddot/red_dot_controller.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "player/ui_top_info_view.h"
#include "player/village_info_controller.h"
#include "tests/player/village_ui_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Framework::EventCenter;
using Framework::EventMsgType;

class MenuTest : public VillageUiTest {
protected:
    // The PVE tab's GDP amount, whatever the dataset holds.
    static void PinUnlockPVE(const char* amount) {
        auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
        const auto* row = tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::UnlockPVE);
        ASSERT_NE(row, nullptr);
        const_cast<TolvaneConfig::GeneralDefine*>(row)->String_Arg0 = amount;
    }
    // A content update that lists the tabs' pages, as the game will once they exist (their
    // templates are not there, so pressing a tab opens nothing but switches as a page would).
    void ListThePages() {
        auto pages = ui().UIPathDic();
        for (const char* page : {UIMenu::kManoPage, UIMenu::kPVEPage, UIMenu::kIslandPage, UIMenu::kCharmCityMask})
            pages[page] = "Assets/GameAssets/UI/NotYet.json";
        const auto file = DataDir() / "Bundles" / "Assets/GameAssets/UIConfig/UIConfig.json";
        engine::file::CreateDirectories(file.parent_path());
        ASSERT_TRUE(engine::file::WriteAll(file, nlohmann::json(pages).dump()));
        ui().InitUIPrefabPath();
        // The charm city is part of this game; its request stands in for it.
        Framework::Features::MarkBuilt(Framework::Owner::CharmCity);
        UIServices::Current().CharmCityRewardsRequest = [] {};
    }
};

// The game as it is for the tabs whose pages are not part of it yet (the charm city's): they stay
// locked at any GDP, and a press keeps the village and its top bar on screen.
TEST_F(MenuTest, TabsWithoutTheirPagesStayLockedAndNeverHideTheVillage) {
    UIServices::Current().GetStageLimit = [](int) { return 0; };
    UIMenu* menu = Open<UIMenu>();
    ASSERT_NE(menu, nullptr);
    SetGdp(TokenNum("1Y"));
    auto* root = Framework::UIRoot::Instance();
    for (Framework::MyButton* tab : {menu->PVPBtn}) {
        SCOPED_TRACE(tab->node()->name());
        EXPECT_FALSE(tab->IsClickable());
        tab->clickAction();
        EXPECT_TRUE(root->normalCanvas->enabled());
        EXPECT_TRUE(root->fixedCanvas->enabled());
        EXPECT_FALSE(menu->BuildingBtn->interactable());  // home stays the current tab
    }
    EXPECT_TRUE(menu->GuideHand->ActiveSelf());  // over the PVE tab, whose page exists
}

// The General rows of the game: CharmCity Int_Arg0 100000 (tabs pressable), Int_Arg1 1000000
// (charm city opens); UnlockPVE pinned to "10W".
TEST_F(MenuTest, TabsUnlockByGdpAndTheCharmCityAndIslandStayUnlocked) {
    PinUnlockPVE("10W");
    UIServices::Current().GetStageLimit = [](int stage) { return stage == 1 ? 500 : 0; };
    ListThePages();
    UIMenu* menu = Open<UIMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->MissingMembers().empty());
    auto unlocked = [](Framework::MyButton* b) { return b->_SpriteInteractable; };
    EXPECT_FALSE(unlocked(menu->ManoBtn));
    EXPECT_FALSE(unlocked(menu->PVEBtn));
    EXPECT_FALSE(unlocked(menu->PVPBtn));
    EXPECT_FALSE(unlocked(menu->IslandBtn));

    SetGdp(TokenNum(99999));
    EXPECT_TRUE(unlocked(menu->ManoBtn));
    EXPECT_FALSE(unlocked(menu->PVEBtn));
    EXPECT_FALSE(unlocked(menu->IslandBtn));
    SetGdp(TokenNum(100000));
    EXPECT_TRUE(unlocked(menu->PVEBtn));
    EXPECT_TRUE(unlocked(menu->PVPBtn));
    EXPECT_TRUE(unlocked(menu->IslandBtn));
    // The PVE and business-hub checks stay subscribed; the charm city and island stay open.
    SetGdp(TokenNum(10));
    EXPECT_FALSE(unlocked(menu->ManoBtn));
    EXPECT_FALSE(unlocked(menu->PVEBtn));
    EXPECT_TRUE(unlocked(menu->PVPBtn));
    EXPECT_TRUE(unlocked(menu->IslandBtn));
}

TEST_F(MenuTest, ThePressedTabStaysDownAndOnlyHomeShowsTheVillageLayers) {
    ListThePages();
    UIMenu* menu = Open<UIMenu>();
    ASSERT_NE(menu, nullptr);
    auto* root = Framework::UIRoot::Instance();
    EXPECT_FALSE(menu->BuildingBtn->interactable());
    EXPECT_TRUE(root->normalCanvas->enabled());

    RedDotController::Instance().ChangeValue("Island/Unlock", 1);
    menu->IslandBtn->clickAction();
    EXPECT_FALSE(menu->IslandBtn->interactable());
    EXPECT_TRUE(menu->BuildingBtn->interactable());
    EXPECT_FALSE(root->normalCanvas->enabled());
    EXPECT_FALSE(root->fixedCanvas->enabled());
    EXPECT_EQ(RedDotController::Instance().GetValue("Island/Unlock"), 0);  // looked at

    menu->PVEBtn->clickAction();
    EXPECT_FALSE(menu->PVEBtn->interactable());
    EXPECT_TRUE(menu->IslandBtn->interactable());
    menu->BuildingBtn->clickAction();
    EXPECT_FALSE(menu->BuildingBtn->interactable());
    EXPECT_TRUE(root->normalCanvas->enabled());
    EXPECT_TRUE(root->fixedCanvas->enabled());
}

TEST_F(MenuTest, IslandAndPveTabsUnloadOncePerTwoMinutes) {
    int unloads = 0;
    Framework::StartupHooks::Get().unloadUnusedAssets = [&] { ++unloads; };
    ListThePages();
    UIMenu* menu = Open<UIMenu>();
    menu->IslandBtn->clickAction();
    StepSeconds(30);
    menu->PVEBtn->clickAction();
    EXPECT_EQ(unloads, 1);
    StepSeconds(100);  // the throttle restarted with the PVE press
    menu->IslandBtn->clickAction();
    EXPECT_EQ(unloads, 1);
    StepSeconds(121);
    menu->PVEBtn->clickAction();
    EXPECT_EQ(unloads, 2);
}

TEST_F(MenuTest, TheCharmCityTabShowsTheLockMaskOrWaitsBehindTheLoadingWindow) {
    bool loadingUpAtSend = false;
    int requests = 0;
    ListThePages();
    UIServices::Current().CharmCityRewardsRequest = [&] {
        ++requests;
        loadingUpAtSend = LoadingShown();
    };
    UIMenu* menu = Open<UIMenu>();
    SetGdp(TokenNum(100000));  // pressable, not yet open: the lock mask
    menu->PVPBtn->clickAction();
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(menu->PVPBtn->interactable());

    SetGdp(TokenNum(1000000));
    menu->PVPBtn->clickAction();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(loadingUpAtSend);
}

// The hand waits for 8570 GDP and for the tab itself to unlock (UnlockPVE "10W" here).
TEST_F(MenuTest, ThePveGuideHandShowsOnceAt8570OnceTheTabUnlocks) {
    PinUnlockPVE("10W");
    ListThePages();
    UIMenu* menu = Open<UIMenu>();
    SetGdp(TokenNum(8569));
    EXPECT_FALSE(menu->GuideHand->ActiveSelf());
    SetGdp(TokenNum(8570));
    EXPECT_FALSE(menu->GuideHand->ActiveSelf());  // the tab is still locked
    SetGdp(TokenNum(100000));
    EXPECT_TRUE(menu->GuideHand->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt(UIMenu::kPVEGuideDone), 1);
    menu->PVEBtn->clickAction();
    EXPECT_FALSE(menu->GuideHand->ActiveSelf());
    SetGdp(TokenNum(200000));
    EXPECT_FALSE(menu->GuideHand->ActiveSelf());
}

TEST_F(MenuTest, OnceShownTheGuideHandNeverListensAgain) {
    engine::Prefs::SetInt(UIMenu::kPVEGuideDone, 1);  // as a later run finds it
    UIMenu* menu = Open<UIMenu>();
    SetGdp(TokenNum(9000));
    EXPECT_FALSE(menu->GuideHand->ActiveSelf());
}

class TopBarTest : public VillageUiTest {
protected:
    TolvaneConfig::PlotDefine plot;
    std::vector<bool> plotDots;
    void UsePlot(TolvaneConfig::PlotTriggerType type, const char* target) {
        plot.triggerLimit = type;
        plot.limitCond.targetGDP = target;
        plot.uiTargetSketch = "目标";
        auto& s = UIServices::Current();
        s.GetCurrentPlot = [this] { return &plot; };
        s.PlotsInfoRedDotVisible = [this](bool on) { plotDots.push_back(on); };
    }
};

TEST_F(TopBarTest, CountersAndTheVillageNameFollowTheirEvents) {
    SetTitle(2);
    UITopInfoView* bar = Open<UITopInfoView>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->MissingMembers().empty());
    EXPECT_EQ(bar->goldText->text, player().GetGold().TokenCountText());  // the first refresh reads the wallet
    EXPECT_EQ(bar->villageTipName->text, "每天早起巡视田地");

    // More gold counts up (no icons fly here, so at once), a payment shows at once.
    const std::string before = bar->goldText->text;
    SetGold(TokenNum(1234));
    EXPECT_EQ(bar->goldText->text, before);
    StepSeconds(CounterRoll::kCountSeconds / 2 + 0.1);
    const int midway = std::stoi(bar->goldText->text);
    EXPECT_GT(midway, std::stoi(before));
    EXPECT_LT(midway, 1234);
    StepSeconds(1);
    EXPECT_EQ(bar->goldText->text, "1234");
    SetGold(TokenNum(1000));
    EXPECT_EQ(bar->goldText->text, "1000");
    SetGdp(TokenNum(5.5f, 1));
    SetDiamond(42);
    StepSeconds(1);
    EXPECT_EQ(bar->gdpText->text, TokenNum(5.5f, 1).TokenCountText());
    EXPECT_EQ(bar->diamondText->text, "42");
    SetTitle(3);
    EXPECT_EQ(bar->villageTipName->text, "带领乡亲们走上致富路");

    // A server nickname wins; an empty one falls back to the title.
    auto& cache = UIVillageInfoController::Instance().model().cacheUserRoot;
    cache = UserRoot{1, "", UserData{{}, "7", "幸福村"}};
    EventCenter::Broadcast(EventMsgType::TitleChange);
    EXPECT_EQ(bar->villageTipName->text, "幸福村");
    cache->data->nickname.clear();
    EventCenter::Broadcast(EventMsgType::TitleChange);
    EXPECT_EQ(bar->villageTipName->text, "带领乡亲们走上致富路");
}

TEST_F(TopBarTest, ThePlotTipColoursItsGoalAndSetsItsRedDot) {
    UsePlot(TolvaneConfig::PlotTriggerType::gdp, "1W");
    UITopInfoView* bar = Open<UITopInfoView>();
    SetGdp(TokenNum(10000));
    const std::string ten = TokenNum(10000).TokenCountText();
    EXPECT_EQ(bar->taskTipstext->text, "目标<color=#00ff1e>(GDP：" + ten + "/" + ten + ")</color>");
    EXPECT_TRUE(TopInfoController::Instance().plotResult);
    EXPECT_TRUE(bar->effect->ActiveSelf());
    ASSERT_FALSE(plotDots.empty());
    EXPECT_TRUE(plotDots.back());

    // Every product building founded, but the GDP short of the target: the GDP still to reach, in red.
    UsePlot(TolvaneConfig::PlotTriggerType::gdpAndProductNumber, "1Y");
    plot.limitCond.buildingNumber = 3;
    UIServices::Current().GetCurUnlockPbNum = [] { return 3; };
    SetGold(TokenNum(1));
    EXPECT_EQ(bar->taskTipstext->text, "目标<color=#ff5a5a>(GDP：" + ten + "/" +
                                           TokenNum(std::string_view("1Y")).TokenCountText() + ")</color>");
    EXPECT_FALSE(TopInfoController::Instance().plotResult);
    EXPECT_FALSE(plotDots.back());

    // A building below the required level.
    UsePlot(TolvaneConfig::PlotTriggerType::gdpAndProductID, "0");
    UIServices::Current().IsPlotTarget = [](int, int) { return false; };
    SetGold(TokenNum(2));
    EXPECT_EQ(bar->taskTipstext->text, "目标<color=#ff5a5a>(0/1)</color>");
    EXPECT_FALSE(TopInfoController::Instance().plotResult);
}

TEST_F(TopBarTest, ThePlotTipWaitsForTheTutorialPastStep2001) {
    UsePlot(TolvaneConfig::PlotTriggerType::gdp, "0");
    Framework::Features::MarkBuilt(Framework::Owner::Tutorial);
    auto& guide = TutorialController::Instance();
    guide.model = std::make_unique<TutorialModel>();
    guide.model->CurID(2001);
    UITopInfoView* bar = Open<UITopInfoView>();
    EXPECT_FALSE(bar->plotsInfoObj->ActiveSelf());
    guide.model->CurID(2002);
    bar->ShowPlotInfoObj();
    EXPECT_TRUE(bar->plotsInfoObj->ActiveSelf());
    UIServices::Current().GetCurrentPlot = [] { return nullptr; };
    bar->ShowPlotInfoObj();
    EXPECT_FALSE(bar->plotsInfoObj->ActiveSelf());
}

TEST_F(TopBarTest, TheTipFrameClosesSidewaysAndReopensWithTheNewText) {
    UsePlot(TolvaneConfig::PlotTriggerType::gdp, "0");
    UITopInfoView* bar = Open<UITopInfoView>();
    bar->tipsState = false;
    bar->ChangeText("新目标");  // closed: shown at once with the opening tween
    EXPECT_EQ(bar->taskTipstext->text, "新目标");
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(bar->TipFrame()->rect().localScale.x, 1);
    bar->ChangeText("再一个目标");
    EXPECT_EQ(bar->taskTipstext->text, "新目标");
    StepSeconds(0.2);
    EXPECT_EQ(bar->taskTipstext->text, "再一个目标");
}

// A goal too long for one line takes two inside the frame, which stops short of the right-hand
// side buttons; a short goal keeps one line sized to its text.
TEST_F(TopBarTest, TheGoalFrameStopsShortOfTheSideButtons) {
    UsePlot(TolvaneConfig::PlotTriggerType::gdp, "0");
    UITopInfoView* bar = Open<UITopInfoView>();
    bar->tipsState = false;
    bar->ChangeText("目标：苹果园升到5级<color=#ff5a5a>(GDP：1.32万/10万)</color>");
    StepSeconds(0.4);
    const auto frame = bar->TipFrame()->rect().GetWorldCorners();
    const auto side = bar->spvsrBtn->node()->rect().GetWorldCorners();
    EXPECT_LT(frame[2].x, side[0].x);
    EXPECT_TRUE(bar->taskTipstext->wrap);
    const float height = frame[1].y - frame[0].y;
    EXPECT_GE(height, bar->taskTipstext->PreferredHeight());
    EXPECT_GT(bar->taskTipstext->PreferredHeight(), bar->taskTipstext->fontSize * 1.5f);  // two lines

    bar->tipsState = false;
    bar->ChangeText("目标：建一座鱼塘");
    StepSeconds(0.4);
    EXPECT_FALSE(bar->taskTipstext->wrap);
    EXPECT_FLOAT_EQ(bar->TipFrame()->rect().sizeDelta.x, bar->taskTipstext->PreferredWidth() + 40);
    EXPECT_FLOAT_EQ(bar->TipFrame()->rect().sizeDelta.y, 32);
}

// A met goal lights a glow round the goal button, on every side of it, and no lit square beside
// it under the goal's frame.
TEST_F(TopBarTest, AMetGoalGlowsRoundItsButton) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    UsePlot(TolvaneConfig::PlotTriggerType::gdp, "1W");
    UITopInfoView* bar = Open<UITopInfoView>();
    StepSeconds(0.5);
    ASSERT_FALSE(bar->effect->ActiveSelf());
    const test_support::Screenshot unmet = screen.Shoot("goal-unmet");
    SetGdp(TokenNum(10000));
    StepSeconds(0.5);
    ASSERT_TRUE(bar->effect->ActiveSelf());
    const test_support::Screenshot met = screen.Shoot("goal-met");
    ASSERT_TRUE(unmet.Loaded() && met.Loaded());
    const auto button = bar->plotsInfoBtn->node()->rect().GetWorldCorners();
    const int left = static_cast<int>(button[0].x), right = static_cast<int>(button[2].x);
    const int top = 1280 - static_cast<int>(button[2].y), bottom = 1280 - static_cast<int>(button[0].y);
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += met.Picture().At(x, y) == unmet.Picture().At(x, y) ? 0 : 1;
        return n;
    };
    const int mid = (top + bottom) / 2;
    EXPECT_GT(changed(left - 16, mid - 8, left - 4, mid + 8), 0);   // left of the button
    EXPECT_GT(changed(left + 8, top - 16, right - 8, top - 4), 0);  // above it
    // Right of the glow, under the goal's frame and below it, as before but for a stray sparkle
    // of the burst (a lit square there changed all of it).
    EXPECT_LT(changed(right + 30, top, right + 60, bottom), 30 * (bottom - top) / 10);
}

TEST_F(TopBarTest, TheTowerButtonWaitsForItsGdp) {
    UITopInfoView* bar = Open<UITopInfoView>();
    EXPECT_FALSE(bar->buildTowerBtn->interactable());
    SetGdp(TokenNum(500000));
    EXPECT_TRUE(bar->buildTowerBtn->interactable());
    SetGdp(TokenNum(0));
    EXPECT_TRUE(bar->buildTowerBtn->interactable());
}

TEST_F(TopBarTest, TheTaskButtonWaitsBehindTheLoadingWindowAndCleansOncePerHalfMinute) {
    int cleanups = 0;
    bool loadingUp = false;
    Framework::StartupHooks::Get().unloadUnusedAssets = [&] { ++cleanups; };
    UIServices::Current().GetTaskRefreshAvailableFromView = [&] { loadingUp = LoadingShown(); };
    UITopInfoView* bar = Open<UITopInfoView>();
    bar->UITask_RuneBtn->clickAction();
    EXPECT_TRUE(loadingUp);
    StepSeconds(10);
    bar->UITask_RuneBtn->clickAction();
    EXPECT_EQ(cleanups, 1);
    StepSeconds(31);
    bar->UITask_RuneBtn->clickAction();
    EXPECT_EQ(cleanups, 2);
}

}  // namespace
}  // namespace Game::testing
