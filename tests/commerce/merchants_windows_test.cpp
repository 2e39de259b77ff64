// The merchants page, its slots, the candidate pop-up and the settlement window, opened through
// the window manager on the real templates.
#include <gtest/gtest.h>

#include "commerce/merchants/merchants_enterprise_pop.h"
#include "commerce/merchants/ui_auction_view.h"
#include "commerce/merchants/ui_merchants_view.h"
#include "commerce/merchants/ui_settlement_view.h"
#include "engine/sdk/rewarded_video.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui/ui_remove_supervisor.h"
#include "supervisors/ui/ui_supervisor_view.h"
#include "supervisors/ui_spvsr_detail.h"
#include "tests/commerce/merchants_fixture.h"
#include "tests/support/charms.h"
#include "village/building_controller.h"

namespace Game::testing {
namespace {

// Every test starts with a founded level and drives the game from outside: it clicks buttons or
// calls the controllers, steps frames so that windows and slots catch up, then compares what is
// drawn with the model. Nothing refreshes between steps unless the game does it synchronously, so
// the place of each step matters.
class MerchantsWindowsTest : public MerchantsTest {
protected:
    void SetUp() override {
        MerchantsTest::SetUp();
        FoundMerchants(40002);  // five enterprises to invest in
    }
    // As the business hub shows its merchants tab: a page in its content area.
    UIMerchantsView* OpenPage() {
        auto* page = Framework::UIManager::Instance().ShowUIPrefabs<UIMerchantsView>(HubContent(), {}, true);
        StepFrames(2);
        return page;
    }
    // Adds the enterprise through the controller at the given price, skipping the auction. The
    // lookup result is dereferenced unchecked, so the id must be one that the bid really adds.
    Enterprise& Own(int entId, std::string_view price) {
        Control().BiddingAddEnterprise(entId, TokenNum(price));
        return *Model().GetEnterpriseByID(entId);
    }
    // Null counts as not shown, so a window that was never loaded also passes an EXPECT_FALSE.
    static bool Shown(engine::Component* c) { return c && c->node()->ActiveInHierarchy(); }
    static bool Shown(engine::Node* n) { return n && n->ActiveInHierarchy(); }
};

TEST_F(MerchantsWindowsTest, WithEverySlotTakenBothMerchantsButtonsSayFull) {
    auto* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->enterpriseList.size(), 4u);
    // Three of the four slots are filled, which leaves index 3 as the free one.
    for (int id : {1, 2, 3}) Own(id, "1W");
    Click(page->enterpriseList[3]->merBtn);  // a free slot still opens the pop-up
    StepFrames(2);
    EXPECT_TRUE(Shown(Control().enterprisePop.Get()));
    // The pop-up must be gone before the last slot is taken, or the final check could not tell an
    // old pop-up from a newly opened one.
    Framework::UIManager::Instance().CloseUIForms<MerchantsEnterprisePop>();
    StepSeconds(1);
    Own(4, "1W");
    // The page's button, and what an empty slot's button runs (no slot shows one now).
    EXPECT_FALSE(Shown(page->enterpriseList[3]->merBtn));
    Click(page->merchantsBtn);
    EXPECT_EQ(toasts.back(), "招商企业已满！！！");
    // Emptied so that the next comparison covers the whole list: exactly one toast, from the
    // second way in.
    toasts.clear();
    StepSeconds(6);  // the toast vanishes
    Control().OnMerchantsBtnClicked();
    EXPECT_EQ(toasts, (std::vector<std::string>{"招商企业已满！！！"}));
    EXPECT_FALSE(Shown(Control().enterprisePop.Get()));
}

TEST_F(MerchantsWindowsTest, SlotsFollowTheirEnterpriseAndTheLastSpeedUpHidesEveryButton) {
    LoadAd();
    auto* page = OpenPage();
    Enterprise& a = Own(1, "1W");
    // The second enterprise is there to show that the speed-up count is shared: using it up from
    // slot 0 must hide the button of slot 1 too.
    Own(2, "1W");
    auto* slot = page->enterpriseList[0];
    EXPECT_EQ(slot->enterprise, &a);
    EXPECT_FALSE(Shown(slot->noneObj));
    EXPECT_EQ(slot->entName->text, "乡村超市");
    EXPECT_EQ(slot->timeTxt->text, "01:00:00");
    EXPECT_TRUE(Shown(slot->accelerateAdsBtn));
    EXPECT_TRUE(Shown(page->enterpriseList[1]->accelerateAdsBtn));
    EXPECT_TRUE(Shown(page->enterpriseList[2]->noneObj));
    StepSeconds(2.1);
    // An hour less two whole seconds: 3600 - 2 = 3598 s, shown as 00:59:58. The extra 0.1 s keeps
    // the check off the edge of a tick.
    EXPECT_EQ(slot->timeTxt->text, "00:59:58");

    // One speed-up left, so a single video brings the count to 0.
    Model().acceleratedAdsNum = 1;
    const int left = a.time;
    Click(slot->accelerateAdsBtn);
    // Half a second past the video's length, so that its reward has arrived before the checks.
    StepSeconds(engine::sdk::RewardedVideo::Script().videoSeconds + 0.5);
    EXPECT_EQ(Model().acceleratedAdsNum, 0);
    EXPECT_FALSE(Shown(slot->accelerateAdsBtn));
    EXPECT_FALSE(Shown(page->enterpriseList[1]->accelerateAdsBtn));
    // 1800 s skipped, besides the seconds the video took.
    EXPECT_NEAR(a.time, left - 1800 - engine::sdk::RewardedVideo::Script().videoSeconds, 1.5);
}

TEST_F(MerchantsWindowsTest, AFinishedEnterpriseSettlesOnceFromItsSlot) {
    auto* page = OpenPage();
    Enterprise& e = Own(1, "1W");
    auto* slot = page->enterpriseList[0];
    Click(slot->entBtn);  // still producing: nothing
    StepFrames(2);
    EXPECT_FALSE(Shown(Control().uiSettlementView.Get()));
    // Skips the full hour of production at once, which makes the enterprise ready to settle.
    e.AccelerateTime(3600);
    StepFrames(2);
    EXPECT_TRUE(slot->IsSettle);
    EXPECT_TRUE(Shown(slot->settleBtn));
    EXPECT_FALSE(Shown(slot->accelerateAdsBtn));

    // From an empty purse, the gold afterwards is the payout itself.
    SetGold("0");
    // The net result, production less the price paid, is read before settling because the
    // enterprise leaves the model then.
    const TokenNum due = e.createGoldToken - e.cost;
    Click(slot->entBtn);
    StepFrames(2);
    auto* window = Control().uiSettlementView.Get();
    ASSERT_TRUE(Shown(window));
    EXPECT_EQ(window->settlementTxt->text, due.TokenCountText());
    EXPECT_TRUE(Shown(window->confirmBtn));
    EXPECT_FALSE(Shown(window->adsGo));
    Click(window->confirmBtn);
    // The second click comes before any frame has run, so closing the window over time cannot be
    // what prevents a double payment.
    Click(window->confirmBtn);
    EXPECT_EQ(Gold(), due);  // paid once
    EXPECT_FALSE(Model().IsHaveEnterprise(1));
    StepFrames(2);
    EXPECT_TRUE(Shown(slot->noneObj));
}

TEST_F(MerchantsWindowsTest, ALossShowsItsPanelAndTheVideoForgivesIt) {
    LoadAd();
    OpenPage();
    // The charm is claimed first, so that the missing doubling mark below is due to the loss and
    // not to a missing charm.
    test_support::ClaimCharm(kEnterpriseRune, 2);
    Enterprise& loss = Own(1, "1Y");  // more than an hour of 1W a second
    loss.AccelerateTime(3600);
    StepFrames(2);
    SetGold("5W");
    // Opened directly with the enterprise as its argument, without going through a slot.
    Framework::UIManager::Instance().ShowUIForms<UISettlementView>(&loss);
    StepFrames(2);
    auto* window = Control().uiSettlementView.Get();
    EXPECT_TRUE(Shown(window->adsGo));
    EXPECT_FALSE(Shown(window->confirmBtn));
    EXPECT_FALSE(Shown(window->DoubleObj));  // no doubling mark on a loss
    Click(window->adsConfirmBtn);
    StepSeconds(engine::sdk::RewardedVideo::Script().videoSeconds + 0.5);
    EXPECT_EQ(Gold(), TokenNum("5W"));  // forgiven: nothing taken
    EXPECT_FALSE(Model().IsHaveEnterprise(1));

    // A result of exactly 0 is a plain confirm, marked as doubled by the charm.
    Enterprise& even = Own(2, "0");
    even.createGoldToken = TokenNum("0");
    even.AccelerateTime(3600);
    // Set to zero again after the skipped hour, so that nothing it produced counts: 0 - 0 = 0, the
    // border between profit and loss.
    even.createGoldToken = TokenNum("0");
    StepFrames(2);
    Framework::UIManager::Instance().ShowUIForms<UISettlementView>(&even);
    StepFrames(2);
    // The pointer from the first opening is used again, which relies on the manager keeping the
    // same window instance.
    EXPECT_TRUE(Shown(window->confirmBtn));
    EXPECT_TRUE(Shown(window->DoubleObj));
}

TEST_F(MerchantsWindowsTest, ThePopUpListsEnterprisesNotOwnedHighestFirstAndItsBidStartsTheAuction) {
    auto* page = OpenPage();
    Own(2, "1W");
    Click(page->merchantsBtn);
    StepFrames(2);
    auto* pop = Control().enterprisePop.Get();
    ASSERT_TRUE(Shown(pop));
    std::vector<int> listed;
    for (auto* cell : pop->Cells()) listed.push_back(cell->entId);
    // Ids 1 to 5 without the owned 2, in descending order.
    EXPECT_EQ(listed, (std::vector<int>{5, 4, 3, 1}));
    EXPECT_NE(pop->entId, 2);
    EXPECT_EQ(pop->uiTimeTxt->text, std::to_string(Model()._timeUpdate) + "秒后刷新");
    // Kept before the click, to compare with the enterprise the auction starts for.
    const int offered = pop->entId;
    Click(pop->biddingBtn);
    StepFrames(2);
    EXPECT_FALSE(Shown(pop));
    ASSERT_TRUE(Shown(Control().uiAuctionView.Get()));
    EXPECT_EQ(Auction().entId, offered);
}

TEST_F(MerchantsWindowsTest, ASeatedSupervisorIsTakenOffThroughTheRemovalWindow) {
    auto* page = OpenPage();
    SupervisorController::Instance().AddPieceToSupervisor(2, 10);  // owned
    Enterprise& e = Own(1, "1W");
    auto* slot = page->enterpriseList[0];
    Click(slot->setSupBtn);  // the roster, choosing for this enterprise
    StepFrames(2);
    auto* roster = Framework::UIManager::Instance().FindLoaded<UISupervisorView>();
    ASSERT_TRUE(Shown(roster));
    EXPECT_EQ(roster->IdType(), IdentityType::Enterprise);
    Framework::UIManager::Instance().CloseUIForms<UISupervisorView>();
    // Enterprise first, supervisor second. The seating is done by the controller, as the roster
    // was closed without a choice.
    UISpvsrDetailController::Instance().SetSpvsrToEnterprise(1, 2);
    StepSeconds(1);
    EXPECT_TRUE(Shown(slot->supBtn));
    EXPECT_FALSE(Shown(slot->setSupBtn));

    // Choosing another for the same enterprise sends the one seated there home.
    SupervisorController::Instance().AddPieceToSupervisor(3, 10);
    UISpvsrDetailController::Instance().SetSpvsrToEnterprise(1, 3);
    // The link is stored on both sides, and both must change together; -1 means no one seated or
    // no post.
    EXPECT_EQ(e.supId, 3);
    EXPECT_EQ(Spvsr(2).EnterpriseID, -1);
    EXPECT_EQ(Spvsr(3).EnterpriseID, 1);
    StepSeconds(1);

    int enterpriseChanges = 0, workChanges = 0;
    // Declared after the counters its handlers capture by reference, so it is destroyed before
    // them. Registered only now, it misses the seatings above and counts the removal alone.
    Framework::ListenerScope heard;
    heard.Add(Framework::EventMsgType::SpvsrEnterpriseChanged, Framework::CallBack<>([&] { ++enterpriseChanges; }));
    heard.Add(Framework::EventMsgType::SpvsrWorkChanged, Framework::CallBack<>([&] { ++workChanges; }));
    Click(slot->supBtn);
    StepFrames(2);
    auto* remove = Framework::UIManager::Instance().FindLoaded<UIRemoveSupervisor>();
    ASSERT_TRUE(Shown(remove));
    EXPECT_EQ(remove->spvsrName->text, Spvsr(3).Name);
    Click(remove->confirmBtn);
    // No frame is stepped after the click: the removal, the slot's buttons and the events must all
    // be done when it returns.
    EXPECT_EQ(e.supId, -1);
    EXPECT_EQ(Spvsr(3).EnterpriseID, -1);
    EXPECT_TRUE(Shown(slot->setSupBtn));
    // The enterprises' idle dots hear of it; the buildings' do not.
    EXPECT_EQ(enterpriseChanges, 1);
    EXPECT_EQ(workChanges, 0);
}

}  // namespace
}  // namespace Game::testing
