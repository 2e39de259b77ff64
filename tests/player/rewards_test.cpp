// The reward pop-up: forms in construction order one at a time, held by a plot talk, stopped by a
// challenge form; the normal and doubled claims grant exactly once; the window re-enables its
// buttons when the video of its placement fails; the closing timer closes only its own form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "config/config_helper.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_render.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "framework/event_center.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_switch_config.h"
#include "player/building_picture.h"
#include "player/player_hooks.h"
#include "player/player_system.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/show_rewards_forms.h"
#include "player/rewards/ui_building_show_rewards.h"
#include "player/rewards/ui_item.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/service_hooks.h"
#include "player/stage_property_system.h"
#include "tests/player/kept_grant_check.h"
#include "tests/player/services_fixture.h"
#include "tests/support/on_screen.h"

namespace Game::testing {
namespace {

using TolvaneConfig::RewardItem;
using Items = std::vector<RewardItem>;
constexpr int kGold = 1001, kDiamond = 1002, kIncomeRatio = 9001;

class RewardsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        StartGameServer();
        // Preloaded hidden when the game scene becomes active.
        Framework::UIManager::Instance().PreloadUIForms<UIShowRewardsView>();
    }

    static std::shared_ptr<TwoButtonShowRewards> TwoButtons(Items items, float ratio = 2) {
        auto form = UIShowRewardsDataBase::New<TwoButtonShowRewards>(std::make_shared<Items>(std::move(items)),
                                                                     ShowRewardsItemType::MiddleReward, ratio,
                                                                     "直接领取", nullptr, "双倍领取", nullptr);
        form->adsType = AdsType::TaskBigBox;
        return form;
    }
    static UIShowRewardsController& Queue() { return UIShowRewardsController::Instance(); }
    static UIShowRewardsView& View() { return *Queue().UIShowRewardsView_; }
    static UIShowRewardsDataBase* Shown() { return Queue().UIShowRewardsView_ ? View().dataBase.get() : nullptr; }
    static PlayerSystem& Player() { return *Framework::SystemControl::Get<PlayerSystem>(); }
    // A claim, then the window's exit and closed hook.
    static void Press(Framework::MyButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->interactable());
        b->Press();
        StepFrames(3);
    }
    static bool Interactable(Framework::MyButton* b) { return b && b->interactable(); }
};

TEST_F(RewardsTest, FormsShowOneAtATimeInConstructionOrder) {
    const TokenNum gold = Player().GetGold();
    auto first = TwoButtons({{kGold, 100}});
    Queue().ShowForm(false);
    auto second = TwoButtons({{kDiamond, 7}});
    Queue().ShowForm(false);
    EXPECT_EQ(Shown(), first.get());
    EXPECT_TRUE(Queue().IsShowing);

    Press(View().buttons.normalBtn_Gray);
    EXPECT_EQ(Shown(), second.get());
    EXPECT_EQ(Player().GetGold(), gold + 100);
    Press(View().buttons.normalBtn_Gray);
    EXPECT_FALSE(Queue().IsShowing);
    EXPECT_EQ(flights, 2);
}

TEST_F(RewardsTest, APlotTalkHoldsTheQueueUntilItEnds) {
    plotTalking = true;
    auto form = TwoButtons({{kGold, 10}});
    Queue().ShowForm(false);
    EXPECT_FALSE(Queue().IsShowing);
    plotTalking = false;
    Queue().Init();
    Framework::EventCenter::Broadcast(Framework::EventMsgType::PlotTalkEnd);
    EXPECT_EQ(Shown(), form.get());
}

TEST_F(RewardsTest, AChallengeFormStopsTheQueueUntilTheNextShowForm) {
    auto challenge = TwoButtons({{kGold, 10}});
    challenge->SetIsChallenge(true);
    Queue().ShowForm(false);
    auto a = TwoButtons({{kGold, 1}});
    auto b = TwoButtons({{kGold, 2}});
    Queue().ShowForm(false);  // waits: the challenge is showing
    Press(View().buttons.normalBtn_Gray);
    EXPECT_FALSE(Queue().IsShowing);
    EXPECT_EQ(Queue().CacheRewardsInfoQueue.size(), 2u);
    Queue().ShowForm(false);
    EXPECT_EQ(Shown(), a.get());
}

TEST_F(RewardsTest, TheNormalRatioScalesTheShownNumbersAndLeavesTheCallersItems) {
    struct Case {
        int number;
        float normalRatio;
        int shown;
    };
    // Charm 6's ×1.3 and charm 7's ×1.2 keep their promise (10 diamonds → 13); a fraction left
    // over is dropped.
    for (auto c : {Case{10, 1.3f, 13}, Case{10, 1.2f, 12}, Case{30, 1.5f, 45}, Case{30, 2.0f, 60}, Case{30, 2.9f, 87},
                   Case{15, 1.3f, 19}}) {
        auto items = std::make_shared<Items>(Items{{kDiamond, c.number}});
        const int before = Player().GetDiamond();
        auto form = UIShowRewardsDataBase::New<TwoButtonShowRewards>(items, ShowRewardsItemType::BottomReward, 2.0f, "",
                                                                     nullptr, "", nullptr);
        form->NormalRatio = c.normalRatio;
        Queue().ShowForm(false);
        ASSERT_EQ(form->tmpRewards.size(), 1u);
        EXPECT_EQ(form->tmpRewards[0].ItemNumber, c.shown) << c.normalRatio;
        Press(View().buttons.normalBtn_Gray);
        EXPECT_EQ(Player().GetDiamond(), before + c.shown) << c.normalRatio;
        EXPECT_EQ((*items)[0].ItemNumber, c.number);
    }
}

// A kept grant offered after a restart keeps its doubling video: the video grants the ratio once.
// Grants kept by older saves under "UnclaimedBuildingRewards" move into the shared store.
TEST_F(RewardsTest, AKeptGrantOfferedAgainDoublesOnceAndOldBuildingRewardsMoveIntoTheStore) {
    PreloadVideo();
    auto form = TwoButtons({{kDiamond, 10}}, 3);
    PendingGrants::Hold(*form, "Test");
    Queue().ShowForm(false);
    QuitWithRewardsUnpressed([](int n) { StepFrames(n); });
    StartRewardsAgain([](int n) { StepFrames(n); });
    ASSERT_NE(Shown(), nullptr);
    const int diamonds = Player().GetDiamond();
    Press(View().buttons.doubleBtn);
    StepSeconds(Video().videoSeconds + 3);
    EXPECT_EQ(Player().GetDiamond(), diamonds + 30);
    EXPECT_TRUE(PendingGrants::Owed().empty());
    StartRewardsAgain([](int n) { StepFrames(n); });
    EXPECT_FALSE(Queue().IsShowing);

    engine::Prefs::SetString("UnclaimedBuildingRewards", "20002");
    QuitWithRewardsUnpressed([](int n) { StepFrames(n); });
    StartRewardsAgain([](int n) { StepFrames(n); });
    EXPECT_FALSE(engine::Prefs::HasKey("UnclaimedBuildingRewards"));
    ASSERT_EQ(PendingGrants::Owed().size(), 1u);
    EXPECT_EQ(PendingGrants::Owed()[0].key, "20002");
    auto* building = dynamic_cast<UIBuildingShowRewards*>(Shown());
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->cfg.id, 20002);
}

TEST_F(RewardsTest, EveryItemOfAClaimHasItsOwnCellSideBySide) {
    for (auto type : {ShowRewardsItemType::MiddleReward, ShowRewardsItemType::BottomReward}) {
        auto form = UIShowRewardsDataBase::New<TwoButtonShowRewards>(
            std::make_shared<Items>(Items{{kDiamond, 15}, {kGold, 1000}}), type, 2.0f, "", nullptr, "", nullptr);
        Queue().ShowForm(false);
        ASSERT_EQ(Shown(), form.get());
        auto& list = type == ShowRewardsItemType::MiddleReward ? View().scrollView.middle : View().scrollView.bottom;
        std::vector<float> xs;
        for (auto* cell : list.cells)
            if (cell->ActiveSelf()) xs.push_back(cell->rect().anchoredPosition.x);
        ASSERT_EQ(xs.size(), 2u);
        // Apart by at least a cell's width, so neither covers the other.
        EXPECT_GE(std::abs(xs[1] - xs[0]), list.cells[0]->rect().size().x);
        Press(View().buttons.normalBtn_Gray);
    }
}

TEST_F(RewardsTest, AWatchedDoubleGrantsEveryItemTimesTheRatioOnceAndIncomeRatiosOnce) {
    PreloadVideo();
    const TokenNum gold = Player().GetGold();
    const float income = Player().GetCurrentBaseIncome();
    const int diamonds = Player().GetDiamond();
    auto form = TwoButtons({{kGold, 100}, {kIncomeRatio, 5}, {kDiamond, 3}}, 1.5f);
    Queue().ShowForm(false);
    View().buttons.doubleBtn->Press();
    EXPECT_FALSE(Interactable(View().buttons.normalBtn_Gray));
    StepSeconds(Video().videoSeconds + 0.1);  // watched to the end

    EXPECT_EQ(Player().GetGold(), gold + 150);
    EXPECT_FLOAT_EQ(Player().GetCurrentBaseIncome(), income + 0.05f);
    EXPECT_EQ(Player().GetDiamond(), diamonds + 4);  // 4.5 truncated
    // Nothing of the form can be pressed again, not even after the 3-second unlock.
    StepSeconds(0.5);
    EXPECT_TRUE(View().doubleImage.doubleRoot->ActiveSelf());
    EXPECT_FALSE(Interactable(View().buttons.normalBtn_Gray));
    EXPECT_FALSE(Interactable(View().buttons.doubleBtn));
    StepSeconds(1.0);
    EXPECT_FALSE(Queue().IsShowing);
    StepSeconds(3);
    EXPECT_EQ(Player().GetGold(), gold + 150);
    EXPECT_EQ(flights, 2);  // the gold and the diamonds fly once each; the income ratio has no icon
}

TEST_F(RewardsTest, ALateVideoAfterANormalClaimGrantsNothingAndLeavesTheNextFormOpen) {
    Video().loadDelaySeconds = 4;  // the video is still loading when the buttons unlock
    const int diamonds = Player().GetDiamond();
    auto first = TwoButtons({{kDiamond, 10}});
    Queue().ShowForm(false);
    auto second = TwoButtons({{kDiamond, 1}});
    Queue().ShowForm(false);
    View().buttons.doubleBtn->Press();
    StepSeconds(3.1);
    Press(View().buttons.normalBtn_Gray);  // the 3-second unlock let the player claim normally
    EXPECT_EQ(Shown(), second.get());
    StepSeconds(1 + Video().videoSeconds + 1.5);  // the video arrives, plays and is watched
    EXPECT_EQ(Player().GetDiamond(), diamonds + 10);
    EXPECT_EQ(Shown(), second.get());
    EXPECT_TRUE(Queue().IsShowing);
    EXPECT_TRUE(Interactable(View().buttons.normalBtn_Gray));
}

TEST_F(RewardsTest, AFailedVideoOfTheWindowsPlacementsReEnablesItsClaimButtons) {
    auto form = TwoButtons({{kDiamond, 1}});
    Queue().ShowForm(false);
    auto& b = View().buttons;
    form->SetButtonInteractableEnable(false);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::AdsPlayFailed, AdsType::FlashingAds);
    EXPECT_FALSE(Interactable(b.doubleBtn));
    Framework::EventCenter::Broadcast(Framework::EventMsgType::AdsPlayFailed, AdsType::TaskBigBox);
    EXPECT_TRUE(Interactable(b.doubleBtn));
    EXPECT_TRUE(Interactable(b.normalBtn_Gray));
    EXPECT_TRUE(Interactable(b.normalBtn_Green));
    EXPECT_TRUE(Interactable(b.sureBtn));
    EXPECT_FALSE(Interactable(View().closeButton));

    // A closed-early video: the placement's failure, the buttons back, and nothing granted.
    PreloadVideo();
    Video().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::CloseEarly;
    const int diamonds = Player().GetDiamond();
    failed.clear();
    b.doubleBtn->Press();
    StepSeconds(1.5);
    EXPECT_EQ(failed, std::vector<AdsType>{AdsType::TaskBigBox});
    EXPECT_TRUE(Interactable(b.doubleBtn));
    EXPECT_EQ(Player().GetDiamond(), diamonds);
    Press(b.normalBtn_Gray);
    EXPECT_EQ(Player().GetDiamond(), diamonds + 1);
}

TEST_F(RewardsTest, AnAddItemFormsCloseButtonGrantsItsItemsOnce) {
    const int diamonds = Player().GetDiamond();
    auto form = UIShowRewardsDataBase::New<AdsShowRewards>(std::make_shared<Items>(Items{{kDiamond, 30}}));
    Queue().ShowForm(false);
    EXPECT_TRUE(View().effects.winEffect->ActiveSelf());
    auto* close = View().closeButton;
    close->Press();
    close->Press();
    StepFrames(3);
    EXPECT_EQ(Player().GetDiamond(), diamonds + 30);
    EXPECT_FALSE(Queue().IsShowing);
}

TEST_F(RewardsTest, AFormWithoutItemsShowsNoList) {
    auto form = UIShowRewardsDataBase::New<OneCloseButtonShowRewards>(nullptr);
    Queue().ShowForm(false);
    EXPECT_EQ(Shown(), form.get());
    EXPECT_FALSE(View().scrollView.scrollViewRoot->ActiveSelf());
}

// A building transformation: its form waits for the end of the upgrade animation, and for the
// building's plot talk first when its row has one (11001: none; 11002: plot 1002).
TEST_F(RewardsTest, ATransformedBuildingsFormFollowsItsUpgradeAnimationAndItsPlotTalk) {
    using Framework::EventCenter;
    using Framework::EventMsgType;
    std::vector<int> talks;
    ServiceHooks::Current().BuildingStartPlotTalk = [&](int plot) {
        talks.push_back(plot);
        plotTalking = true;
    };
    Queue().Init();
    EventCenter::Broadcast(EventMsgType::BuildingTransition, 11001);
    EXPECT_FALSE(Queue().IsShowing);
    EventCenter::Broadcast(EventMsgType::UFOEnd);
    ASSERT_TRUE(Queue().IsShowing);
    EXPECT_EQ(View().titles.buildingTitleText->text, "恭喜获得小麦田");  // "BuildingName"
    Press(View().buttons.normalBtn_Gray);

    EventCenter::Broadcast(EventMsgType::BuildingTransition, 11002);
    EventCenter::Broadcast(EventMsgType::UFOEnd);
    EXPECT_EQ(talks, std::vector<int>{1002});
    EXPECT_FALSE(Queue().IsShowing);
    plotTalking = false;
    EventCenter::Broadcast(EventMsgType::PlotTalkEnd);
    EXPECT_TRUE(Queue().IsShowing);
    Press(View().buttons.normalBtn_Gray);

    // A talk that cannot start sends no end: the form is shown at once instead of waiting.
    ServiceHooks::Current().BuildingStartPlotTalk = [&](int plot) { talks.push_back(plot); };
    EventCenter::Broadcast(EventMsgType::BuildingTransition, 11003);
    EventCenter::Broadcast(EventMsgType::UFOEnd);
    EXPECT_TRUE(Queue().IsShowing);
}

// A stage's reward pays what its window lists. 直接领取 pays the list once, also when the stage's
// form is asked for again (a repeated event, or its kept grant already queued by a restart); only a
// watched video doubles it, the video the server's force switch puts behind 直接领取 included, and
// then the window shows its ×2 mark.
TEST_F(RewardsTest, AStagesRewardPaysItsListOnceAndDoublesOnlyThroughAWatchedVideo) {
    using Framework::EventCenter;
    using Framework::EventMsgType;
    // The one item the window lists.
    auto listed = [] {
        const auto list = ShownRewardList();
        return list.size() == 1 ? std::pair{list[0].ItemID, list[0].ItemNumber} : std::pair{0, 0};
    };
    Queue().Init();
    const int diamonds = Player().GetDiamond();
    EventCenter::Broadcast(EventMsgType::NewBuilding, 15002);
    EventCenter::Broadcast(EventMsgType::NewBuilding, 15002);
    ASSERT_TRUE(Queue().IsShowing);
    EXPECT_EQ(listed(), (std::pair{kDiamond, 100}));
    Press(View().buttons.normalBtn_Gray);
    EXPECT_FALSE(Queue().IsShowing) << "a second form of the same stage";
    EXPECT_EQ(Player().GetDiamond(), diamonds + 100);
    EventCenter::Broadcast(EventMsgType::NewBuilding, 15002);
    EXPECT_FALSE(Queue().IsShowing) << "a taken stage reward offered again";

    // Kept across a quit, then the stage's event comes again before its button is taken.
    EventCenter::Broadcast(EventMsgType::NewBuilding, 20002);
    QuitWithRewardsUnpressed([](int n) { StepFrames(n); });
    StartRewardsAgain([](int n) { StepFrames(n); });
    EventCenter::Broadcast(EventMsgType::NewBuilding, 20002);
    ASSERT_TRUE(Queue().IsShowing);
    EXPECT_EQ(listed(), (std::pair{kDiamond, 100}));
    Press(View().buttons.normalBtn_Gray);
    EXPECT_FALSE(Queue().IsShowing);
    EXPECT_EQ(Player().GetDiamond(), diamonds + 200);

    // The force switch turns 直接领取 into the video: watched, it pays the double and marks it.
    auto& switches = AdsSwitchConfig::switchData();
    if (!switches) switches.emplace();
    switches->data.switches["SwitchForce"] = 1.0f;
    PreloadVideo();
    EventCenter::Broadcast(EventMsgType::NewBuilding, 11001);
    ASSERT_TRUE(Queue().IsShowing);
    EXPECT_EQ(listed(), (std::pair{kDiamond, 10}));
    View().buttons.normalBtn_Gray->Press();
    StepSeconds(Video().videoSeconds + 0.1);
    EXPECT_EQ(Player().GetDiamond(), diamonds + 220);
    EXPECT_TRUE(View().doubleImage.doubleRoot->ActiveSelf());
    switches->data.switches["SwitchForce"] = 0.0f;
}

// A product stage's pop-up: the building's picture in the middle, the output gain with the
// specialty the stage yields (11002 yields item 11001), its sound, and the guide hand's first time.
TEST_F(RewardsTest, AProductStagesPopUpShowsItsPictureAndOutputGain) {
    std::vector<std::string> sounds;
    Framework::UIHooks::Get().playShortSound = [&](const std::string& s) { sounds.emplace_back(s); };
    ServiceHooks::Current().GetPbModelCreateGoldDes = [](int id) { return "gain of " + std::to_string(id); };
    const auto atlas = engine::Paths::ContentRoot() + "/Assets/GameAssets/Atlas/Specialty.json";
    ASSERT_TRUE(std::filesystem::exists(atlas));
    engine::Prefs::DeleteKey(UIBuildingShowRewards::kProductFirst);
    Queue().Init();
    for (int id : {11002, 11003}) {
        SCOPED_TRACE(id);
        Framework::EventCenter::Broadcast(Framework::EventMsgType::NewBuilding, id);
        ASSERT_TRUE(Queue().IsShowing);
        auto& middle = View().middleElement;
        ASSERT_TRUE(middle.buildingSpineRoot->ActiveInHierarchy());
        ASSERT_EQ(middle.buildingSpineRoot->ChildCount(), 1);  // the previous picture went with its form
        engine::Node* picture = middle.buildingSpineRoot->Child(0);
        const auto* row = TolvaneConfig::ConfigHelper::tableConfig()->GetBuildingByid(id);
        // The stage's drawn picture (its stand-in template shows the building atlas's sprite).
        const auto* image = picture->GetComponent<engine::Image>();
        EXPECT_EQ(image->sprite.ref.sprite, "pb_" + std::to_string(id));
        EXPECT_TRUE(image->sprite.hasPicture);
        EXPECT_NE(image->color, BuildingPlaceholderColor(*row));
        EXPECT_TRUE(middle.buildingAddationRoot->ActiveInHierarchy());
        EXPECT_EQ(middle.buildingCreateTxt->text, "gain of " + std::to_string(id));
        const auto* spec = TolvaneConfig::ConfigHelper::tableConfig()->GetItemByid(id == 11002 ? 11001 : 11002);
        EXPECT_EQ(middle.unlockSpecImage->sprite.ref.sprite, spec->icon.SpriteName);
        EXPECT_FALSE(View().effects.committeeEffect->ActiveSelf());
        EXPECT_EQ(engine::Prefs::GetInt(UIBuildingShowRewards::kProductFirst), 1);
        Press(View().buttons.normalBtn_Gray);
    }
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ui_building_guzhang"), 2);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound_fireworks"), 0);
}

TEST_F(RewardsTest, TheCommitteesClaimSetsOffFireworksForSevenSeconds) {
    Queue().Init();
    std::vector<std::string> sounds;
    Framework::UIHooks::Get().playShortSound = [&](const std::string& s) { sounds.emplace_back(s); };
    Framework::EventCenter::Broadcast(Framework::EventMsgType::NewBuilding, 20002);
    ASSERT_TRUE(Queue().IsShowing);
    // The committee's own effect and sound come with the window, before any claim.
    EXPECT_TRUE(View().effects.committeeEffect->ActiveSelf());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound_fireworks"), 1);
    EXPECT_FALSE(View().middleElement.buildingAddationRoot->ActiveSelf());
    Press(View().buttons.normalBtn_Gray);
    auto fireworks = [] { return engine::SceneManager::FindComponent<UIShowRewardsFireworkView>(); };
    ASSERT_NE(fireworks(), nullptr);
    // Drawn over the screen, and a touch goes through them to what lies below.
    StepSeconds(0.5);
    EXPECT_TRUE(test_support::DrawnOnScreen(fireworks()->node()));
    const engine::UiHit hit = engine::RaycastUi(engine::Screen::Width() / 2, engine::Screen::Height() / 2,
                                                engine::Screen::Width(), engine::Screen::Height());
    EXPECT_TRUE(!hit.node || !hit.node->IsChildOf(fireworks()->node()));
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound_fireworks"), sounds.end());
    StepSeconds(6);
    EXPECT_NE(fireworks(), nullptr);
    StepSeconds(1);
    StepFrames(3);
    EXPECT_EQ(fireworks(), nullptr);
}

// The reward cell reads what the wallet grants for the item: plain gold and diamonds as their number,
// the income ratio as a percentage, only the income item of gold as minutes of output.
TEST_F(RewardsTest, TheRewardCellShowsWhatTheWalletGrants) {
    engine::Node* node = engine::AssetManager::Instantiate("Assets/GameAssets/UI/Cells/UIItem.json", nullptr);
    ASSERT_NE(node, nullptr);
    auto* cell = node->GetComponent<UIItem>();
    ASSERT_NE(cell, nullptr);
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    ASSERT_NE(wallet, nullptr);
    constexpr int kGoldIncome = 9101;
    struct Case {
        RewardItem item;
        std::string shown;
        bool longLabel;
    };
    const Case cases[] = {
        {{kGold, 5000}, "5000", false},
        {{kDiamond, 30}, "30", false},
        {{kIncomeRatio, 5}, "5%", true},
        {{kGoldIncome, 10}, (goldPerSecond * 600).TokenCountText(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.ItemID);
        cell->ItemSetRewardNoIncome(c.item);
        EXPECT_EQ(cell->numberTxt->text, c.shown);
        EXPECT_EQ(cell->longLabel->ActiveSelf(), c.longLabel);
        const TokenNum gold = Player().GetGold();
        const int diamonds = Player().GetDiamond();
        const float income = Player().GetCurrentBaseIncome();
        wallet->AddItem(c.item);
        std::string granted;
        if (Player().GetGold() != gold) granted = (Player().GetGold() - gold).TokenCountText();
        if (Player().GetDiamond() != diamonds) granted = std::to_string(Player().GetDiamond() - diamonds);
        if (Player().GetCurrentBaseIncome() != income)
            granted =
                std::to_string(static_cast<int>(std::lround((Player().GetCurrentBaseIncome() - income) * 100))) + "%";
        EXPECT_EQ(granted, c.shown);
    }
    cell->ItemSetRewardNoIncome({kGold, 1});
    EXPECT_EQ(cell->nameTxt->text, "金币");
}

}  // namespace
}  // namespace Game::testing
