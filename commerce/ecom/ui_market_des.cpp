/*
 * Runs a description window whose redraw button borrows the e-commerce panel's own redraw. Awake
 * wires the button and the failed-ad listener, and SetViewToControl registers the window with
 * MarketDesController. A tap pauses the button, leaves a callback in the panel and starts the
 * panel's redraw; the button is freed either by that callback or by the failed-ad event.
 */
#include "commerce/ecom/ui_market_des.h"

#include "commerce/ecom/ecom_controller.h"
#include "commerce/ecom/market_des_controller.h"
#include "commerce/ecom/ui_ecom.h"
#include "framework/localization.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/text_format.h"

namespace Game {

using TolvaneConfig::DescriptionType;

void UIMarketDes::Show(const std::string& marketText) {
    auto& ui = Framework::UIManager::Instance();
    if (marketText.empty()) {
        ui.ShowUIForms<UIMarketDes>(DescriptionType::EcomMarket);
    } else {
        ui.ShowUIForms<UIMarketDes>(DescriptionType::EcomMarket, marketText);
    }
}

void UIMarketDes::BindMembers(Framework::UIBinder& b) {
    UIDescription::BindMembers(b);
    b.Bind(refreshTimeBtn, "refreshTimeBtn");
    b.Bind(refrenshTimeTxt, "refrenshTimeTxt");
}

void UIMarketDes::SetViewToControl() { MarketDesController::Instance()._uiMarketDes = this; }

void UIMarketDes::Awake() {
    UIDescription::Awake();
    Framework::UIUtils::ButtonAddListener(refreshTimeBtn, [this] { ClickRefreshTimeBtn(); });
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UIMarketDes::OnRefreshAdPlayFailed));
}

void UIMarketDes::OnDestroy() {
    listeners_.Clear();
    UIDescription::OnDestroy();
}

void UIMarketDes::Refresh() {
    UIDescription::Refresh();
    viewState = ViewState::Refresh;
}

void UIMarketDes::OnClosing() {
    UIDescription::OnClosing();
    viewState = ViewState::OnClosing;
}

void UIMarketDes::OnClosed() {
    UIDescription::OnClosed();
    viewState = ViewState::OnClosed;
}

void UIMarketDes::RefreshTime(int time) {
    if (refrenshTimeTxt)
        refrenshTimeTxt->text =
            FormatText(Framework::Localization::Get("SpecialtyRefreshTime"), {std::to_string(time)});
}

void UIMarketDes::ClickRefreshTimeBtn() {
    auto* panel = EComController::Instance().uieCom.Get();
    // With no panel the tap ends before the button is paused, since no callback would be in place
    // to free it.
    if (!panel) return;
    if (refreshTimeBtn) refreshTimeBtn->PauseClick();
    // The callback stays in the panel and may outlive this window, so it keeps a handle and looks
    // the window up again when it runs.
    engine::Handle<UIMarketDes> self(this);
    panel->marketDesRefreshCallback = [self] {
        if (auto* me = self.Get(); me && me->refreshTimeBtn) me->refreshTimeBtn->AllowClick();
    };
    panel->OnRefreshSpecAdsBtnClicked();
}

void UIMarketDes::OnRefreshAdPlayFailed(AdsType adsType) {
    // Only a failed redraw video frees the button; a failure of another ad type leaves it paused.
    if (adsType == AdsType::EcomRefreshspecialty && refreshTimeBtn) refreshTimeBtn->AllowClick();
}

}  // namespace Game
