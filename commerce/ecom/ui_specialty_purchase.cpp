/*
 * Lets the player choose a count of one offer and pay for it. Refresh takes the Specialty from the
 * window's data, starts the count at 0 and sets the slider's range; after that OnSliderChanged
 * updates the count, the cost text and the buy button. CalculateMaxValue limits the range, while
 * the purchase itself is left to EComController, which can still refuse. Without a Specialty the
 * cost and the maximum are 0 and a buy tap does nothing.
 */
#include "commerce/ecom/ui_specialty_purchase.h"

#include <cmath>

#include "commerce/ecom/ecom_controller.h"
#include "commerce/ecom/ui_specialty.h"
#include "config/config_helper.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/ui/window_data.h"
#include "player/stage_property_system.h"
#include "player/text_format.h"
#include "player/ui_services.h"

namespace Game {

void UISpecialtyPurchase::BindMembers(Framework::UIBinder& b) {
    UIPurchase::BindMembers(b);
    b.Bind(spcNameTxt, "spcNameTxt");
    b.Bind(tutorialHand, "tutorialHand");
}

void UISpecialtyPurchase::SetViewToControl() { EComController::Instance().uiSpecialtyPurchase = this; }

void UISpecialtyPurchase::ShowTutorialHand() {
    if (tutorialHand) tutorialHand->SetActive(true);
}

void UISpecialtyPurchase::Refresh() {
    UIPurchase::Refresh();
    if (tutorialHand) tutorialHand->SetActive(false);
    const auto* given = Framework::WindowArg<Specialty>(data, kUIName, "data");
    if (!given) {
        specialty.reset();
        Framework::MyLog::LogError("UISpecialtyPurchase Refresh specialty is null");
        return;
    }
    specialty = *given;
    specialty->PurchasePrice = specialty->Price;  // the stock records the price actually paid
    // Reset before CalculateCostView and InitSlider, which both read it; otherwise a reused window
    // would open with the last count.
    PurchaseNum = 0;
    ShowSpecialtyIcon(itemImage, specialty->ID);
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* item = tables ? tables->GetItemByid(specialty->ID) : nullptr;
    if (spcNameTxt) spcNameTxt->text = item ? item->description : std::string{};
    if (priceTxt) priceTxt->text = specialty->Price.TokenCountText();
    if (purchaseBtn) purchaseBtn->SetInteractable(false);
    CalculateCostView();
    InitSlider();
    // Comes after CalculateCostView because the reason replaces the cost text just written. Room
    // is tested first, so with neither room nor gold the player reads that the warehouse is full.
    if (EComController::Instance().GetCurWhBalance() <= 0) {
        if (purchaseCostTxt) purchaseCostTxt->text = Framework::Localization::Get("WarehouseIsFull");
    } else if (CalculateMaxValue() <= 0) {
        if (purchaseCostTxt) purchaseCostTxt->text = Framework::Localization::Get("GoldShortage");
    }
}

TokenNum UISpecialtyPurchase::CalculateCost() const { return specialty ? specialty->Price * PurchaseNum : TokenNum(0); }

void UISpecialtyPurchase::CalculateCostView() {
    if (purchaseNumTxt) purchaseNumTxt->text = std::to_string(PurchaseNum);
    if (purchaseCostTxt)
        purchaseCostTxt->text =
            FormatText(Framework::Localization::Get("SpecialtyPurchaseCost"), {CalculateCost().TokenCountText()});
}

int UISpecialtyPurchase::CalculateMaxValue() const {
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    if (!specialty || !wallet) return 0;
    const int affordable =
        wallet->CalculateAvailableNum(static_cast<int>(TolvaneConfig::PropertyDefine::Gold), specialty->Price);
    // The smaller limit wins: room for 30 and gold for 12 give 12. The outer max turns a negative
    // balance into 0.
    return std::max(0, std::min(EComController::Instance().GetCurWhBalance(), affordable));
}

void UISpecialtyPurchase::InitSlider() {
    if (!purchaseSlider) return;
    purchaseSlider->SetValue(static_cast<float>(PurchaseNum), false);
    purchaseSlider->SetRange(0, static_cast<float>(CalculateMaxValue()));
}

void UISpecialtyPurchase::OnSliderChanged(float value) {
    if (tutorialHand && tutorialHand->ActiveSelf()) tutorialHand->SetActive(false);
    // Rounding up keeps the count and the button in step: 0.2 gives 1 unit and an enabled button,
    // 0 gives none and a locked one. The range ends on a whole number, so rounding stays within
    // it: with a maximum of 12, 11.3 becomes 12.
    PurchaseNum = static_cast<int>(std::ceil(value));
    CalculateCostView();
    if (purchaseBtn) purchaseBtn->SetInteractable(value > 0);
}

void UISpecialtyPurchase::OnPurchaseBtnClicked() {
    if (!specialty) return;
    if (PurchaseNum <= 0) {
        Framework::Message::Push(Framework::Localization::Get("SpecPurchase"));
        return;
    }
    // Room and gold are checked before anything is spent; a refusal keeps the window open.
    if (!EComController::Instance().Purchase(*specialty, PurchaseNum)) return;
    UIServices::SetStateMachine();
    Close();
}

void UISpecialtyPurchase::Close() {
    UIPurchase::Close();
    CloseUIBase();
}

}  // namespace Game
