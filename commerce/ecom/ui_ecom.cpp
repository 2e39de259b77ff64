/*
 * Shows the building's panel: offers, warehouse cells, countdowns, gold and level. State is read
 * from the model held by EComController, and the panel registers itself there so that the
 * controller can reach it. Refresh fills the whole panel on showing; the smaller refresh methods
 * then update single parts as timers tick and replies arrive. Video buttons follow one pattern: a
 * click pauses the button and asks for the video, the callback hands out the reward through the
 * controller, and a failure event frees the button again.
 */
#include "commerce/ecom/ui_ecom.h"

#include <any>

#include "commerce/ecom/ecom_controller.h"
#include "framework/localization.h"
#include "framework/system_control.h"
#include "framework/time_util.h"
#include "framework/ui/ui_description.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/window_data.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/player_system.h"
#include "player/text_format.h"
#include "player/ui_services.h"
#include "village/building_controller.h"
#include "village/building_model.h"

namespace Game {

using Framework::CallBack;
using Framework::EventMsgType;
using Framework::UIUtils;

namespace {

// The warehouse cells, eight to a row.
constexpr int kCellsPerRow = 8;
// The distance from one cell to the next, added to the template's own position.
constexpr float kCellStepX = 74, kCellStepY = 84;

}  // namespace

void UIECom::BindMembers(Framework::UIBinder& b) {
    b.Bind(titleTxt, "titleTxt");
    b.Bind(desBtn, "desBtn");
    b.Bind(marketBtn, "marketBtn");
    b.Bind(liveNumTimeTxt, "liveNumTimeTxt");
    b.Bind(adsLiveNumTimeTxt, "adsLiveNumTimeTxt");
    b.Bind(openLiveBtn, "openLiveBtn");
    b.Bind(adsRestoreBtn, "adsRestoreBtn");
    b.Bind(goldTxt, "goldTxt");
    b.Bind(lvTxt, "lvTxt");
    b.Bind(refreshTimeTxt, "refreshTimeTxt");
    b.Bind(adsRefreshTimeBtn, "adsRefreshTimeBtn");
    b.Bind(whCapacityTxt, "whCapacityTxt");
    b.Bind(whLiftTimeObj, "whLiftTimeObj");
    b.Bind(whLiftTimeTxt, "whLiftTimeTxt");
    b.Bind(whAdsBtn, "whAdsBtn");
    b.Bind(scrollView, "scrollView");
    b.Bind(whAddText, "whAddText");
    b.Bind(cellTemplate_, "warehouse/scrollView/Specialty");
    for (int i = 0; i < kOffers; ++i) {
        engine::Node* entry = nullptr;
        b.Bind(entry, "spcToggleList/spc" + std::to_string(i));
        // A slot whose node was not found stays unbound; the others still work.
        if (entry) spcToggleList[static_cast<std::size_t>(i)].Bind(entry);
    }
}

void UIECom::SetViewToControl() { EComController::Instance().uieCom = this; }

void UIECom::Awake() {
    UIBase::Awake();
    // The template is only a pattern for the copies and must not appear as a cell itself.
    if (cellTemplate_) cellTemplate_->SetActive(false);
    UIUtils::ButtonAddListener(whAdsBtn, [this] { OnWhAdsBtnClicked(); });
    UIUtils::ButtonAddListener(adsRefreshTimeBtn, [this] { OnRefreshSpecAdsBtnClicked(); });
    UIUtils::ButtonAddListener(openLiveBtn, [this] { OnOpenLiveBtnClicked(); });
    UIUtils::ButtonAddListener(adsRestoreBtn, [this] { OnAdsRestoreBtnClicked(); });
    UIUtils::ButtonAddListener(desBtn, [this] { OnDescriptionBtnClicked(); });
    UIUtils::ButtonAddListener(marketBtn, [this] { OnMarketBtnClicked(); });
    listeners_.Add(EventMsgType::GoldChange, CallBack<>(this, &UIECom::OnGoldView));
    // Needed because the click handlers pause their buttons; after a failed video this listener is
    // what allows clicks again.
    listeners_.Add(EventMsgType::AdsPlayFailed, CallBack<AdsType>(this, &UIECom::OnAdsPlayFailed));
}

void UIECom::OnDestroy() {
    listeners_.Clear();
    // Clears the reference only if it still points to this panel, so a newer panel that has
    // registered meanwhile stays registered.
    if (EComController::HasInstance() && EComController::Instance().uieCom.Get() == this)
        EComController::Instance().uieCom = nullptr;
    UIBase::OnDestroy();
}

void UIECom::Refresh() {
    // The first showing makes the first draw and starts the offer timer, which runs from then on
    // for the rest of the run. (Not in the creation hook: the entries are drawn once the whole
    // panel is active.)
    if (!offerTimerStarted_) {
        offerTimerStarted_ = true;
        EComController::Instance().StartRefreshTimer();
    }
    // Off until SetRestoreInteractable or ShowRestoreReady turns it on, so it is not clickable on
    // the strength of an old state while the count is being fetched.
    if (adsRestoreBtn) adsRestoreBtn->SetInteractable(false);
    RefreshwhAddText();
    RefreshLvTxt();
    OnGoldView();
    auto* model = EComController::Instance().ecomModel.get();
    // The answer comes later through the controller; the rest of the refresh does not wait for it.
    if (model) model->GetLiveTimes();
    LiftAdsDisplay();
    RefreshwhAddText();
    // Redraws the current offers without a new draw. Without a model the empty list blanks the
    // slots.
    RefreshSpecialty(model ? model->specialties : std::vector<Specialty>{});
    RefreshWarehouseView();
    // Null when the window was opened without this argument, which counts as not asking for the
    // market window.
    const bool* isShow = Framework::WindowArg<bool>(data, kUIName, "data");
    if (isShow && *isShow) {
        EComController::Instance().OpenMarketDescription();
        data.reset();  // showing the panel again without new data opens nothing
    }
}

void UIECom::OnClosing() {
    UIBase::OnClosing();
    // The cells are copies made for one showing; the next Refresh builds them again from the
    // stock.
    ClearCells();
}

void UIECom::RefreshwhAddText() {
    auto* model = EComController::Instance().ecomModel.get();
    if (whAddText) whAddText->text = FormatText("容量+{0}", {std::to_string(model ? model->GetAddWhCapacity() : 0)});
}

void UIECom::RefreshLvTxt() {
    auto* building = BuildingController::Instance().eComBuildingModel.get();
    if (lvTxt) lvTxt->text = "LV" + std::to_string(building ? building->level : 0);
}

void UIECom::OnGoldView() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    if (goldTxt && player) goldTxt->text = player->GetGold().TokenCountText();
}

// A running bonus shows its countdown and blocks the button, so a second video cannot be started
// on top of it. Otherwise the button is usable and its text shows the units on offer.
void UIECom::LiftAdsDisplay() {
    const bool lifting = EComController::Instance().GetCurLiftTime() > 0;
    if (whLiftTimeObj) whLiftTimeObj->SetActive(lifting);
    if (whAdsBtn) whAdsBtn->SetInteractable(!lifting);
    if (lifting) {
        RefreshLiftTime(EComController::Instance().GetCurLiftTime());
    } else {
        RefreshwhAddText();
    }
}

void UIECom::RefreshSpecialty(const std::vector<Specialty>& radomList) {
    // Slots beyond the list get null. With four offers, those from index 4 on are updated without
    // one.
    for (std::size_t i = 0; i < spcToggleList.size(); ++i)
        spcToggleList[i].UpdateInfo(i < radomList.size() ? &radomList[i] : nullptr);
}

void UIECom::ClearCells() {
    for (auto& cell : cells)
        if (cell.root) engine::Node::Destroy(cell.root);
    // Drops the entries together with their nodes, so no cell keeps pointing to a destroyed one.
    cells.clear();
}

// Rebuilds the cells from nothing rather than matching old ones to the changed stock. The capacity
// text is updated even when no cells can be built.
void UIECom::RefreshWarehouseView() {
    ClearCells();
    auto* model = EComController::Instance().ecomModel.get();
    if (model && cellTemplate_ && scrollView) {
        int index = 0;
        // The stock is a map keyed by id, so cells appear in ascending id order and keep that
        // order between refreshes.
        for (const auto& [id, item] : model->SpecilatyDic()) {
            engine::Node* n = engine::Node::Instantiate(*cellTemplate_, scrollView);
            // The copy is taken from the hidden template, so it has to be switched on.
            n->SetActive(true);
            const engine::Vec2 origin = cellTemplate_->rect().anchoredPosition;
            // The index fills rows from left to right, and y falls as rows go down. Index 10 lies
            // in column 2 of row 1, which is 148 right of and 84 below the template.
            n->rect().anchoredPosition = origin + engine::Vec2{kCellStepX * static_cast<float>(index % kCellsPerRow),
                                                               -kCellStepY * static_cast<float>(index / kCellsPerRow)};
            UISpecialty cell;
            cell.Bind(n);
            cell.UpdateInfo(item);
            cells.push_back(cell);
            ++index;
        }
    }
    RefreshwhCapacity();
}

int UIECom::ItemCountFunc() const {
    auto* model = EComController::Instance().ecomModel.get();
    return model ? static_cast<int>(model->SpecilatyDic().size()) : 0;
}

void UIECom::RefreshwhCapacity() {
    if (whCapacityTxt) whCapacityTxt->text = EComController::Instance().GetCurWhCapacity();
}

void UIECom::SetLiveNumTxtActive(bool isActive) {
    if (!liveNumTimeTxt) return;
    liveNumTimeTxt->node()->SetActive(isActive);
    auto* model = EComController::Instance().ecomModel.get();
    // Writes the time left straight away, so the text does not show an old value until the timer's
    // next tick. Rounding up matches the model's own countdown.
    if (isActive && model && model->ResumeLiveNumTimer)
        RefreshLiveNumTime(static_cast<int>(std::ceil(model->ResumeLiveNumTimer->GetTimeRemaining())));
}

void UIECom::RefreshLiveNumTime(int time) {
    if (liveNumTimeTxt) liveNumTimeTxt->text = Framework::TimeUtil::ConvertToMS(time);
}

void UIECom::RefreshAdsLiveNumTime(int time) {
    if (adsLiveNumTimeTxt) adsLiveNumTimeTxt->text = Framework::TimeUtil::ConvertToMS(time);
}

void UIECom::RefreshLiftTime(int time) {
    if (whLiftTimeTxt) whLiftTimeTxt->text = Framework::TimeUtil::ConvertToMS(time);
}

void UIECom::RefreshTime(int time) {
    if (refreshTimeTxt)
        refreshTimeTxt->text = FormatText(Framework::Localization::Get("SpecialtyRefreshTime"), {std::to_string(time)});
}

// The two buttons take turns: one offers the refill, the other opens a live, and exactly one of
// them is set active. The number passed in is not used.
void UIECom::RefreshAdsTimesView(bool state, int) {
    if (adsRestoreBtn) adsRestoreBtn->node()->SetActive(state);
    if (openLiveBtn) openLiveBtn->node()->SetActive(!state);
}

void UIECom::SetRestoreInteractable(bool on) {
    if (adsRestoreBtn) adsRestoreBtn->SetInteractable(on);
}

// Replaces the cooldown's time with a fixed label and makes the button clickable, so it belongs
// after the last tick, which would overwrite the label.
void UIECom::ShowRestoreReady() {
    if (adsLiveNumTimeTxt) adsLiveNumTimeTxt->text = "恢复";
    SetRestoreInteractable(true);
}

void UIECom::OnWhAdsBtnClicked() {
    // Blocks further clicks while the video is requested and shown.
    if (whAdsBtn) whAdsBtn->PauseClick();
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 9);
    // The panel may be gone by the time the video ends. The handle is asked again in the callback
    // instead of trusting a raw pointer.
    engine::Handle<UIECom> self(this);
    AdsSystem::Entry().ShowAds(AdsType::EcomIncreaseWarehouseCapacity, [self] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 10);
        // Outside the check on the panel, so the bonus starts even if the panel has been closed.
        EComController::Instance().StartLiftTimer();
        if (auto* me = self.Get(); me && me->whAdsBtn) me->whAdsBtn->AllowClick();
    });
}

void UIECom::OnRefreshSpecAdsBtnClicked() {
    if (adsRefreshTimeBtn) adsRefreshTimeBtn->PauseClick();
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 31);
    engine::Handle<UIECom> self(this);
    AdsSystem::Entry().ShowAds(AdsType::EcomRefreshspecialty, [self] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 32);
        // The new draw comes first, so the callback further down finds the new market, and it
        // takes place even without the panel.
        EComController::Instance().RefreshSpecAds();
        auto* me = self.Get();
        if (!me) return;
        if (me->adsRefreshTimeBtn) me->adsRefreshTimeBtn->AllowClick();
        // Set only while someone wants to hear of the redraw, hence the test.
        if (me->marketDesRefreshCallback) me->marketDesRefreshCallback();
    });
}

void UIECom::OnOpenLiveBtnClicked() {
    EComController::Instance().OpenUiLivePreparation();
    UIServices::SetStateMachine();
}

void UIECom::OnAdsRestoreBtnClicked() {
    if (adsRestoreBtn) adsRestoreBtn->PauseClick();
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 7);
    // Captures nothing of the panel, so the refill request goes out whether or not the panel still
    // exists.
    AdsSystem::Entry().ShowAds(AdsType::EcomAddCount, [] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 8);
        EComController::Instance().RefreshLiveTimes(true);
    });
}

void UIECom::OnDescriptionBtnClicked() { Framework::UIDescription::Show(TolvaneConfig::DescriptionType::EcomDes); }

void UIECom::OnMarketBtnClicked() { EComController::Instance().OpenMarketDescription(); }

// Frees the button that belongs to the failed video and leaves the others alone. Failures of other
// video types reach this listener too and are ignored.
void UIECom::OnAdsPlayFailed(AdsType adsType) {
    switch (adsType) {
        case AdsType::EcomAddCount:
            if (adsRestoreBtn) adsRestoreBtn->AllowClick();
            break;
        case AdsType::EcomIncreaseWarehouseCapacity:
            if (whAdsBtn) whAdsBtn->AllowClick();
            break;
        case AdsType::EcomRefreshspecialty:
            if (adsRefreshTimeBtn) adsRefreshTimeBtn->AllowClick();
            break;
        default:
            break;
    }
}

}  // namespace Game
