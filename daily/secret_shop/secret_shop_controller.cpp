/*
 * Joins the shop's model and window: row lookups go to the model and display requests to the
 * window, each skipped while that side is absent.
 */
#include "daily/secret_shop/secret_shop_controller.h"

#include "daily/secret_shop/ui_secret_shop_view.h"
#include "framework/localization.h"
#include "framework/message.h"

namespace Game {

void SecretShopController::Init() {
    if (!secretModel) secretModel = std::make_unique<UISecretShopModel>();
}

const TolvaneConfig::SecretShopItemDefine* SecretShopController::GetItemInfoByID(int id) const {
    return secretModel ? secretModel->GetItemInfoByID(id) : nullptr;
}

bool SecretShopController::OnBuyBtnClicked() const {
    // -1 means nothing is selected; UISecretItem writes it back when its toggle goes off.
    if (curSelectedItemID != -1) return true;
    Framework::Message::Push(Framework::Localization::Get("NoSelectedItem"));
    return false;
}

void SecretShopController::RefreshDisplay(int id) {
    if (auto* w = secretView.Get()) w->RefreshDisplay(id);
}

}  // namespace Game
