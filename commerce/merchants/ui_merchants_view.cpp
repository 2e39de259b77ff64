/*
 * Shows the owned enterprises in a fixed row of slots and turns taps into settlement, supervisor
 * and speed-up requests. The page maps slot i to entry i of the model's list and hands each slot a
 * raw pointer to its enterprise. From then on a slot updates itself from broadcast events,
 * ignoring those with another enterprise's id. RefreshEnterprise has to run after the list
 * changes, since slots would otherwise keep pointers to removed enterprises. IsSettle links the
 * steps within a slot: it is set from the remaining time and then decides which buttons are shown.
 */
#include "commerce/merchants/ui_merchants_view.h"

#include "commerce/merchants/merchants_controller.h"
#include "commerce/merchants/ui_settlement_view.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/const_define.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/time_util.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "supervisors/roster_card_state.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui/ui_remove_supervisor.h"
#include "supervisors/ui/ui_supervisor_view.h"
#include "village/village_text.h"

namespace Game {

using Framework::CallBack;
using Framework::EventMsgType;
using Framework::UIUtils;

namespace {

using Framework::PartNamed;
using Framework::Show;

}  // namespace

// --- a slot ---

void UIEnterprise::Awake() {
    engine::Node* r = node();
    noneObj = Framework::UIBinder::FindNode(r, "noneObj");
    merBtn = PartNamed<Framework::MyButton>(r, "noneObj/merBtn");
    entObj = Framework::UIBinder::FindNode(r, "entObj");
    entName = PartNamed<engine::Text>(r, "entObj/entName");
    entLvImage = PartNamed<engine::Image>(r, "entObj/entLvImage");
    entImage = PartNamed<engine::Image>(r, "entObj/entImage");
    // The picture node carries the button too, so the image and the tap area share one node;
    // supBtn and supImage do the same.
    entBtn = PartNamed<Framework::MyButton>(r, "entObj/entImage");
    timeTxt = PartNamed<engine::Text>(r, "entObj/timeTxt");
    outPutTxt = PartNamed<engine::Text>(r, "entObj/outPutTxt");
    setSupBtn = PartNamed<Framework::MyButton>(r, "entObj/setSupBtn");
    redNode = Framework::UIBinder::FindNode(r, "entObj/setSupBtn/redNode");
    supBtn = PartNamed<Framework::MyButton>(r, "entObj/supBtn");
    supImage = PartNamed<engine::Image>(r, "entObj/supBtn");
    uiRedPoint = Framework::UIBinder::FindNode(r, "entObj/uiRedPoint");
    settleBtn = PartNamed<Framework::MyButton>(r, "entObj/settleBtn");
    accelerateAdsBtn = PartNamed<Framework::MyButton>(r, "entObj/accelerateAdsBtn");
    IsSettle = false;
    Reset();
    // Registered once here and cleared in OnDestroy, not on disable, so a hidden slot still
    // receives updates.
    listeners_.Add(EventMsgType::MerEntSupRefresh, CallBack<int>(this, &UIEnterprise::NoticeSupRefresh));
    listeners_.Add(EventMsgType::MerEntTimeRefresh, CallBack<int>(this, &UIEnterprise::NoticeRefresh));
    listeners_.Add(EventMsgType::MerEntTimeEnd, CallBack<int>(this, &UIEnterprise::NoticeTimeEnd));
    listeners_.Add(EventMsgType::SpvsrEnterpriseChanged, CallBack<>(this, &UIEnterprise::IsHasSupervisorNotOnDuty));
    listeners_.Add(EventMsgType::MerchantsAcceleratedAdsNumUpdate,
                   CallBack<>(this, &UIEnterprise::UpdateAccelerateAdsBtnState));
    listeners_.Add(EventMsgType::AdsPlayFailed, CallBack<AdsType>(this, &UIEnterprise::OnAccelerateAdFailed));
    UIUtils::ButtonAddListener(merBtn, [] { MerchantsController::Instance().OnMerchantsBtnClicked(); });
    UIUtils::ButtonAddListener(entBtn, [this] { OnEnterpriseBtnClicked(); });
    UIUtils::ButtonAddListener(settleBtn, [this] { OnEnterpriseBtnClicked(); });
    UIUtils::ButtonAddListener(setSupBtn, [this] { OnSetSupBtnClicked(); });
    UIUtils::ButtonAddListener(supBtn, [this] { OnRemoveSupClicked(); });
    UIUtils::ButtonAddListener(accelerateAdsBtn, [this] { OnAccelerateAdsClicked(); });
}

// Applies the current IsSettle and the idle-supervisor state again whenever the slot is shown.
void UIEnterprise::OnEnable() {
    IsHasNotOnDuty();
    IsHasSupervisorNotOnDuty();
}

void UIEnterprise::OnDestroy() { listeners_.Clear(); }

// Back to the empty slot. Clearing the pointer makes the event handlers and buttons of this slot
// ignore enterprise actions until a new one is assigned.
void UIEnterprise::Reset() {
    Show(noneObj, true);
    Show(entObj, false);
    enterprise = nullptr;
    IsSettle = false;
    ResetSup();
    Show(uiRedPoint, false);
    Show(accelerateAdsBtn, false);
}

void UIEnterprise::ResetSup() {
    Show(setSupBtn, true);
    Show(supBtn, false);
}

// The order matters: the pointer is set first because the helpers read it, and RefreshTime must
// set IsSettle before IsHasNotOnDuty picks the buttons from it.
void UIEnterprise::RefreshEnterPriseInfo(Enterprise* e) {
    enterprise = e;
    Show(noneObj, false);
    Show(entObj, true);
    IsSettle = false;
    if (e) {
        if (entName) entName->text = e->entName;
        if (entLvImage && e->lvSprite) entLvImage->sprite = *e->lvSprite;
        if (entImage && e->entSprite) entImage->sprite = *e->entSprite;
    }
    SupRefresh();
    RefreshTime();
    IsHasNotOnDuty();
    IsHasSupervisorNotOnDuty();
}

// Starts from the state without a supervisor, so a removed one falls back to the assign button; a
// supId above 0 then swaps in the portrait button. The income text is refreshed as well.
void UIEnterprise::SupRefresh() {
    ResetSup();
    if (!enterprise) return;
    RefreshCurCreateGold();
    if (enterprise->supId > 0) {
        const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(enterprise->supId);
        if (row && supImage)
            if (const auto* sprite = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->buildingPhoto))
                supImage->sprite = *sprite;
        Show(setSupBtn, false);
        Show(supBtn, true);
    }
}

void UIEnterprise::RefreshCurCreateGold() {
    if (!outPutTxt || !enterprise) return;
    // Scales the current output by HourSeconds to show an hourly figure.
    const TokenNum hourly = enterprise->GetCurrentOutGold() * Framework::ConstDefine::HourSeconds;
    outPutTxt->text =
        FormatText(Framework::Localization::Get("AuctionOutPutDes"), {hourly.TokenCountText(), enterprise->createTime});
}

// Updates the flag and the clock text but not the buttons; IsHasNotOnDuty must follow for those to
// change.
void UIEnterprise::RefreshTime() {
    if (!enterprise) return;
    IsSettle = enterprise->time <= 0;
    if (timeTxt) timeTxt->text = Framework::TimeUtil::ConvertToHMS(enterprise->time);
}

// A finished enterprise shows the settle button and red point, a running one the speed-up button,
// and an empty slot neither.
void UIEnterprise::IsHasNotOnDuty() {
    Show(settleBtn, IsSettle);
    Show(uiRedPoint, IsSettle);
    Show(accelerateAdsBtn, !IsSettle && enterprise);
    // Has to come last, as it hides the speed-up button again when no uses are left today.
    UpdateAccelerateAdsBtnState();
}

// This can hide the button but does not show it; after the count is refilled, the button returns
// the next time IsHasNotOnDuty runs.
void UIEnterprise::UpdateAccelerateAdsBtnState() {
    auto& model = MerchantsController::Instance().uiMerchantsModel;
    if (!model || model->acceleratedAdsNum <= 0) Show(accelerateAdsBtn, false);
}

void UIEnterprise::IsHasSupervisorNotOnDuty() {
    Show(redNode, SupervisorController::Instance().IsThereAnIdleSupervisorAtEnterprise());
}

void UIEnterprise::NoticeSupRefresh(int entId) {
    if (enterprise && enterprise->entId == entId) SupRefresh();
}

void UIEnterprise::NoticeRefresh(int entId) {
    if (enterprise && enterprise->entId == entId) RefreshTime();
}

void UIEnterprise::NoticeTimeEnd(int entId) {
    if (!enterprise || enterprise->entId != entId) return;
    RefreshTime();
    // Set after RefreshTime, which would otherwise overwrite it from the remaining time; the end
    // notice counts even if that time is not yet 0.
    IsSettle = true;
    IsHasNotOnDuty();
}

void UIEnterprise::OnEnterpriseBtnClicked() {
    // Shared by the picture and the settle button, so tapping the picture of a running enterprise
    // does nothing.
    if (IsSettle && enterprise) Framework::UIManager::Instance().ShowUIForms<UISettlementView>(enterprise);
}

void UIEnterprise::OnSetSupBtnClicked() {
    if (enterprise)
        Framework::UIManager::Instance().ShowUIForms<UISupervisorView>(enterprise->entId, IdentityType::Enterprise);
}

void UIEnterprise::OnRemoveSupClicked() {
    if (enterprise)
        Framework::UIManager::Instance().ShowUIForms<UIRemoveSupervisor>(enterprise->entId, RemoveSupState::Enterprise);
}

void UIEnterprise::OnAccelerateAdsClicked() {
    if (!enterprise || !accelerateAdsBtn) return;
    // Blocks a second tap while the video is pending. Clicks come back through the callback below
    // or, when the video fails, through OnAccelerateAdFailed.
    accelerateAdsBtn->PauseClick();
    // The slot may be destroyed before the video ends, so the callback checks the handle first.
    engine::Handle<UIEnterprise> self(this);
    MerchantsController::Instance().EnterpriseAccelerateAds(enterprise, [self] {
        if (auto* me = self.Get()) me->SetAccelerateAdsBtnBack();
    });
}

void UIEnterprise::SetAccelerateAdsBtnBack() {
    if (accelerateAdsBtn) accelerateAdsBtn->AllowClick();
}

// The event names the kind of video but no enterprise, so all listening slots allow clicks again.
void UIEnterprise::OnAccelerateAdFailed(AdsType type) {
    if (type == AdsType::MerchantsEnterpriseSpeedUp) SetAccelerateAdsBtnBack();
}

// --- the page ---

void UIMerchantsView::BindMembers(Framework::UIBinder& b) {
    // Cleared first so that binding again does not add slots twice. Slots are named enterprise0,
    // enterprise1 and so on; one missing from the template is skipped and the later ones move up.
    enterpriseList.clear();
    for (int i = 0; i < kSlotCount; ++i) {
        UIEnterprise* slot = nullptr;
        b.Bind(slot, "enterpriseList/enterprise" + std::to_string(i));
        if (slot) enterpriseList.push_back(slot);
    }
    b.Bind(merchantsBtn, "merchantsBtn");
}

void UIMerchantsView::SetViewToControl() {
    MerchantsController::Instance().uiMerchantsView = engine::Handle<UIMerchantsView>(this);
}

void UIMerchantsView::Awake() {
    UIBase::Awake();
    UIUtils::ButtonAddListener(merchantsBtn, [this] { OnMerchantsBtnClicked(); });
    // Opening the page starts the candidate redraw through the controller.
    MerchantsController::Instance().StartRefreshEntTimer();
}

void UIMerchantsView::OnDestroy() {
    // The controller's handle is cleared just when it still points to this page, so a newer page
    // that has registered itself is kept.
    if (MerchantsController::HasInstance() && MerchantsController::Instance().uiMerchantsView.Get() == this)
        MerchantsController::Instance().uiMerchantsView = {};
}

void UIMerchantsView::Refresh() {
    RefreshEnterprise();
    RefreshMerchantsBtn();
}

// After the first of A, B, C is removed, slot 0 gets B, slot 1 gets C and slot 2 is reset. A slot
// that already shows the right enterprise is left alone, because events keep it up to date.
void UIMerchantsView::RefreshEnterprise() {
    auto& model = MerchantsController::Instance().uiMerchantsModel;
    const std::size_t owned = model ? model->enterpriseList.size() : 0;
    for (std::size_t i = 0; i < enterpriseList.size(); ++i) {
        UIEnterprise* slot = enterpriseList[i];
        if (i >= owned) {
            slot->Reset();
            continue;
        }
        Enterprise* e = model->enterpriseList[i].get();
        if (slot->enterprise != e) slot->RefreshEnterPriseInfo(e);
    }
    RefreshMerchantsBtn();
}

void UIMerchantsView::RefreshMerchantsBtn() {
    // Greyed out when the controller reports that no investment is possible.
    if (merchantsBtn) merchantsBtn->SetInteractable(MerchantsController::Instance().CanInvestment());
}

void UIMerchantsView::OnMerchantsBtnClicked() { MerchantsController::Instance().OnMerchantsBtnClicked(); }

// Must run before a template containing these slots is built, so that their type name can be
// resolved.
void RegisterMerchantsSlots() {
    engine::ComponentTypes::Register(
        UIEnterprise::kTypeName,
        [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UIEnterprise>();
        });
}

}  // namespace Game
