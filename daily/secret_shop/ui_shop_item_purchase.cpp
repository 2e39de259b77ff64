/*
 * Lets the player choose how many units of one goods row to buy, then trades diamonds for them.
 * Refresh takes the row id from the form's data, looks the row up in the shop controller and
 * resets the panel. The slider then sets PurchaseNum, from which the cost text, the spend and the
 * granted amount are all worked out. The buy button spends first and grants only if that succeeds,
 * then refreshes the other views, reports the purchase and closes.
 */
#include "daily/secret_shop/ui_shop_item_purchase.h"

#include <cmath>

#include "config/config_helper.h"
#include "daily/secret_shop/secret_shop_controller.h"
#include "daily/secret_shop/ui_secret_shop_view.h"
#include "engine/core/log.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/sdk_tool.h"
#include "player/convert_token_tools.h"
#include "player/stage_property_system.h"
#include "player/text_format.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

void UIShopItemPurchase::BindMembers(Framework::UIBinder& b) {
    UIPurchase::BindMembers(b);
    b.Bind(itemName, "itemName");
}

void UIShopItemPurchase::Refresh() {
    UIPurchase::Refresh();
    // The pointer form of any_cast gives null instead of throwing when the data holds no int, so a
    // wrong or absent id becomes -1 and the panel closes. Further down, InitInfo has to run before
    // the cost view, which reads the PurchaseNum it zeroes.
    const int* id = std::any_cast<int>(&data);
    itemID = id ? *id : -1;
    itemCfg = itemID == -1 || !SecretShopController::HasInstance()
                  ? nullptr
                  : SecretShopController::Instance().GetItemInfoByID(itemID);
    if (!itemCfg) {
        Close();
        return;
    }
    InitInfo();
    CalculateCostView();
    InitSlider();
}

void UIShopItemPurchase::InitInfo() {
    PurchaseNum = 0;
    if (itemName) itemName->text = itemCfg->name;
    if (priceTxt) priceTxt->text = std::to_string(itemCfg->cost);
    if (itemImage)
        if (const auto* icon = Framework::AtlasMgr::Instance().GetSpriteByItemID(itemCfg->rewardItem.ItemID))
            itemImage->sprite = *icon;
    if (purchaseBtn) purchaseBtn->SetInteractable(false);
}

void UIShopItemPurchase::CalculateCostView() {
    if (purchaseNumTxt) purchaseNumTxt->text = std::to_string(PurchaseNum);
    if (purchaseCostTxt)
        purchaseCostTxt->text = FormatText(Framework::Localization::Get("ShopItemPurchaseCost"),
                                           {ConvertTokenTools::ConverToString(CalculateCost())});
}

void UIShopItemPurchase::InitSlider() {
    if (!purchaseSlider) return;
    purchaseSlider->SetRange(0, static_cast<float>(CalculateMaxValue()));
    purchaseSlider->SetValue(0, false);
}

int UIShopItemPurchase::CalculateCost() const { return itemCfg ? itemCfg->cost * PurchaseNum : 0; }

int UIShopItemPurchase::CalculateMaxValue() const {
    // A row without a price sells nothing rather than dividing by it.
    if (!itemCfg || itemCfg->cost <= 0) return 0;
    // Whole units only: 250 diamonds at a cost of 60 give 4, and the 10 left over buy nothing.
    return Wallet::Diamond() / itemCfg->cost;
}

void UIShopItemPurchase::OnSliderChanged(float value) {
    // Rounding up turns a position above zero into at least one unit, in step with the button's
    // test below: 2.3 buys 3. The slider's upper end is whole, so a value within its range never
    // rounds past it.
    PurchaseNum = static_cast<int>(std::ceil(value));
    CalculateCostView();
    if (purchaseBtn) purchaseBtn->SetInteractable(value > 0);
}

TolvaneConfig::RewardItem UIShopItemPurchase::GetRewardItem() const {
    TolvaneConfig::RewardItem item;
    if (!itemCfg) return item;
    item.ItemID = itemCfg->rewardItem.ItemID;
    // A row of 5 pieces bought 3 times grants 15.
    item.ItemNumber = itemCfg->rewardItem.ItemNumber * PurchaseNum;
    return item;
}

void UIShopItemPurchase::OnPurchaseBtnClicked() {
    if (!itemCfg || PurchaseNum <= 0) return;
    _rewardItems.clear();
    tmpItem = GetRewardItem();
    _rewardItems.push_back(tmpItem);
    auto& supervisors = SupervisorController::Instance();
    if (supervisors.IsSupervisorMaxLevel(supervisors.GetSupervisorIDByPieceID(tmpItem.ItemID))) {
        Framework::Message::Push(Framework::Localization::Get("LevelMax"));
        return;
    }
    auto* purse = Framework::SystemControl::Get<StagePropertySystem>();
    // The spend happens inside this test, so a missing purse or a failed spend returns before the
    // grant. The level check stands earlier so that its refusal costs no diamonds.
    if (!purse || !purse->ConsumeDiamond(CalculateCost())) {
        engine::Log::Error("确认购买时,钻石不足,检查进度条的赋值");
        Framework::Message::Push(Framework::Localization::Get("DiamondLacked"));
        return;
    }
    purse->AddItem(_rewardItems);
    if (auto* shop = SecretShopController::Instance().secretView.Get()) shop->TitleRefresh();
    supervisors.RefreshSupervisorView();
    std::string kind;
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig())
        if (const auto* item = t->GetItemByid(tmpItem.ItemID)) kind = TolvaneConfig::EnumText(item->itemTypeID);
    SDKTool::OnCurrencyConsumeEvent(std::to_string(CalculateCost()), "隐藏商店购买", "", kind, tmpItem.ItemNumber,
                                    std::to_string(itemCfg->cost), "1002");
    Close();
}

void UIShopItemPurchase::Close() {
    UIPurchase::Close();
    Framework::UIManager::Instance().CloseUIForms<UIShopItemPurchase>();
}

}  // namespace Game
