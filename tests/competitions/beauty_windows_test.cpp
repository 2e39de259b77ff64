// The contest's windows against the in-process server: the entry window's offers and join, the
// piece-ad limit on the cards, the presents, the result's one collect and the stage page's locks.
#include <gtest/gtest.h>

#include "competitions/beauty/beauty_stage_controller.h"
#include "competitions/beauty/present_controller.h"
#include "competitions/beauty/ui_beauty_character.h"
#include "competitions/beauty/ui_beauty_contest_view.h"
#include "competitions/beauty/ui_beauty_participate_view.h"
#include "competitions/beauty/ui_beauty_result_view.h"
#include "competitions/beauty/ui_beauty_stage_view.h"
#include "competitions/beauty/ui_present_view.h"
#include "engine/core/prefs.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"
#include "supervisors/ui/roster_paging.h"
#include "tests/competitions/beauty_fixture.h"

namespace Game::testing {
namespace {

using ContestWindowsTest = BeautyTest;

// The window is read back from the contest controller's participateView, not from the show call.
// Callers step two frames before they look at its buttons.
UIBeautyParticipateView* OpenEntry() {
    Framework::UIManager::Instance().ShowUIForms<UIBeautyParticipateView>();
    return BeautyContestController::Instance().participateView.Get();
}

// Reads the node's own flag, not ActiveInHierarchy, so a hidden parent goes unnoticed; a null
// button counts as hidden.
bool Visible(Framework::MyButton* b) { return b && b->node()->ActiveSelf(); }

TEST(ContestEntryRulesTest, OneOfferForEachStateAndFourBeautiesAPage) {
    struct Case {
        int contests, ads;
        bool coolDown;
        EntryOffer offer;
    };
    // Contests left win over everything, even a running cool-down (1, 0, true gives Join). With
    // none left, no ads means NoAttempts, and with ads left the cool-down picks between CoolDown
    // and Ads. Counts of -1 are treated like 0.
    for (const Case c : {Case{3, 3, false, EntryOffer::Join}, Case{1, 0, true, EntryOffer::Join},
                         Case{0, 0, false, EntryOffer::NoAttempts}, Case{0, 2, true, EntryOffer::CoolDown},
                         Case{0, 2, false, EntryOffer::Ads}, Case{-1, -1, false, EntryOffer::NoAttempts}}) {
        EXPECT_EQ(EntryOfferFor(c.contests, c.ads, c.coolDown), c.offer)
            << c.contests << " " << c.ads << " " << c.coolDown;
    }
    // Four to a page, rounded up: 5 fill one page and start a second, 8 fill two exactly, 9 need a
    // third.
    EXPECT_EQ(RosterPageCount(5), 2);
    EXPECT_EQ(RosterPageCount(8), 2);
    EXPECT_EQ(RosterPageCount(9), 3);
    EXPECT_EQ(RosterSnapTarget(1, 30, 49), 1);  // a slow drag snaps back
}

TEST_F(ContestWindowsTest, TheEntryWindowShowsExactlyOneOfferAndJoinSpendsTheServersAttempt) {
    ASSERT_EQ(Model().ContestTimeLeft, 3);
    auto* entry = OpenEntry();
    ASSERT_NE(entry, nullptr);
    StepFrames(2);
    // The flags come in a fixed order: join, ads, cool-down, zero-count view. The expected rows
    // below list them the same way.
    auto visible = [&] {
        return std::vector<bool>{Visible(entry->joinBtn), Visible(entry->adsBtn), Visible(entry->countDownBtn),
                                 entry->countZeroView->ActiveSelf()};
    };
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false}));
    // The list chose its first (owned) beauty; join is open.
    EXPECT_NE(Contest().GameBeautyID, -1);
    EXPECT_TRUE(entry->joinBtn->IsInteractable());
    EXPECT_EQ(static_cast<int>(entry->Dots().size()), RosterPageCount(static_cast<int>(entry->beautyList.size())));

    struct State {
        int contests, ads;
        bool coolDown;
        std::vector<bool> shown;
    };
    // With neither contests nor ads left, the join button stays up and the zero-count view shows
    // with it, so two flags are true. The other two rows have a single true flag.
    for (const State& s :
         {State{0, 0, false, {true, false, false, true}}, State{0, 2, true, {false, false, true, false}},
          State{0, 2, false, {false, true, false, false}}}) {
        // These writes touch the client's model alone. The server still holds its 3 attempts,
        // which is why the join further down leaves 2 there. The buttons follow the model when
        // RefreshBtnState runs.
        Model().ContestTimeLeft = s.contests;
        Model().adsTimeLeft = s.ads;
        Model().isCoolDown = s.coolDown;
        entry->RefreshBtnState();
        EXPECT_EQ(visible(), s.shown) << s.contests << " " << s.ads;
    }
    // The last row left 0 contests and 2 ads, which hides the join button, so the opening state is
    // put back before the tap.
    Model().isCoolDown = false;
    Model().ContestTimeLeft = 3;
    entry->RefreshBtnState();

    // Join spends one attempt on the server and starts the match.
    Tap(entry->joinBtn);
    StepFrames(2);
    EXPECT_EQ(spends, 1);
    EXPECT_EQ(ContestsLeftOnServer(), 2);
    EXPECT_TRUE(Shown("UIBeautyContestView"));
    EXPECT_FALSE(Shown("UIBeautyParticipateView"));
}

TEST_F(ContestWindowsTest, ASecondJoinWhileALeftContestRunsOnIsRefusedAndSpendsNothing) {
    auto* entry = OpenEntry();
    StepFrames(2);
    Tap(entry->joinBtn);
    StepFrames(2);
    ASSERT_EQ(spends, 1);
    // Left early: the window goes, the contest runs on to its result.
    Contest().LeaveBeautyContest();
    StepFrames(2);
    ASSERT_TRUE(Contest().ContestUnderWay());
    // Joining closed the first entry window, so the pointer is fetched again.
    entry = OpenEntry();
    StepFrames(2);
    Tap(entry->joinBtn);
    StepFrames(2);
    // Both numbers are still those of the first join: one spend, and 3 - 1 = 2 attempts on the
    // server.
    EXPECT_EQ(spends, 1);
    EXPECT_EQ(ContestsLeftOnServer(), 2);
    EXPECT_FALSE(Shown("UIBeautyContestView"));
    // The button stays open, so the refusal comes from the join path itself and not from a greyed
    // button.
    EXPECT_TRUE(entry->joinBtn->IsInteractable());
    // The first contest still ends with its result.
    StepSeconds(60);
    EXPECT_FALSE(Contest().ContestUnderWay());
    EXPECT_TRUE(Shown("UIBeautyResultView"));
}

TEST_F(ContestWindowsTest, WithoutAnOwnedBeautyChosenJoinSpendsNothing) {
    ASSERT_EQ(Model().ContestTimeLeft, 3);
    auto* entry = OpenEntry();
    StepFrames(2);
    // Written straight into the controller, past the cards' own selection; RefreshBtnState then
    // judges the button by this id.
    Contest().GameBeautyID = 11;  // not owned
    entry->RefreshBtnState();
    EXPECT_FALSE(entry->joinBtn->IsInteractable());
    // Calling the handler directly goes around the greyed button, so this checks that the join
    // path also turns down a beauty who is not owned.
    entry->CheckTime();  // even when reached
    StepFrames(2);
    EXPECT_EQ(spends, 0);
    EXPECT_EQ(ContestsLeftOnServer(), 3);
    EXPECT_FALSE(Shown("UIBeautyContestView"));
}

TEST_F(ContestWindowsTest, TheCardsPieceAdShowsTheLimitAtTenUsedAndBeyond) {
    auto* entry = OpenEntry();
    StepFrames(2);
    UIBeautyCharacter* card = entry->CardOf(1);
    ASSERT_NE(card, nullptr);
    struct Case {
        int adsLeft;
        bool ad;
    };
    // 10 left, 1 left, none, and the marks of a count beyond the limit (-1 from a spend, -2 from a read).
    for (const Case c : {Case{10, true}, Case{1, true}, Case{0, false}, Case{-1, false}, Case{-2, false}}) {
        // AdsNum counts the ads left, not those used, so ten used reads as 0 here.
        Spvsr(1).AdsNum = c.adsLeft;
        card->JudgmentCanClick();
        // The two buttons exclude each other: the ad button shows for a count above 0, the
        // count-down button for 0 and below.
        EXPECT_EQ(Visible(card->adsBtn), c.ad) << c.adsLeft;
        EXPECT_EQ(Visible(card->countDownBtn), !c.ad) << c.adsLeft;
        if (!c.ad) {
            EXPECT_EQ(card->countDownText->text, "已达上限");
        }
    }
    // Ten piece ads used on the server: the card's read gives the limit.
    for (int i = 0; i < 10; ++i) Ask("POST", SupervisorController::Instance().supervisorModel->superAddress, "index=1");
    // A deliberately wrong local count: the 0 expected below can then come from the server's
    // answer and not from a leftover value.
    Spvsr(1).AdsNum = 5;
    card->GetSpvsrAdsLeft();
    StepFrames(1);
    EXPECT_EQ(Spvsr(1).AdsNum, 0);
    EXPECT_EQ(card->countDownText->text, "已达上限");
    // A card's first choice is silent; a later one clicks.
    UIBeautyCharacter* other = entry->CardOf(2);
    ASSERT_NE(other, nullptr);
    // Clears the earlier choice so that the first of the two calls counts as the first one. Two
    // calls then make one sound.
    other->tmpID = -1;
    other->OnBeautyCharClicked(true);
    other->OnBeautyCharClicked(true);
    EXPECT_EQ(other->clickSounds, 1);
    EXPECT_EQ(Contest().GameBeautyID, 2);
}

TEST_F(ContestWindowsTest, APresentSpendsOnePieceAddsItsValueAndClosesAndAnEmptyOneCannotBeGiven) {
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    // Two pieces of 3002, so that one is left after the gift; 3001 gets none and serves as the
    // empty present.
    wallet->AddItem(3002, 2);
    OpenEntry();  // starts the presents
    Begin();
    Framework::UIManager::Instance().ShowUIForms<UIPresentView>();
    StepFrames(2);
    auto* presents = PresentController::Instance().presentView.Get();
    ASSERT_NE(presents, nullptr);
    // Every present is listed, ordered by item id, the ones never owned with 0 in the save.
    const auto& held = player->GetPopularityItems();
    EXPECT_EQ(held.size(), 6u);
    EXPECT_EQ(held.at(3001), 0);
    auto& cell0 = presents->presentItems[0];
    auto& cell1 = presents->presentItems[1];
    EXPECT_EQ(cell0.Data.ItemID, 3001);
    EXPECT_FALSE(cell0.selfToggle->IsInteractable());
    cell0.OnPresentSelected(true);  // reached anyway
    // The refused gift leaves the count at 0 and does not take it to -1.
    EXPECT_EQ(held.at(3001), 0);

    const int before = Model().player.popularity;
    ASSERT_TRUE(cell1.selfToggle->IsInteractable());
    // Turning the toggle on is the whole gift, with no confirming tap. It takes 3002 from 2 to 1
    // and adds 100 to the popularity.
    cell1.selfToggle->SetIsOn(true);
    EXPECT_EQ(held.at(3002), 1);
    EXPECT_EQ(Model().player.popularity, before + 100);
    EXPECT_EQ(cell1.number->text, "1");
    // Nothing here closes the window; it goes by itself within this second.
    StepSeconds(1);
    EXPECT_FALSE(Shown("UIPresentView"));
    EXPECT_EQ(Contest().beautyView.Get()->giftEffects, 1);
}

TEST_F(ContestWindowsTest, TheResultCollectsOnceAndCountsTheStagesEvent) {
    engine::Prefs::SetInt("BCFirstTimeReward", 1);
    Begin(1, 3);
    Model().player.popularity = 2000;
    Contest().EndBeautyContest();
    StepFrames(2);
    auto* result = Contest().resultView.Get();
    ASSERT_NE(result, nullptr);
    // Compared with the model's own rank and reward list, so the test does not depend on which
    // place the player takes.
    EXPECT_EQ(result->rankTxt->text, std::to_string(Model().rank));
    EXPECT_EQ(result->CellCount(), static_cast<int>(Model().RewardList.size()));
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    // Counted after the result has opened and before the first tap, so the difference below is the
    // collect alone.
    const int diamonds = player->GetItemNumById(1002);
    Tap(result->getRewardBtn);
    Tap(result->getRewardBtn);
    // A third try, past the button. If the first reward were 10 diamonds, the three tries together
    // would have to add 10, not 30.
    result->GetRewardClicked();
    StepFrames(2);
    EXPECT_EQ(player->GetItemNumById(1002), diamonds + Model().RewardList[0].ItemNumber);
    EXPECT_EQ(Contest().lastRewardEvent, 71);
    EXPECT_FALSE(Contest().IsLeaving);
    EXPECT_FALSE(Shown("UIBeautyResultView"));
}

TEST_F(ContestWindowsTest, StagesUnlockAtTheirGdpAndAChampionshipShowsAtOnce) {
    Framework::UIManager::Instance().ShowUIPrefabs("UIBeautyStageView", nullptr, {}, true);
    StepFrames(2);
    auto* page = BeautyStageController::Instance().StageView.Get();
    ASSERT_NE(page, nullptr);
    // The limit is read from the stage model instead of being written here, so the checks on
    // either side of it follow the configured value.
    const int limit2 = UIBeautyStageModel::GetStageLimit(2);
    ASSERT_GT(limit2, 0);
    // An active mask means a locked stage; index 0 is stage 1.
    auto locked = [&] {
        return std::vector<bool>{page->stageMaskList[0]->ActiveSelf(), page->stageMaskList[1]->ActiveSelf(),
                                 page->stageMaskList[2]->ActiveSelf()};
    };
    SetGdp(std::to_string(limit2 - 1));
    page->Refresh();
    EXPECT_EQ(locked(), (std::vector<bool>{false, true, true}));
    // The limit itself is enough: one below it stage 2 is locked, at it the stage opens, and stage
    // 3 stays locked.
    SetGdp(std::to_string(limit2));
    page->Refresh();
    EXPECT_EQ(locked(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(UIBeautyStageModel::IsUnlocked(3, TokenNum(std::string_view("1Z"))));

    // No Refresh follows, so the open page has to take the new count from this call.
    Contest().RecordChampionTime();
    EXPECT_EQ(page->spvsrProgress->text, "1/" + std::to_string(Contest().spvsrUnlockCfg->Int_Arg0));
    // Claiming the hidden supervisor takes her block off the page at once.
    ASSERT_TRUE(page->hiddenBtn->node()->ActiveSelf());
    // The key is the supervisor's id followed by "gain", for instance "7gain" for id 7. It must be
    // set before SetHiddenSpvsrBtn, which then updates the page.
    engine::Prefs::SetInt(std::to_string(SupervisorController::Instance().GetHiddenMissionSpvsrID()) + "gain", 1);
    SupervisorHooks::Current().SetHiddenSpvsrBtn();
    EXPECT_FALSE(page->hiddenBtn->node()->ActiveSelf());
    // With the block gone the content is exactly as high as the scroll view, so nothing is left to
    // scroll.
    EXPECT_EQ(page->content->rect().sizeDelta.y, page->scrollView->rect().sizeDelta.y);

    // Index 1 is stage 2, which the GDP set above has just opened.
    Tap(page->enrollBtn[1]);
    EXPECT_EQ(Contest().CurStage, 2);
    EXPECT_TRUE(Shown("UIBeautyParticipateView"));
}

}  // namespace
}  // namespace Game::testing
