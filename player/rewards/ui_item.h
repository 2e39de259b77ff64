#pragma once
// The reward cell of every window that lists items: icon, number and name of one RewardItem.
// Its parts are the cell's children "itemIconImage", "numberTxt", "nameTxt" and the optional
// "longLabel", found when the cell wakes (so copies of a cell find their own).
#include <string>

#include "config/records_shared.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace Game {

class UIItem : public engine::Cloneable<UIItem> {
public:
    static constexpr const char* kTypeName = "UIItem";

    engine::Image* itemIconImage = nullptr;
    engine::Text* numberTxt = nullptr;
    engine::Text* nameTxt = nullptr;
    engine::Node* longLabel = nullptr;
    TolvaneConfig::RewardItem Data{};

    void Awake() override;

    void SetItemRewards(const TolvaneConfig::RewardItem& data);
    virtual void ItemSetReward(const TolvaneConfig::RewardItem& data);
    virtual void ItemSetReward(const TolvaneConfig::RewardItem& data, const std::string& numberText);
    // An income item of gold reads as the product buildings' output of ItemNumber minutes, the
    // gold the wallet grants for it; every other item reads as SetItemRewards shows it.
    void ItemSetRewardNoIncome(const TolvaneConfig::RewardItem& data);
    void SetNumberText(const std::string& text);
    void SetNameText(const std::string& text);
    void SetSprite(const TolvaneConfig::AtlasStructure& sprite);

    // Gold by the Item row's map id (1001); a currency row that maps to nothing is itself.
    static bool IsGoldItem(int itemID);

    static void Register();
};

}  // namespace Game
