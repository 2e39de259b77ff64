#pragma once
// The secret shop's purchase panel: how many units of the chosen goods row to buy with diamonds
// (up to what the diamonds pay for), then the spend and the grant of the pieces in one step.
#include <string_view>
#include <vector>

#include "config/records_daily.h"
#include "player/ui_purchase.h"

namespace Game {

class UIShopItemPurchase : public UIPurchase {
public:
    static constexpr std::string_view kUIName = "UIShopItemPurchase";
    std::string_view UIName() const override { return kUIName; }

    int itemID = -1;
    engine::Text* itemName = nullptr;
    const TolvaneConfig::SecretShopItemDefine* itemCfg = nullptr;
    std::vector<TolvaneConfig::RewardItem> _rewardItems;
    TolvaneConfig::RewardItem tmpItem{};

    void Refresh() override;
    void OnPurchaseBtnClicked() override;
    void Close() override;
    void OnSliderChanged(float value) override;

    void InitInfo();
    void CalculateCostView();
    void InitSlider();
    int CalculateCost() const;
    int CalculateMaxValue() const;
    TolvaneConfig::RewardItem GetRewardItem() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
