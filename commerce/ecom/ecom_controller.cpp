/*
 * Stands between the e-commerce model and its windows. Requests from outside go to the model and
 * quietly do nothing, or return zero, false or null, until Init has made one. Changes coming back
 * pass through ActivePanel, which yields the panel only while both it and the hub are visible, so
 * updates for a hidden panel are dropped, not queued. The two windows are held by handles, which
 * are asked again at each use.
 */
#include "commerce/ecom/ecom_controller.h"

#include "commerce/ecom/market_des_controller.h"
#include "commerce/ecom/ui_ecom.h"
#include "commerce/ecom/ui_market_des.h"
#include "commerce/ecom/ui_specialty_purchase.h"
#include "commerce/live/live_controller.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/menu_controller.h"
#include "player/player_system.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

namespace {

bool Shown(const Framework::UIBase* window) { return window && window->node() && window->node()->ActiveInHierarchy(); }

}  // namespace

// Assigning the new model destroys the previous one, so pointers taken from ecomModel must not be
// kept across a call to Init.
void EComController::Init() {
    LiveController::Instance().Init();
    ecomModel = std::make_unique<EcomModel>();
}

const TolvaneConfig::GeneralDefine* EComController::GetEComDefine() const {
    return ecomModel ? ecomModel->EcomGeneralDefine() : nullptr;
}

// The panel must exist and be active in the hierarchy, and so must the hub; a panel that is loaded
// under a hidden hub counts as not shown.
bool EComController::GetActiveUieCom() const {
    const auto* hub = MenuController::HasInstance() ? MenuController::Instance().manoView : nullptr;
    return uieCom.Get() && Shown(hub) && Shown(uieCom.Get());
}

UIECom* EComController::ActivePanel() const { return GetActiveUieCom() ? uieCom.Get() : nullptr; }

// Two numbers joined by a slash, the model's whCapacity first and the total second: 12 and 50 give
// "12/50".
std::string EComController::GetCurWhCapacity() const {
    if (!ecomModel) return "0/0";
    return std::to_string(ecomModel->whCapacity()) + "/" + std::to_string(ecomModel->GetCurWhTotalCapacity());
}

int EComController::GetCurWhBalance() const { return ecomModel ? ecomModel->GetCurWhBalance() : 0; }

void EComController::StartRefreshTimer() {
    if (ecomModel) ecomModel->StartSpecRefreshTimer();
}

void EComController::RefreshSpecAds() {
    if (ecomModel) ecomModel->ResetSpecRefreshTimer();
}

// Starts from the adsLiftTime the model already holds, so that field has to be set before this
// call.
void EComController::StartLiftTimer() {
    if (ecomModel) ecomModel->StartLiftTimer(ecomModel->adsLiftTime);
}

void EComController::StartAdsRestoreTimer() {
    if (ecomModel) ecomModel->ResumeAdsRestoreTime(ecomModel->adsRestoreRefreshTime);
}

int EComController::GetCurLiftTime() const { return ecomModel ? ecomModel->GetCurLiftTime() : 0; }

// The model decides whether the purchase goes through; the warehouse view is redrawn only after a
// success, and a refusal leaves the panel as it was.
bool EComController::Purchase(const Specialty& offer, int count) {
    if (!ecomModel || !ecomModel->Purchase(offer, count)) return false;
    RefreshWhView();
    return true;
}

void EComController::RefreshLiveTimes(bool isAdd) {
    if (ecomModel) ecomModel->RefreshLiveTimes(isAdd);
}

// Opens only from a visible panel that is not living, and not while the purchase window or the
// live preparation is showing.
void EComController::OpenMarketDescription() {
    auto* panel = ActivePanel();
    if (!panel || panel->living || !ecomModel) return;
    if (Shown(uiSpecialtyPurchase.Get())) return;
    if (Shown(Framework::UIManager::Instance().FindLoaded("UILivePreparation"))) return;
    if (MarketDesController::HasInstance()) {
        auto* des = MarketDesController::Instance()._uiMarketDes.Get();
        // A description window that is still closing blocks a new one until it has finished.
        if (des && des->viewState == ViewState::OnClosing) return;
    }
    // Without a current market result the window opens with an empty text.
    UIMarketDes::Show(ecomModel->GetCurMarketResult() ? ecomModel->marketText : std::string{});
}

// Needs at least one unlocked supervisor and one entry in the player's specialty items. The
// supervisors are checked first, so a player who lacks both sees only that message.
void EComController::OpenUiLivePreparation() {
    if (SupervisorController::Instance().GetAllUnlockedSupervisors().empty()) {
        Framework::Message::Push(Framework::Localization::Get("UnLockSupervisor"));
        return;
    }
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    if (!player || player->Player().SpecialtyItemDic.empty()) {
        Framework::Message::Push(Framework::Localization::Get("WarehouseIsEmpty"));
        return;
    }
    // The stock already carries its selling prices.
    LiveController::Instance().OpenPreparation();
}

void EComController::RefreshTime(int time) {
    if (auto* p = ActivePanel()) p->RefreshTime(time);
}

void EComController::RefreshSpecialtyView(const std::vector<Specialty>& radomList) {
    if (auto* p = ActivePanel()) p->RefreshSpecialty(radomList);
}

void EComController::RefreshWhView() {
    if (auto* p = ActivePanel()) p->RefreshWarehouseView();
}

// The flag tells the panel that no live times are left: 0 passes true, 2 passes false along with
// the 2.
void EComController::RefreshLiveTimesView() {
    if (auto* p = ActivePanel(); p && ecomModel)
        p->RefreshAdsTimesView(ecomModel->LiveTimes <= 0, ecomModel->LiveTimes);
}

// Until the ads timer is done the restore button is only disabled; its ready state is shown once
// isAdsTimerDone is set.
void EComController::RefreshAdsRestoreTxt() {
    auto* p = ActivePanel();
    if (!p || !ecomModel) return;
    if (!ecomModel->isAdsTimerDone) {
        p->SetRestoreInteractable(false);
        return;
    }
    p->ShowRestoreReady();
}

void EComController::RefreshLiftTimeView(int time) {
    if (auto* p = ActivePanel()) p->RefreshLiftTime(time);
}

void EComController::RefreshLiveNumTimeView(int time) {
    if (auto* p = ActivePanel()) p->RefreshLiveNumTime(time);
}

void EComController::RefreshAdsLiveNumTimeView(int time) {
    if (auto* p = ActivePanel()) p->RefreshAdsLiveNumTime(time);
}

void EComController::SetLiveNumTxtActive(bool isActive) {
    if (auto* p = ActivePanel()) p->SetLiveNumTxtActive(isActive);
}

void EComController::RefreshWhCapacityView() {
    if (auto* p = ActivePanel()) {
        p->RefreshwhCapacity();
        p->LiftAdsDisplay();
    }
}

// Unlike the panel updates above, this asks only that the window exists, not that it or the hub is
// visible.
void MarketDesController::RefreshTime(int time) {
    if (auto* w = _uiMarketDes.Get()) w->RefreshTime(time);
}

}  // namespace Game
