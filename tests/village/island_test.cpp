// The island over the game's tables and the server's own once-per-day counters: the three
// conditions revealed in order and met within one run, gold bars raising the level with one
// level-up per level and the base income following the level rows, the first visit's dialogue
// before the day's gold bars, once a server day, building with gold bars, and two screenshots.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/event_center.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/stage_property_system.h"
#include "player/ui_services.h"
#include "talk/talk_startup.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"
#include "tests/player/kept_grant_check.h"
#include "tests/support/headless_screen.h"
#include "tests/village/counter_server.h"
#include "tests/village/map_fixture.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/island/island_install.h"
#include "village/island/ui_island_development_controller.h"
#include "village/island/ui_island_development_view.h"
#include "village/village_hooks.h"

namespace Game::testing {
namespace {

// The General row "IslandUnlock" of the game: the committee at 20004, past PVE point 105, GDP 2000万.
constexpr int kCommitteeRank = 20004;
constexpr int kChapter = 105;

class IslandTest : public VillageMapTest {
protected:
    void SetUp() override {
        VillageMapTest::SetUp();
        server = std::make_unique<CounterServer>();
        ASSERT_TRUE(server->Ready());
        VillageHooks::Current().GetCurPVEPointID = [this] { return pvePoint; };
        InstallTalk();
        InstallIsland();
        RegisterRewardWindows();
        Framework::UIManager::Instance().Init();
        UITalkController::Instance().Init();
        UIShowRewardsController::Instance().Init();
        Framework::UIManager::Instance().PreloadUIForms<UIShowRewardsView>();
        StepFrames(2);
    }

    void StartIsland() {
        UIIslandDevelopmentController::Instance().Init();
        StepFrames(2);
    }
    void MeetAll() {
        BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(kCommitteeRank);
        SetGdp("2000W");
        pvePoint = kChapter + 1;
    }
    static UIIslandDevelopmentModel& Model() { return *UIIslandDevelopmentController::Instance().model; }
    static UIIslandDevelopmentView* Open() {
        Framework::UIManager::Instance().ShowUIForms<UIIslandDevelopmentView>();
        StepFrames(3);
        return UIIslandDevelopmentController::Instance().view.Get();
    }
    static PlayerData& Record() { return Framework::SystemControl::Get<PlayerSystem>()->Player(); }
    static void GiveGoldBars(int n) { Framework::SystemControl::Get<StagePropertySystem>()->AddIslandPropItem(n); }
    static bool TalkShown() { return Framework::UIManager::Instance().IsShown(std::string(UITalkView::kUIName)); }
    static void ReadTalk() {
        for (int i = 0; i < 10 && TalkShown(); ++i) {
            StepSeconds(0.6);
            Click(UITalkController::Instance().view.Get()->nextBtn);
        }
        StepSeconds(1);
    }
    static UIShowRewardsView* Rewards() { return UIShowRewardsController::Instance().UIShowRewardsView_; }
    static bool RewardsShown() { return UIShowRewardsController::Instance().IsShowing; }

    // The window opened on the headless screen; not Loaded when no picture could be taken.
    test_support::Screenshot Shoot(const char* name) {
        test_support::HeadlessScreen screen(DataDir());
        Framework::UIManager::Instance().ShowUIForms<UIIslandDevelopmentView>();
        StepFrames(3);
        return screen.Shoot(name);
    }

    std::unique_ptr<CounterServer> server;
    int pvePoint = 0;
};

TEST_F(IslandTest, TheLockedIslandRevealsItsConditionsInOrderAndOpensInTheSameRun) {
    StartIsland();
    struct Case {
        const char* what;
        int rank;
        const char* gdp;
        int point;
        bool build, gdpMark, chapterMark;
        const char* gdpText;
        const char* chapterText;
    } cases[] = {
        {"nothing met", 20001, "0", 0, false, false, false, "?????", "?????"},
        {"the committee", kCommitteeRank, "0", kChapter + 1, true, false, false, "GDP达到2000万", "?????"},
        {"committee and GDP, point not passed", kCommitteeRank, "2000W", kChapter, true, true, false, "GDP达到2000万",
         "通过青山村第5关"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(c.rank);
        SetGdp(c.gdp);
        pvePoint = c.point;
        UIIslandDevelopmentView* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->LockScene->ActiveSelf());
        EXPECT_FALSE(w->UnlockScene->ActiveSelf());
        EXPECT_EQ(w->lockTips->buildName->text, "村委会升到镇");
        EXPECT_EQ(w->lockTips->buildMask->ActiveSelf(), c.build);
        EXPECT_EQ(w->lockTips->GDPMask->ActiveSelf(), c.gdpMark);
        EXPECT_EQ(w->lockTips->chapterMask->ActiveSelf(), c.chapterMark);
        EXPECT_EQ(w->lockTips->GDPText->text, c.gdpText);
        EXPECT_EQ(w->lockTips->chapterName->text, c.chapterText);
    }
    // The last condition met in this run: the next opening shows the island.
    pvePoint = kChapter + 1;
    UIIslandDevelopmentView* w = Open();
    EXPECT_TRUE(w->UnlockScene->ActiveSelf());
    EXPECT_FALSE(w->LockScene->ActiveSelf());
}

TEST_F(IslandTest, GoldBarsRaiseTheLevelOncePerLevelAndTheIncomeFollowsTheLevelRows) {
    MeetAll();
    StartIsland();
    // Level costs 0, 20, 100, 280 with bonuses 0, 5 %, 10 %, 15 %: a fresh island is level 1.
    EXPECT_EQ(Model().Level, 1);
    EXPECT_EQ(Model().MaxExp, 20);
    int upgrades = 0;
    Framework::EventCenter::AddListener(Framework::EventMsgType::IslandUpgrade,
                                        Framework::CallBack<>([&] { ++upgrades; }));
    const float income = Wallet::BaseIncome();

    EXPECT_FALSE(Model().ReduceProp(100));  // none held: nothing changes
    EXPECT_EQ(Model().islandData.CumulativeConsumption, 0);
    GiveGoldBars(130);
    ASSERT_TRUE(Model().ReduceProp(100));  // two levels at once
    EXPECT_EQ(upgrades, 2);
    EXPECT_EQ(Model().Level, 3);
    EXPECT_EQ(Model().MaxExp, 280);
    EXPECT_NEAR(Wallet::BaseIncome(), income + 0.10f, 1e-5);
    EXPECT_EQ(Record().IslandProp, 30);

    // The level is derived again at the next start; the bonus is not added twice.
    SaveGameForTest();
    RestartVillage();
    StartIsland();
    EXPECT_EQ(Model().Level, 3);
    EXPECT_EQ(Model().islandData.CumulativeConsumption, 100);
    EXPECT_NEAR(Wallet::BaseIncome(), income + 0.10f, 1e-5);
}

TEST_F(IslandTest, TheFirstVisitTalksFirstThenClaimsTheDaysGoldBarsOnceAServerDay) {
    MeetAll();
    server->nowMs = 1'780'000'000'000;  // a fixed server moment
    StartIsland();
    UIIslandDevelopmentView* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(TalkShown());
    EXPECT_FALSE(RewardsShown());  // the claim waits for the dialogue's end
    // The talk's skip button stands clear of the island's own buttons.
    const test_support::PixelBox skip = test_support::BoxOf(UITalkController::Instance().view.Get()->skipBtn->node());
    const test_support::PixelBox info = test_support::BoxOf(w->IslandInfoBtn->node());
    EXPECT_TRUE(skip.y1 <= info.y0 || info.y1 <= skip.y0 || skip.x1 <= info.x0 || info.x1 <= skip.x0);
    ReadTalk();
    StepSeconds(1);
    ASSERT_TRUE(RewardsShown());
    Click(Rewards()->buttons.normalBtn_Gray);
    StepSeconds(1);
    EXPECT_EQ(Record().IslandProp, 2);  // the level-1 row's daily gold bars
    EXPECT_TRUE(Model().islandData.isFrist);

    // The same day: the server has no use left, nothing is claimed.
    Framework::UIManager::Instance().CloseUIForms<UIIslandDevelopmentView>();
    StepFrames(2);
    Open();
    StepSeconds(1);
    EXPECT_FALSE(RewardsShown());
    EXPECT_FALSE(TalkShown());
    EXPECT_EQ(Record().IslandProp, 2);

    // The next server day the gold bars come again.
    server->nowMs += 24LL * 3600 * 1000;
    Framework::UIManager::Instance().CloseUIForms<UIIslandDevelopmentView>();
    StepFrames(2);
    Open();
    StepSeconds(1);
    ASSERT_TRUE(RewardsShown());
    Click(Rewards()->buttons.normalBtn_Gray);
    StepSeconds(1);
    EXPECT_EQ(Record().IslandProp, 4);
}

TEST_F(IslandTest, GoldBarsAndPiecesWhosePopUpWasNeverPressedAreOfferedOnceAfterARestart) {
    MeetAll();
    StartIsland();
    Model().islandData.isFrist = true;  // no dialogue in the way
    struct Case {
        const char* what;
        std::function<void()> claim;
    };
    const Case cases[] = {
        {"the day's gold bars (counter 3)", [] { Open(); }},
        {"the swimsuit pieces (counter 4)", [] { UIIslandDevelopmentController::Instance().view.Get()->CheckTime(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.claim();
        StepSeconds(1);
        ASSERT_TRUE(RewardsShown());
        ExpectKeptAcrossRestart(ShownRewardList(), nullptr, [](int n) { StepFrames(n); });
    }
}

TEST_F(IslandTest, AGarbledCounterReplyGrantsNothing) {
    MeetAll();
    StartIsland();
    Model().islandData.isFrist = true;  // no dialogue in the way
    server->garbled = true;
    Open();
    StepSeconds(1);
    EXPECT_FALSE(RewardsShown());
    EXPECT_EQ(Record().IslandProp, 0);
    EXPECT_FALSE(Model().islandData.alreadyGetGoldBarReward);
}

TEST_F(IslandTest, BuildingWithExactlyTheCostLeavesNoGoldBarsAndRaisesItToLevelOne) {
    MeetAll();
    StartIsland();
    Model().islandData.isFrist = true;
    server->Spend(UIIslandDevelopmentModel::kGoldBarCounter);  // today's bars taken earlier
    UIIslandDevelopmentView* w = Open();
    ASSERT_NE(w, nullptr);
    IslandBuildingView* first = w->BuildingViews().front();
    EXPECT_EQ(first->ID, 100);
    EXPECT_EQ(first->upgradeCost, 2);
    EXPECT_EQ(first->costText->text, "建造消耗：2");

    Click(first->unlockBtn);  // too few gold bars: the tips panel in its build form
    EXPECT_TRUE(w->BuildingTipsWindow->ActiveSelf());
    EXPECT_EQ(w->upgradeTitleText->text, "建造");
    Click(w->CloseBuildingTipsWindowBtn);

    GiveGoldBars(2);
    Click(first->unlockBtn);
    StepSeconds(2);  // the smoke plays, then the building stands
    EXPECT_EQ(Record().IslandProp, 0);
    EXPECT_EQ(first->lv, 1);
    EXPECT_EQ(Model().GetBuildingLV(100), 1);
    EXPECT_EQ(first->LV->text, "等级 1");
    EXPECT_FALSE(first->upgradeBtn->node()->ActiveSelf());  // the next level's 4 bars are not held
    EXPECT_EQ(w->ExpText->text, "2/20");
}

TEST_F(IslandTest, TheInformationPanelAtTheTopLevelShowsMax) {
    MeetAll();
    StartIsland();
    Model().islandData.isFrist = true;
    GiveGoldBars(6000);
    Model().ReduceProp(6000);
    UIIslandDevelopmentView* w = Open();
    Click(w->IslandInfoBtn);
    auto* info = w->IslandInfoPanel->GetComponent<UIIslandInfoPanel>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->level->text, "10");
    EXPECT_EQ(info->curProfit->text, "45%");
    for (auto* t : {info->nextLevel, info->nextProfit, info->nextFragment}) EXPECT_EQ(t->text, "Max");
}

TEST_F(IslandTest, TheLockedIslandOnScreen) {
    StartIsland();
    const test_support::Screenshot taken = Shoot("island_locked");
    const test_support::PngPicture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    // The framed condition panel in the middle of the grey-blue locked picture; no mark is shown.
    auto brown = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    EXPECT_GT(shot.Count(cx - 300, cy - 80 - 40, cx - 276, cy - 80 + 40, brown), 100);
    auto cream = [](engine::Color c) { return c.r > 240 && c.g > 225 && c.b > 190; };
    EXPECT_TRUE(cream(shot.At(cx + 220, cy - 80 - 70)));  // no committee mark
    const auto corner = shot.At(20, 300);
    EXPECT_LT(corner.r, 0x80);
    EXPECT_LT(corner.g, 0x90);
}

TEST_F(IslandTest, TheOpenIslandOnScreen) {
    MeetAll();
    StartIsland();
    Model().islandData.isFrist = true;
    server->Spend(UIIslandDevelopmentModel::kGoldBarCounter);
    const test_support::Screenshot taken = Shoot("island_open");
    const test_support::PngPicture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    // The sky-blue top of the island picture, the sand and the gold claim button below the buildings.
    const auto sky = shot.At(20, 20);
    EXPECT_GT(sky.b, 0xC0);
    EXPECT_GT(sky.g, 0xA0);
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    auto goldish = [](engine::Color c) { return c.r > 200 && c.g > 140 && c.b < 120; };
    EXPECT_GT(shot.Count(cx - 140, cy + 440, cx + 140, cy + 500, goldish), 1000);
}

// A building not yet built names its price with the gold bar's icon on its button, the
// information panel has the pop-up frame with its rows on an inset, and a built building shows
// its picture.
TEST_F(IslandTest, TheBuildPriceShowsItsIconAndTheInformationPanelIsFramed) {
    MeetAll();
    StartIsland();
    Model().islandData.isFrist = true;
    server->Spend(UIIslandDevelopmentModel::kGoldBarCounter);
    test_support::HeadlessScreen screen(DataDir());
    UIIslandDevelopmentView* w = Open();
    ASSERT_NE(w, nullptr);
    IslandBuildingView* first = w->BuildingViews().front();
    ASSERT_TRUE(first->unlockBtn->node()->ActiveInHierarchy());
    const test_support::Screenshot builds = screen.Shoot("island_builds", "VILLAGE_KEEP_ISLAND_SCREENSHOT");
    ASSERT_TRUE(builds.Loaded());
    auto gold = [](engine::Color c) { return c.r > 200 && c.g > 150 && c.b < 90; };
    // The icon at the button's right end, clear of the price text.
    const test_support::PixelBox button = test_support::BoxOf(first->unlockBtn->node());
    EXPECT_GT(builds.Picture().Count(button.x1 - 64, button.y0, button.x1 - 12, button.y1, gold), 100);
    EXPECT_EQ(first->costText->text, "建造消耗：2");

    Click(w->IslandInfoBtn);
    StepSeconds(0.3);
    const test_support::Screenshot info = screen.Shoot("island_info", "VILLAGE_KEEP_ISLAND_INFO_SCREENSHOT");
    const test_support::PngPicture& shot = info.Picture();
    ASSERT_TRUE(shot.Loaded());
    auto brown = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    auto inset = [](engine::Color c) {
        return c.r > 225 && c.r < 250 && c.g > 205 && c.g < 235 && c.b > 160 && c.b < 215;
    };
    const test_support::PixelBox panel = test_support::BoxOf(w->IslandInfoPanel);
    const int mid = (panel.y0 + panel.y1) / 2;
    EXPECT_GT(shot.Count(panel.x0, mid - 40, panel.x0 + 24, mid + 40, brown), 100);
    // The comparison rows stand on the inset, left of the current level's column.
    const test_support::PixelBox row = test_support::BoxOf(w->IslandInfoPanel->Find("curProfit"));
    EXPECT_GT(shot.Count(panel.x0 + 40, row.y0, panel.x0 + 60, row.y1, inset), 400);

    // Built, the building shows its own picture in colour, not a blank card over it.
    Click(w->IslandInfoPanel->GetComponent<UIIslandInfoPanel>()->CloseBtn);
    GiveGoldBars(2);
    Click(first->unlockBtn);
    StepSeconds(3);
    ASSERT_EQ(first->lv, 1);
    const test_support::Screenshot built = screen.Shoot("island_built", "VILLAGE_KEEP_ISLAND_BUILT_SCREENSHOT");
    ASSERT_TRUE(built.Loaded());
    const test_support::PixelBox picture = test_support::BoxOf(first->BuildingImage->node());
    auto coloured = [](engine::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60; };
    EXPECT_GT(built.Picture().Count(picture.x0, picture.y0, picture.x1, picture.y1, coloured), picture.Area() / 10);
}

// The day's gold-bar pop-up names the island on a ribbon: its white title never stands bare on
// the light panel.
TEST_F(IslandTest, TheGoldBarPopUpsTitleStandsOnARibbon) {
    MeetAll();
    StartIsland();
    Model().islandData.isFrist = true;  // the first visit's talk is over
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_NE(Open(), nullptr);
    StepSeconds(1);
    ASSERT_TRUE(RewardsShown());
    StepSeconds(6);  // past the toast of the double button's unanswered ad switch
    const test_support::Screenshot taken = screen.Shoot("island_gold", "VILLAGE_KEEP_ISLAND_GOLD_SCREENSHOT");
    ASSERT_TRUE(taken.Loaded());
    const test_support::PixelBox title = test_support::BoxOf(Rewards()->titles.isLandGoldBarTitle);
    auto blue = [](engine::Color c) { return c.b > 150 && c.b > c.r + 60; };
    auto white = [](engine::Color c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    EXPECT_GT(taken.Picture().Count(title.x0, title.y0, title.x1, title.y1, blue), title.Area() / 3);
    EXPECT_GT(taken.Picture().Count(title.x0, title.y0, title.x1, title.y1, white), 200);
}

}  // namespace
}  // namespace Game::testing
