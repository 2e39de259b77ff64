// The roster, its cards, the detail window and the remove confirmation, opened through the
// window manager on the real templates.
#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "engine/media/skeleton.h"
#include "engine/sdk/rewarded_video.h"
#include "engine/ui/ui_event.h"
#include "framework/event_center.h"
#include "framework/float_tools.h"
#include "framework/media/spine_tools.h"
#include "framework/system_control.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_system.h"
#include "player/player_system.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/stage_property_system.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisors_install.h"
#include "supervisors/ui/roster_paging.h"
#include "supervisors/ui/ui_remove_supervisor.h"
#include "supervisors/ui/ui_spvsr_buy_piece_view.h"
#include "supervisors/ui/ui_spvsr_character.h"
#include "supervisors/ui/ui_spvsr_detail_view.h"
#include "supervisors/ui/ui_supervisor_view.h"
#include "supervisors/ui_spvsr_detail.h"
#include "tests/supervisors/supervisor_fixture.h"
#include "village/building_controller.h"
#include "village/product_building_model.h"

namespace Game::testing {
namespace {

// Opens the supervisor windows on their real templates, taps their buttons through Click and then
// reads both the widgets and the supervisor data behind them. A test shows a window, steps frames,
// and only then finds it and reads it. Windows stay loaded after closing, so several tests keep a
// pointer and read it again when the window reopens. Paging and detail-row rules are checked
// apart, as plain functions over small tables. Click calls the button's handler directly, and its
// null check ends only Click, not the test that called it.
void Click(Framework::MyButton* button) {
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

// Installs the supervisors before the window manager starts, on top of the base fixture. Reward
// windows are not registered here; the pop-up test does that for itself.
class RosterWindowTest : public SupervisorTest {
protected:
    void SetUp() override {
        SupervisorTest::SetUp();
        InstallSupervisors();
        Framework::UIManager::Instance().Init();
        StepFrames(1);
    }
    UISupervisorView* Roster() { return Framework::UIManager::Instance().FindLoaded<UISupervisorView>(); }
    // A loaded window may be hidden, so finding it is not enough: its node must be active as well.
    // A name that is not loaded gives false.
    bool Shown(const char* name) {
        auto* w = Framework::UIManager::Instance().FindLoaded(name);
        return w && w->node()->ActiveInHierarchy();
    }
    // The cards the roster shows now, in page order.
    std::vector<UISpvsrCharacter*> ShownCards() {
        std::vector<UISpvsrCharacter*> cards;
        // The handle is tested again in the inner loop's condition, so a cell whose node is gone
        // is skipped. Inactive cards are left out too, since a page that is not full keeps its
        // spare slots hidden.
        for (const auto& [index, cell] : Roster()->loopListView->Cells())
            for (int i = 0; cell.Get() && i < cell->ChildCount(); ++i)
                if (auto* c = cell->Child(i)->GetComponent<UISpvsrCharacter>(); c && c->node()->ActiveSelf())
                    cards.push_back(c);
        return cards;
    }
};

TEST(RosterPagingTest, PagesOfFourAndTheReleaseRules) {
    EXPECT_EQ(RosterPageCount(0), 0);
    EXPECT_EQ(RosterPageCount(12), 3);
    // The count rounds up: 12 supervisors fill three pages exactly, and a 13th opens a fourth.
    EXPECT_EQ(RosterPageCount(13), 4);
    struct Case {
        // x is where page 2 stands and v the speed at release. A positive v moves to page 1 only
        // if x is 0 or more, a negative v to page 3 only if x is 0 or less; with opposite signs,
        // as in -30 and 80, page 2 stays. A speed of 49 still counts as slow and 80 as a flick.
        float x, v;
        int target;
    };
    // Page 2 nearest: a slow release snaps back, a flick moves one page by where page 2 stands.
    for (const Case c : {Case{30, 40, 2}, Case{-30, -49, 2}, Case{30, 80, 1}, Case{0, 80, 1}, Case{-30, 80, 2},
                         Case{30, -80, 2}, Case{0, -80, 3}, Case{-30, -80, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.v);
        EXPECT_EQ(RosterSnapTarget(2, c.x, c.v), c.target);
    }
}

TEST_F(RosterWindowTest, ThirteenSupervisorsGiveFourPagesAndDotsAndTheArrowsFollowThePage) {
    // The hidden supervisor is listed once it is owned, which brings the list to 13, one past
    // three full pages.
    SupervisorController::Instance().AddPieceToSupervisor(SupervisorController::Instance().GetHiddenMissionSpvsrID(),
                                                          30);  // all 13 listed

    Framework::UIManager::Instance().ShowUIForms<UISupervisorView>();
    StepFrames(2);
    auto* roster = Roster();
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(roster->totalPageCount, 4);
    EXPECT_EQ(roster->dotRootObj->ChildCount(), 4);
    // The only owned one is the hidden supervisor unlocked above.
    EXPECT_EQ(roster->totalUnlock->text, "1/13");
    EXPECT_FALSE(roster->leftArrow->ActiveSelf());
    EXPECT_TRUE(roster->rightArrow->ActiveSelf());

    // Pages count from zero, so 3 is the fourth. One frame is enough here, while the dot tap below
    // gets 30 for its scroll.
    roster->loopListView->ScrollToPage(3, false);
    StepFrames(1);
    EXPECT_TRUE(roster->leftArrow->ActiveSelf());
    EXPECT_FALSE(roster->rightArrow->ActiveSelf());
    auto* lastDot = roster->dotRootObj->Child(3);
    EXPECT_TRUE(lastDot->Find("dot_enable")->ActiveSelf());
    // The dot's text counts from one, unlike its child index.
    EXPECT_EQ(lastDot->Find("Text")->GetComponent<engine::Text>()->text, "4");
    // The last page holds one card and hides its other three slots.
    EXPECT_EQ(ShownCards().size(), 1u);

    // A dot takes the list to its page.
    Click(roster->dotRootObj->Child(1)->GetComponent<Framework::MyButton>());
    StepFrames(30);
    EXPECT_EQ(roster->CurrentPage(), 1);
}

TEST_F(RosterWindowTest, ChoosingForABuildingSeatsTheBestFirstAndRaisesItsOutput) {
    SetGold("1Y");
    // The building is founded by its id 11001, but it is looked up and given its supervisor by
    // type id 11000.
    Found(11001);
    // Ten of these pieces unlock supervisor 1, and the other 20 pay for the step from level 1 to
    // 2.
    SupervisorController::Instance().AddPieceToSupervisor(1, 10 + 20);
    SupervisorController::Instance().LevelUp(1);  // level 2: the highest production bonus
    // Owned as well, but only at level 1, so the order of the cards shows that the better bonus
    // goes first.
    SupervisorController::Instance().AddPieceToSupervisor(2, 10);
    auto* wheat = BuildingController::Instance().GetPbModelByTypeId(11000);
    // Read before anyone is seated; the rise and the later drop are both measured against it.
    const double base = wheat->CurrentGoldOutPut().ToDouble();

    UIServices::Current().ShowUISupervisor(11000);
    StepFrames(2);
    auto cards = ShownCards();
    ASSERT_GE(cards.size(), 2u);
    EXPECT_EQ(cards[0]->spvsrID, 1);
    EXPECT_EQ(cards[0]->multiFuncTxt->text, "上任");
    EXPECT_TRUE(cards[0]->proLine->ActiveSelf());
    // While choosing for a building, the card's own tap, which opens the detail window, and the
    // roster's buy button are both off. Browsing turns the card's tap on again, as the next test
    // shows.
    EXPECT_FALSE(cards[0]->selfbtn->node()->ActiveSelf());
    EXPECT_FALSE(Roster()->buyBtn->node()->ActiveSelf());
    // The guide finds the choose button of supervisor 2's card.
    EXPECT_EQ(TutorialSteps::FindTarget(TutorialSteps::Find(2002), nullptr),
              Roster()->GetUISpvsrCharacterByID(2)->multiFuncBtn);

    Click(cards[0]->multiFuncBtn);
    StepFrames(60);
    // The seat is recorded on both sides, the building holding the supervisor's id and the
    // supervisor the building's type id. Both must change together, and -1 means empty on either
    // side.
    EXPECT_EQ(wheat->supervisorId, 1);
    EXPECT_EQ(Spvsr(1).BuildingTypeID, 11000);
    EXPECT_GT(wheat->CurrentGoldOutPut().ToDouble(), base);
    EXPECT_FALSE(Shown("UISupervisorView"));

    // The remove window takes it off again and the output drops back.
    UIServices::Current().ShowUIRemoveSupervisor(11000);
    StepFrames(2);
    auto* remove = Framework::UIManager::Instance().FindLoaded<UIRemoveSupervisor>();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->spvsrName->text, Spvsr(1).Name);
    Click(remove->confirmBtn);
    StepFrames(60);
    EXPECT_EQ(wheat->supervisorId, -1);
    EXPECT_EQ(Spvsr(1).BuildingTypeID, -1);
    // The tolerance scales with the output: a base of 1000 may be off by 0.01.
    EXPECT_NEAR(wheat->CurrentGoldOutPut().ToDouble(), base, base * 1e-5);
}

TEST_F(RosterWindowTest, BrowsingAfterChoosingListsOwnedFirstWithoutChooseButtons) {
    SupervisorController::Instance().AddPieceToSupervisor(2, 10);
    SupervisorController::Instance().AddPieceToSupervisor(5, 20);
    UIServices::Current().ShowUISupervisor(11000);
    StepFrames(2);
    // Closed without a choice, so the next opening must not inherit the building from this one.
    Framework::UIManager::Instance().CloseUIForms<UISupervisorView>();
    StepFrames(60);
    Framework::UIManager::Instance().ShowUIForms<UISupervisorView>();
    StepFrames(2);
    // Were this still set, the reopened roster would go on offering choose buttons for building
    // 11000.
    EXPECT_EQ(Roster()->isOnID, -1);
    auto cards = ShownCards();
    // Three cards are needed: two owned ones and the first that is not.
    ASSERT_GE(cards.size(), 3u);
    // The two owned ones come before all others.
    EXPECT_TRUE(Spvsr(cards[0]->spvsrID).Owned() && Spvsr(cards[1]->spvsrID).Owned());
    EXPECT_FALSE(Spvsr(cards[2]->spvsrID).Owned());
    for (auto* c : cards) EXPECT_FALSE(c->multiFuncBtn->node()->ActiveSelf()) << c->spvsrID;
    EXPECT_TRUE(cards[0]->selfbtn->node()->ActiveSelf());
}

TEST_F(RosterWindowTest, DetailRowsInTheLockedNormalAndTopLevelCases) {
    const std::vector<int> levels{1, 2, 3};
    // Row r at level n describes level n + r, read at index n + r - 1. Row 1 at level 2 gives
    // level 3 and 0.2, shown as 20%. Row 0 at level 0 is the locked text, and row 2 at level 2
    // would be level 4 of 3, hence the top-level text.
    const std::vector<float> adds{0.05f, 0.1f, 0.2f}, risks{0.3f, 0.25f, 0.2f};
    struct Case {
        int row, level;
        std::string lv, add;
    };
    for (const Case& c : {Case{0, 0, "未解锁", "未解锁"}, Case{1, 0, "1", "5%"}, Case{0, 2, "2", "10%"},
                          Case{1, 2, "3", "20%"}, Case{2, 2, "已满级", "已满级"}, Case{0, 3, "3", "20%"}}) {
        SCOPED_TRACE(::testing::Message() << c.row << " at " << c.level);
        const LevelRow r = LevelRowOf(c.row, c.level, levels, adds, risks);
        EXPECT_EQ(r.level, c.lv);
        EXPECT_EQ(r.addition, c.add);
    }
}

TEST_F(RosterWindowTest, TheDetailWindowLevelsUpOnceOnADoubleTapWithThePiecesOfOneLevel) {
    // Of 35 pieces, 10 unlock the supervisor, 25 remain, and the level-up costs 20, leaving 5.
    SupervisorController::Instance().AddPieceToSupervisor(
        2, 10 + 20 + 5);  // owned, with the pieces of one level and five more
    Framework::UIManager::Instance().ShowUIForms<UISupervisorView>();
    StepFrames(2);
    auto* card = Roster()->GetUISpvsrCharacterByID(2);
    ASSERT_NE(card, nullptr);
    Click(card->selfbtn);
    StepFrames(2);
    auto* detail = Framework::UIManager::Instance().FindLoaded<UISpvsrDetailView>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->spvsrName->text, Spvsr(2).Name);
    EXPECT_EQ(detail->lvList->Child(0)->GetComponent<engine::Text>()->text, "1");
    ASSERT_TRUE(detail->levelUpBtn->node()->ActiveSelf());

    const int pieces = Spvsr(2).PieceNum;
    // The level passed is the current one: 1 asks for the price of reaching level 2.
    const int cost = SupervisorController::Instance().GetNextLevelUpgradeCostByIDAndLevel(2, 1);
    Click(detail->levelUpBtn);
    // No frame runs between the taps, so the first must have spent its pieces before the second is
    // handled.
    Click(detail->levelUpBtn);
    EXPECT_EQ(Spvsr(2).Level, 2);
    EXPECT_EQ(Spvsr(2).PieceNum, pieces - cost);  // the second tap found too few pieces and spent none
    EXPECT_EQ(detail->lvList->Child(0)->GetComponent<engine::Text>()->text, "2");
}

// The detail and remove windows show the supervisor's figure in the skin it wears, and dress it
// again when the skin changes; one not owned yet stands still in black over its silhouette.
TEST_F(RosterWindowTest, TheDetailAndRemoveWindowsShowTheFigureInTheWornSkin) {
    SupervisorController::Instance().AddPieceToSupervisor(2, 10);
    // Set before either window is open, so no skin event is needed: each window reads the skin
    // when it builds its figure.
    SupervisorController::Instance().supervisorModel->SetSkin(Spvsr(2), 202);
    const std::string worn = Framework::SpineAnimationTool::SkinNameOf(202);
    ASSERT_FALSE(worn.empty());
    // The skin's name alone would not prove that the figure was dressed again, so the attachments
    // it holds are compared with those of the skin in its data. A figure without data, or without
    // that skin, counts as not dressed.
    auto dressedIn = [](const engine::Skeleton* figure, const std::string& skin) {
        const engine::SkeletonSkin* held = figure->data() ? figure->data()->FindSkin(skin) : nullptr;
        return held && figure->initialSkinName == skin && figure->skin().attachments == held->attachments;
    };

    // The detail window is shown without an id, so the supervisor has to be chosen before it
    // opens.
    UISpvsrDetailController::Instance().SetModelId(2);
    Framework::UIManager::Instance().ShowUIForms<UISpvsrDetailView>();
    StepFrames(2);
    auto* detail = Framework::UIManager::Instance().FindLoaded<UISpvsrDetailView>();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->_skeletonGraphic, nullptr);
    EXPECT_EQ(detail->spineRoot->ChildCount(), 1);
    EXPECT_EQ(detail->_skeletonGraphic->node()->parent(), detail->spineRoot);
    EXPECT_TRUE(dressedIn(detail->_skeletonGraphic, worn));
    EXPECT_EQ(detail->_skeletonGraphic->color, engine::Color::White());
    EXPECT_EQ(detail->_skeletonGraphic->timeScale, 1.0f);
    EXPECT_FALSE(detail->silhouette->ActiveSelf());
    EXPECT_TRUE(detail->skinBtn->node()->ActiveSelf());

    // The seat's remove window shows the same figure; both follow a skin change.
    SetGold("1Y");
    Found(11001);
    // The remove window finds its supervisor through the building's seat, so the building is
    // founded and the seat filled before it is shown.
    UISpvsrDetailController::Instance().SetSpvsrToProductBuilding(11000, 2);
    UIServices::Current().ShowUIRemoveSupervisor(11000);
    StepFrames(2);
    auto* remove = Framework::UIManager::Instance().FindLoaded<UIRemoveSupervisor>();
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(remove->_skeletonGraphic, nullptr);
    EXPECT_EQ(remove->spineRoot->ChildCount(), 1);
    EXPECT_TRUE(dressedIn(remove->_skeletonGraphic, worn));
    const int first = SupervisorController::Instance().supervisorModel->GetSkinsIDBySpvsrID(2).front();
    SupervisorController::Instance().supervisorModel->SetSkin(Spvsr(2), first);
    // SetSkin changes the data, and this event tells the open windows. Both figures are checked
    // without stepping a frame, so they must be dressed within the broadcast.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::SpvsrSkinChanged, 2);
    const std::string plain = Framework::SpineAnimationTool::SkinNameOf(first);
    EXPECT_TRUE(dressedIn(remove->_skeletonGraphic, plain));
    EXPECT_TRUE(dressedIn(detail->_skeletonGraphic, plain));
    Framework::UIManager::Instance().CloseUIForms<UIRemoveSupervisor>();
    Framework::UIManager::Instance().CloseUIForms<UISpvsrDetailView>();
    StepFrames(60);

    // Not owned: a black figure that does not move, the silhouette, no wardrobe.
    UISpvsrDetailController::Instance().SetModelId(3);
    Framework::UIManager::Instance().ShowUIForms<UISpvsrDetailView>();
    StepFrames(2);
    // The pointer from the first opening still serves, because the reopened window is the same
    // object. Its figure is read anew, since that was replaced.
    ASSERT_NE(detail->_skeletonGraphic, nullptr);
    EXPECT_EQ(detail->spineRoot->ChildCount(), 1);  // a new figure in place of the last one
    EXPECT_EQ(detail->_skeletonGraphic->color, engine::Color::Black());
    EXPECT_EQ(detail->_skeletonGraphic->timeScale, 0.0f);
    EXPECT_TRUE(detail->silhouette->ActiveSelf());
    EXPECT_FALSE(detail->skinBtn->node()->ActiveSelf());
}

// The unlock pop-up shows the figure, the name and the unlock title; a level-up pop-up the
// role-upgrade title and the new level's lines. Receiving takes the pop-up's figure with it.
TEST_F(RosterWindowTest, TheUnlockAndLevelUpPopUpsShowTheFigureTheNameTheTitleAndTheLines) {
    RegisterRewardWindows();
    // Nothing here shows the pop-up: reaching ten pieces unlocks the supervisor, and that opens
    // it. The other 20 pieces pay for the level-up below.
    SupervisorController::Instance().AddPieceToSupervisor(2, 10 + 20);
    StepFrames(2);
    auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
    ASSERT_TRUE(view && view->node()->ActiveInHierarchy());
    // A missing node counts as not shown, so the negative checks hold for it as well.
    auto shown = [](engine::Node* n) { return n && n->ActiveInHierarchy(); };
    EXPECT_TRUE(shown(view->titles.unlockRoleImage));
    EXPECT_FALSE(shown(view->titles.roleUpgradeImage));
    ASSERT_TRUE(shown(view->titles.roleNameText->node()));
    EXPECT_EQ(view->titles.roleNameText->text, Spvsr(2).Name);
    EXPECT_FALSE(shown(view->middleElement.propertyRoot));
    ASSERT_TRUE(shown(view->middleElement.roleSpineRoot));
    ASSERT_EQ(view->middleElement.roleSpineRoot->ChildCount(), 1);
    // Held by a handle because the node is destroyed on receiving; the handle then reads null,
    // where a raw pointer would dangle.
    engine::Handle<engine::Node> figure(view->middleElement.roleSpineRoot->Child(0));
    EXPECT_NE(figure->GetComponent<engine::Skeleton>(), nullptr);
    EXPECT_TRUE(shown(view->effects.winEffect));
    Click(view->buttons.sureBtn);
    StepFrames(2);
    EXPECT_EQ(figure.Get(), nullptr);

    // The same window opens again for the level-up, so view remains valid and its titles must have
    // switched.
    SupervisorController::Instance().LevelUp(2, nullptr);
    StepFrames(2);
    ASSERT_TRUE(view->node()->ActiveInHierarchy());
    EXPECT_FALSE(shown(view->titles.unlockRoleImage));
    EXPECT_TRUE(shown(view->titles.roleUpgradeImage));
    EXPECT_EQ(view->titles.roleNameText->text, Spvsr(2).Name);
    ASSERT_TRUE(shown(view->middleElement.propertyRoot));
    EXPECT_EQ(view->middleElement.levelText->text, "2");
    // The expected texts come from the supervisor's values at its new level, so a change in the
    // level table does not break the test.
    EXPECT_EQ(view->middleElement.productionText->text,
              Framework::FloatTools::StandardizedPercentValue(Spvsr(2).ProductAddition()));
    EXPECT_EQ(view->middleElement.lessRiskText->text,
              Framework::FloatTools::StandardizedPercentValue(Spvsr(2).EComRisk()));
    // One child again: the unlock's figure was removed before this one was added.
    EXPECT_EQ(view->middleElement.roleSpineRoot->ChildCount(), 1);
}

// Buying pieces with diamonds: 100 diamonds at 30 a piece with 10 pieces still needed for the top
// level slide up to 3; nothing is bought at 0; buying spends the diamonds and adds the pieces. The
// supervisor's detail window offers it.
TEST_F(RosterWindowTest, TheDiamondPurchaseSlidesUpToWhatTheDiamondsPayAndBuysThePieces) {
    SupervisorController::Instance().AddPieceToSupervisor(2, 10);  // owned, at level 1
    StepFrames(2);
    Framework::UIManager::Instance().CloseUIForms<UIShowRewardsView>();
    // Emptied so that the pieces still needed are exactly those set in the table below.
    Spvsr(2).PieceNum = 0;
    // The exchange gives the first matching row a cost of 10 and the later ones 0, so the way to
    // the top level costs 10 pieces in all, however many levels the table has.
    int remaining = 10;
    for (auto& row : TolvaneConfig::ConfigHelper::tableConfig()->SupervisorLevel)
        if (row.id == 2 && row.level >= 2) {
            row.diamondCost = 30;
            row.upgradeCost = std::exchange(remaining, 0);
        }
    auto* purse = Framework::SystemControl::Get<StagePropertySystem>();
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    // Empties the purse. If spending a balance of 0 is refused, the second half accepts it, so the
    // 100 added next are all there is.
    ASSERT_TRUE(purse->ConsumeDiamond(player->GetDiamond()) || player->GetDiamond() == 0);
    purse->AddDiamond(100);
    int afterwards = 0;
    // The id travels as text, and the callback is counted to show that it runs once after the
    // purchase.
    Framework::UIManager::Instance().ShowUIForms<UISpvsrBuyPieceView>(std::string("2"),
                                                                      std::function<void()>([&] { ++afterwards; }));
    StepFrames(2);
    auto* buy = Framework::UIManager::Instance().FindLoaded<UISpvsrBuyPieceView>();
    ASSERT_TRUE(buy && buy->node()->ActiveInHierarchy());
    EXPECT_EQ(buy->cost, 30);
    // The lower limit wins: 100 diamonds pay for 3 pieces at 30, fewer than the 10 still needed.
    EXPECT_FLOAT_EQ(buy->purchaseSlider->maxValue(), 3.f);
    EXPECT_EQ(buy->Level->text, "LV1");
    EXPECT_EQ(buy->purchaseNumTxt->text, "：0");
    EXPECT_FALSE(buy->purchaseBtn->IsInteractable());
    // A part of a piece is cut off, not rounded: 2.7 buys 2, for 60 diamonds, which leaves 40.
    buy->purchaseSlider->SetValue(2.7f);
    EXPECT_EQ(buy->buyNumber, 2);
    EXPECT_EQ(buy->purchaseCostTxt->text, "：60");
    EXPECT_TRUE(buy->purchaseBtn->IsInteractable());
    Click(buy->purchaseBtn);
    StepFrames(2);
    EXPECT_EQ(player->GetDiamond(), 40);
    EXPECT_EQ(Spvsr(2).PieceNum, 2);
    EXPECT_EQ(afterwards, 1);
    EXPECT_FALSE(buy->node()->ActiveInHierarchy());

    // The player comes to it from the supervisor's detail window, whose piece bar is filled again
    // once the pieces are bought.
    Framework::UIManager::Instance().ShowUIForms<UISupervisorView>();
    StepFrames(2);
    Click(Roster()->GetUISpvsrCharacterByID(2)->selfbtn);
    StepFrames(2);
    auto* detail = Framework::UIManager::Instance().FindLoaded<UISpvsrDetailView>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->buyPieceBtn && detail->buyPieceBtn->node()->ActiveInHierarchy());
    Click(detail->buyPieceBtn);
    StepFrames(2);
    ASSERT_TRUE(buy->node()->ActiveInHierarchy());
    // Compares addresses: the window works on the supervisor's own record, not on a copy.
    EXPECT_EQ(buy->supervisorData, &Spvsr(2));
    // The 40 diamonds left pay for just one more piece, which takes the count from 2 to 3.
    buy->purchaseSlider->SetValue(1);
    Click(buy->purchaseBtn);
    StepFrames(2);
    EXPECT_EQ(Spvsr(2).PieceNum, 3);
    EXPECT_EQ(detail->numProgress->text, "3/" + std::to_string(Spvsr(2).PieceMax));
    // At the top level there is nothing to buy: no button.
    Spvsr(2).Level = SupervisorController::Instance().MaxLevel;
    // The level was written straight into the data, which tells no window, so the refresh is asked
    // for by hand.
    detail->Refresh();
    EXPECT_FALSE(detail->buyPieceBtn->node()->ActiveSelf());

    // Without an id there is nothing to buy.
    Framework::UIManager::Instance().ShowUIForms<UISpvsrBuyPieceView>();
    EXPECT_TRUE(Logged(engine::LogType::Error, "主管数据为空"));
}

TEST_F(RosterWindowTest, APieceAdOnACardGrantsOnePieceOnADoubleTapThenCountsDown) {
    // Called for its effect: a video starts to load, and the wait below covers the scripted load
    // time plus a small margin.
    AdsSystem::Entry();
    StepSeconds(engine::sdk::RewardedVideo::Script().loadDelaySeconds + 0.1);
    ASSERT_TRUE(AdsSystem::Entry().IsReady());
    Framework::UIManager::Instance().ShowUIForms<UISupervisorView>();
    StepFrames(2);
    const auto cards = ShownCards();
    ASSERT_GE(cards.size(), 2u);
    auto* card = cards[0];
    const int id = card->spvsrID;
    EXPECT_EQ(Spvsr(id).AdsNum, 10);  // the server's count came back for the card
    ASSERT_TRUE(card->adsBtn->node()->ActiveSelf());
    EXPECT_EQ(card->adsTxt->text, "解锁主管");

    const int pieces = Spvsr(id).PieceNum;
    Click(card->adsBtn);
    // The second tap comes before the first video has ended. Had both counted, there would be two
    // more pieces and 8 ads left instead of 9.
    Click(card->adsBtn);
    StepSeconds(engine::sdk::RewardedVideo::Script().videoSeconds + 0.5);
    EXPECT_EQ(Spvsr(id).PieceNum, pieces + 1);
    EXPECT_EQ(Spvsr(id).AdsNum, 9);
    EXPECT_EQ(card->pieceTxt->text, std::to_string(pieces + 1) + "/" + std::to_string(Spvsr(id).PieceMax));
    // Until the next ad is due the card shows its countdown as minutes and seconds.
    EXPECT_FALSE(card->adsBtn->node()->ActiveSelf());
    ASSERT_TRUE(card->countDownBtn->ActiveSelf());
    const std::string& left = card->countDownTxt->text;
    // Checks only the form, such as 14:59, since the exact second depends on the time stepped
    // above.
    EXPECT_TRUE(left.size() == 5 && left[2] == ':') << left;

    // No ads left today: the card says so.
    auto* other = cards[1];
    // Written straight into the data, so the card has to be told to judge its state again. The
    // limit notice takes the place of the countdown text.
    Spvsr(other->spvsrID).AdsNum = 0;
    other->JudgementOnStart();
    EXPECT_FALSE(other->adsBtn->node()->ActiveSelf());
    EXPECT_EQ(other->countDownTxt->text, "已达上限");
}

}  // namespace
}  // namespace Game::testing
