/*
 * Holds what the purchase panels share: binding the widgets, forwarding button and slider input to
 * the derived panel, and keeping the currency counters current. Awake prepares the wiring, Refresh
 * hides the top bar's counters and fills the panel's own, and Close undoes the hiding.
 */
#include "player/ui_purchase.h"

#include "framework/system_control.h"
#include "framework/ui/ui_utils.h"
#include "player/player_system.h"
#include "player/top_info_controller.h"

namespace Game {

void UIPurchase::BindMembers(Framework::UIBinder& b) {
    b.Bind(itemImage, "itemImage");
    b.Bind(priceTxt, "priceTxt");
    b.Bind(purchaseNumTxt, "purchaseNumTxt");
    b.Bind(purchaseBtn, "purchaseBtn");
    b.Bind(purchaseCostTxt, "purchaseCostTxt");
    b.Bind(purchaseSlider, "purchaseSlider");
    b.Bind(closeBtn, "closeBtn");
    b.Bind(GoldText, "GoldText");
    b.Bind(GDPText, "GDPText");
    b.Bind(DiamText, "DiamText");
}

void UIPurchase::Awake() {
    UIBase::Awake();
    // Fetched before the gold listener is added, because TitleRefresh does nothing without it.
    playerSystem = Framework::SystemControl::Get<PlayerSystem>();
    listeners_.Add(Framework::EventMsgType::GoldChange, Framework::CallBack<>(this, &UIPurchase::TitleRefresh));
    // Through the virtual operations, so that each panel's own runs.
    Framework::UIUtils::ButtonAddListener(purchaseBtn, [this] { OnPurchaseBtnClicked(); });
    Framework::UIUtils::ButtonAddListener(closeBtn, [this] { Close(); });
    if (purchaseSlider) purchaseSlider->onValueChanged.AddListener([this](float value) { OnSliderChanged(value); });
}

void UIPurchase::Refresh() {
    TopInfoController::Instance().ShowTitleImage(false);
    TitleRefresh();
}

void UIPurchase::TitleRefresh() {
    // Without a player system the counters keep their old text. GDP and diamonds are redrawn along
    // with gold, not on changes of their own.
    if (!playerSystem) return;
    if (GoldText) GoldText->text = playerSystem->GetGold().TokenCountText();
    if (GDPText) GDPText->text = playerSystem->GetGdp().TokenCountText();
    if (DiamText) DiamText->text = std::to_string(playerSystem->GetDiamond());
}

// Pairs with the hiding in Refresh; an override that skips this call leaves the top bar's counters
// hidden.
void UIPurchase::Close() { TopInfoController::Instance().ShowTitleImage(true); }

}  // namespace Game
