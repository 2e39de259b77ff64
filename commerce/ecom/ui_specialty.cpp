/*
 * Fills the two kinds of specialty view from Specialty data. Bind finds the parts by node name and
 * has to come first; UpdateInfo then writes the values, checking a part for null before using it.
 * Both views complete a copy with LoadInfo, so the caller's object stays unchanged. An offer entry
 * keeps its copy in curSpecialty for a later tap, whereas a warehouse cell only displays.
 */
#include "commerce/ecom/ui_specialty.h"

#include "commerce/ecom/ecom_controller.h"
#include "commerce/ecom/ui_specialty_purchase.h"
#include "framework/media/atlas_mgr.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"

namespace Game {

using TolvaneConfig::DiscountType;
using TolvaneConfig::MarketType;

namespace {

using Framework::PartNamed;

}  // namespace

void ShowSpecialtyIcon(engine::Image* image, int itemId) {
    if (!image) return;
    if (const engine::Sprite* icon = Framework::AtlasMgr::Instance().GetSpriteByItemID(itemId)) {
        image->sprite = *icon;
        // A white tint shows the sprite in its own colours, whatever colour the image had before.
        image->color = engine::Color::White();
    }
}

void UISpecialtyToggle::Bind(engine::Node* node) {
    root = node;
    mask = Framework::UIBinder::FindNode(node, "mask");
    specialtySprite = PartNamed<engine::Image>(node, "specialtySprite");
    specialtyName = PartNamed<engine::Text>(node, "specialtyName");
    priceTxt = PartNamed<engine::Text>(node, "priceTxt");
    Level = PartNamed<engine::Text>(node, "Level");
    discountImage = PartNamed<engine::Image>(node, "discountImage");
    SpecBtn = PartNamed<Framework::MyButton>(node, "SpecBtn");
    hot = Framework::UIBinder::FindNode(node, "hot");
    recommend = Framework::UIBinder::FindNode(node, "recommend");
    // The listener captures this, so an entry must stay at its address after Bind; a copied or
    // moved entry would leave the tap tied to the old object. UIECom keeps its entries in a
    // std::array, which does not relocate them.
    if (SpecBtn) Framework::UIUtils::ButtonAddListener(SpecBtn, [this] { OnSpecialtyToggleChanged(); });
}

void UISpecialtyToggle::UpdateInfo(const Specialty* specialty) {
    if (!specialty) {
        // Only the name and price are blanked; the icon, level and labels keep their last contents
        // behind the mask. The reset of curSpecialty below makes OnSpecialtyToggleChanged return
        // early.
        if (specialtyName) specialtyName->text.clear();
        if (priceTxt) priceTxt->text.clear();
        if (SpecBtn) SpecBtn->SetInteractable(false);
        if (mask) mask->SetActive(true);
        curSpecialty.reset();
        return;
    }
    if (SpecBtn) SpecBtn->SetInteractable(true);
    Specialty shown = *specialty;
    // LoadInfo runs before the copy is read or stored, so the purchase window receives the same
    // data that the entry shows.
    shown.LoadInfo();
    if (mask) mask->SetActive(false);
    curSpecialty = shown;
    ShowSpecialtyIcon(specialtySprite, shown.ID);
    if (specialtyName) specialtyName->text = shown.Name;
    if (priceTxt) priceTxt->text = shown.Price.TokenCountText();
    if (Level) Level->text = "LV" + std::to_string(shown.LV);
    // A discounted offer shows its row's label; the others none.
    const auto* row = shown.DiscountTag != DiscountType::Normal && EComController::Instance().ecomModel
                          ? EComController::Instance().ecomModel->GetMqDefine(shown.DiscountTag)
                          : nullptr;
    if (discountImage) {
        const engine::Sprite* label =
            row ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->LableIamge) : nullptr;
        if (label) discountImage->sprite = *label;
        // Set both ways because an entry is reused: a normal offer after a discounted one has no
        // row, hence no label, and hides the image again.
        discountImage->node()->SetActive(label != nullptr);
    }
    SetMarketReminder(shown);
}

void UISpecialtyToggle::SetMarketReminder(const Specialty& specialty) {
    // Both marks are cleared first, so at most one shows: Rise_1 lights hot, Rise_0 lights
    // recommend, and other tags leave both off.
    SetRemindersHide();
    if (specialty.MarketTag == MarketType::Rise_1 && hot) hot->SetActive(true);
    if (specialty.MarketTag == MarketType::Rise_0 && recommend) recommend->SetActive(true);
}

void UISpecialtyToggle::SetRemindersHide() {
    if (hot) hot->SetActive(false);
    if (recommend) recommend->SetActive(false);
}

void UISpecialtyToggle::OnSpecialtyToggleChanged() {
    if (!curSpecialty) return;
    Framework::UIManager::Instance().ShowUIForms<UISpecialtyPurchase>(Specialty(*curSpecialty));
}

void UISpecialty::Bind(engine::Node* node) {
    root = node;
    specialtyImage = PartNamed<engine::Image>(node, "specialtyImage");
    specialtyPrice = PartNamed<engine::Text>(node, "specialtyPrice");
    num = PartNamed<engine::Text>(node, "num");
    discountImage = PartNamed<engine::Image>(node, "discountImage");
}

void UISpecialty::UpdateInfo(const Specialty& specialty) {
    _curSpecialty = specialty;
    _curSpecialty.LoadInfo();
    ShowSpecialtyIcon(specialtyImage, specialty.ID);
    if (num) num->text = std::to_string(specialty.Num);
    if (specialtyPrice) specialtyPrice->text = specialty.Price.TokenCountText();
    if (!discountImage) return;
    // Hidden first, so a normal market or a missing model, row or sprite cannot leave the previous
    // item's label on the cell. The row is looked up by MarketTag here, but by DiscountTag in an
    // offer entry.
    discountImage->node()->SetActive(false);
    if (specialty.MarketTag == MarketType::Normal || !EComController::Instance().ecomModel) return;
    const auto* row = EComController::Instance().ecomModel->GetMqDefine(specialty.MarketTag);
    if (const engine::Sprite* label =
            row ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->LableIamge) : nullptr) {
        discountImage->sprite = *label;
        discountImage->node()->SetActive(true);
    }
}

}  // namespace Game
