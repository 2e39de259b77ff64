/*
 * Ties the merchants model, the auction and the merchants windows together: calls from windows and
 * timers go into the models, and the results are pushed back to the windows that have registered a
 * handle. Init has to run first, because it creates both models; many methods do nothing, or
 * return an empty answer, while a model is missing. A won auction runs from StartAuction through
 * the bids to AuctionEnd, which adds the enterprise to the model and refreshes the panel. Views
 * are looked up at each call and never owned here, so a closed window just misses the update.
 */
#include "commerce/merchants/merchants_controller.h"

#include "commerce/merchants/auction_success_view.h"
#include "commerce/merchants/merchants_enterprise_pop.h"
#include "commerce/merchants/ui_auction_view.h"
#include "commerce/merchants/ui_merchants_view.h"
#include "commerce/merchants/ui_settlement_view.h"
#include "framework/const_define.h"
#include "framework/data_store.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/time_system.h"
#include "supervisors/charms/rune_reports.h"

namespace Game {

using Framework::CallBack;
using Framework::EventMsgType;

// Removes the save event only if Init has added it.
MerchantsController::~MerchantsController() {
    if (registered_) RemoveSaveEvent();
}

void MerchantsController::Init() {
    // The flag keeps a repeated Init from adding the save event twice.
    if (!registered_) AddSaveEvent();
    registered_ = true;
    LoadData();
    // Cleared before adding, so a second Init does not leave two day-change listeners that would
    // both refresh the ads count.
    listeners_.Clear();
    listeners_.Add(EventMsgType::NextDayNotify, CallBack<>(this, &MerchantsController::OnNextDay));
    auctionModel = std::make_unique<AuctionModel>();
    auctionModel->LoadInfo();
}

void MerchantsController::LoadData() {
    // The old model is destroyed here, so pointers taken from it, such as those of
    // GetModelEnterpriseByID, must not be kept across a load.
    uiMerchantsModel = std::make_unique<UIMerchantsModel>();
    // Missing or unreadable: a fresh model (no enterprises, the full daily count).
    if (auto saved = Framework::DataStore::Read<MerchantsSave>(UIMerchantsModel::kSaveKey))
        uiMerchantsModel->FromSave(*saved);
    // Runs after the save has been applied, so the dot reflects the loaded state.
    uiMerchantsModel->CheckDot();
}

void MerchantsController::SaveData() {
    // Without a model nothing is written, which leaves an earlier save as it was.
    if (uiMerchantsModel) Framework::DataStore::Write(UIMerchantsModel::kSaveKey, uiMerchantsModel->ToSave());
}

void MerchantsController::OnNextDay() {
    if (uiMerchantsModel) uiMerchantsModel->RefreshNextDayAdsNum();
}

void MerchantsController::InitMerchantsModelCacheEntIdList() {
    if (uiMerchantsModel) uiMerchantsModel->InitCacheEntIdList();
}

void MerchantsController::LoadAllEnterpriseInfo() {
    if (!uiMerchantsModel) return;
    auto* clock = Framework::SystemControl::Get<TimeSystem>();
    // Without a time system the interval passed is 0.
    uiMerchantsModel->LoadAllEnterpriseInfo(clock ? clock->GetPlayerTime().IntervalTime : 0);
}

void MerchantsController::BiddingAddEnterprise(int entId, const TokenNum& cost) {
    if (!uiMerchantsModel) return;
    // The model changes first, since the panel refresh and the dot check that follow both work
    // from its new state.
    uiMerchantsModel->AddEnterprise(entId, cost);
    RefreshUIEntInfo();
    ReportRune(kEnterpriseRune, 1);
    uiMerchantsModel->CheckAuctionAvailableDot();
}

void MerchantsController::EntSettleAccounts(int entId) {
    if (!uiMerchantsModel) return;
    uiMerchantsModel->RemoveEnterprise(entId);
    RefreshUIEntInfo();
    uiMerchantsModel->CheckDot();
}

Enterprise* MerchantsController::GetModelEnterpriseByID(int entId) const {
    // Null when the model is missing. Code that waits should keep the id instead of the pointer,
    // as EnterpriseAccelerateAds does.
    return uiMerchantsModel ? uiMerchantsModel->GetEnterpriseByID(entId) : nullptr;
}

void MerchantsController::RefreshUIEntInfo() {
    // A hidden page follows too: its slots never keep an enterprise that has gone.
    if (auto* view = uiMerchantsView.Get()) view->RefreshEnterprise();
}

void MerchantsController::StartRefreshEntTimer() {
    if (uiMerchantsModel) uiMerchantsModel->StartTimer();
}

void MerchantsController::RefreshEntIntervalComplete(int seconds) {
    // Unlike RefreshUIEntInfo, this skips a hidden pop-up, which reads the seconds itself when it
    // refreshes.
    if (auto* pop = JudgeUIPage(enterprisePop)) pop->RefreshTime(seconds);
}

void MerchantsController::RefreshEntComplete() {
    if (auto* view = JudgeUIPage(uiMerchantsView)) view->RefreshMerchantsBtn();
    // A pop-up on screen moves on to the new offer only while investment is possible.
    // RefreshEntInfo closes the pop-up if it finds no candidate.
    if (auto* pop = JudgeUIPage(enterprisePop); pop && CanInvestment()) pop->RefreshEntInfo();
}

bool MerchantsController::CanInvestment() const { return uiMerchantsModel && uiMerchantsModel->IsCanInvestment(); }

int MerchantsController::SlotCount() const {
    // The panel's own slots decide once it exists and has filled its list; until then the constant
    // stands in, so the limit never becomes 0 just because the panel has not been opened.
    if (auto* view = uiMerchantsView.Get(); view && !view->enterpriseList.empty())
        return static_cast<int>(view->enterpriseList.size());
    return Framework::ConstDefine::MaxMerchantsEnd;
}

void MerchantsController::OnMerchantsBtnClicked() {
    if (!uiMerchantsModel) return;
    // With 6 slots, 5 owned enterprises pass and 6 stop here with the toast.
    if (static_cast<int>(uiMerchantsModel->enterpriseList.size()) >= SlotCount()) {
        Framework::Message::Push("招商企业已满！！！");
        return;
    }
    // An id of -1 means that there is no candidate. Checking before opening spares the player a
    // pop-up that would close itself at once.
    if (uiMerchantsModel->GetRandomEntID() == -1) {
        Framework::Message::Push("没有企业可以招商！！！");
        return;
    }
    Framework::UIManager::Instance().ShowUIForms<MerchantsEnterprisePop>();
}

void MerchantsController::EnterpriseAccelerateAds(Enterprise* enterprise, std::function<void()> callback) {
    if (!uiMerchantsModel || !enterprise) return;
    // Checked before the video starts; the count itself goes down only in the callback, so a video
    // that does not finish costs nothing.
    if (uiMerchantsModel->acceleratedAdsNum <= 0) {
        Framework::Message::Push("今日加速次数已用尽！");
        return;
    }
    // Only the id goes into the callback, because the enterprise object may be gone by the time it
    // runs.
    const int entId = enterprise->entId;
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 51);
    AdsSystem::Entry().ShowAds(AdsType::MerchantsEnterpriseSpeedUp, [entId, callback] {
        auto& self = MerchantsController::Instance();
        if (!self.uiMerchantsModel) return;
        self.uiMerchantsModel->AccelerateNumberOfAdsConsumed();
        // The enterprise may have been settled while the video played.
        for (auto& e : self.uiMerchantsModel->enterpriseList)
            if (e->entId == entId) e->AccelerateTime(self.uiMerchantsModel->accelerateTime);
        if (callback) callback();
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 52);
    });
}

void MerchantsController::StartAuction(int entId) {
    if (!auctionModel) return;
    // Owned by the controller because the view receives only a raw pointer to it. It has to
    // outlive the view's use of it, and starting another auction replaces it.
    auctionEnterprise = Enterprise::Display(entId);
    Framework::UIManager::Instance().ShowUIForms<UIAuctionView>(auctionEnterprise.get());
    // Read after ShowUIForms, since the window sets this handle itself through SetViewToControl.
    // Without a view the auction still starts, with no figures to drive.
    auto* view = uiAuctionView.Get();
    if (view)
        auctionModel->ResetBidder(view->bidders, view->player, view->auctioneer);
    else
        auctionModel->ResetBidder({}, nullptr, nullptr);
    auctionModel->SetCurEnterprise(*auctionEnterprise);
}

void MerchantsController::PlayerNormalBid() {
    if (auctionModel) auctionModel->PlayerNormalBid();
}

bool MerchantsController::RemoveBidder() { return auctionModel && auctionModel->RemoveBidder(); }

void MerchantsController::AuctionEnd(int entId) {
    if (!auctionModel || !uiMerchantsModel) return;
    // A copy, so the amount charged is the final bid whatever the following calls do to the
    // auction model.
    const TokenNum price = auctionModel->curGold;
    Framework::UIManager::Instance().ShowUIForms<AuctionSuccessView>(entId);
    BiddingAddEnterprise(entId, price);
    uiMerchantsModel->ResetRandomEntTimer();
}

void MerchantsController::RefreshKickState(bool canKick) {
    if (auto* view = uiAuctionView.Get()) view->isCanKick = canKick;
}

void MerchantsController::RefreshEndTimer(float ratio, int seconds, bool sound) {
    if (auto* view = uiAuctionView.Get()) view->ShowEndTimer(ratio, seconds);
    // The sound does not depend on the view being there.
    if (sound) Framework::UIHooks::PlayShortSound("counter");
}

void MerchantsController::HideEndTimer() {
    if (auto* view = uiAuctionView.Get()) view->HideEndTimer();
}

void MerchantsController::RefreshCurEntPrice() {
    if (auto* view = uiAuctionView.Get()) view->RefreshCurEntPrice();
}

void MerchantsController::PlayKick(Bidder* bidder, std::function<void()> action) {
    // A visible view takes over the action and runs it when the kick animation ends. With no
    // visible view it runs right away, so the auction does not wait for an animation nobody plays.
    if (auto* view = JudgeUIPage(uiAuctionView)) {
        view->PlayKick(bidder, std::move(action));
        return;
    }
    if (action) action();
}

void MerchantsController::CloseAuctionView() { Framework::UIManager::Instance().CloseUIForms<UIAuctionView>(); }

}  // namespace Game
