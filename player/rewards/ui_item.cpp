/*
 * Fills a reward cell from one RewardItem: icon, number and name. SetItemRewards does the common
 * work, and the other fill methods run it first and then replace only the number text, so their
 * order matters. How the number reads depends on the item's type in the config tables. Parts the
 * cell lacks are skipped, so layouts may leave some out.
 */
#include "player/rewards/ui_item.h"

#include <cstdio>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/media/atlas_mgr.h"
#include "player/convert_token_tools.h"
#include "player/player_hooks.h"

namespace Game {
namespace {
using TolvaneConfig::ItemType;
constexpr int kGoldID = 1001;

// %g keeps six significant digits and drops trailing zeros: 15.0 gives "15", 12.5 gives "12.5".
// This also hides the small float error left by multiplying a fraction by 100.
std::string Percent(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}
}  // namespace

// A child that is not found leaves its pointer null, and the code that uses these pointers tests
// for that.
void UIItem::Awake() {
    if (auto* n = node()->Find("itemIconImage")) itemIconImage = n->GetComponent<engine::Image>();
    if (auto* n = node()->Find("numberTxt")) numberTxt = n->GetComponent<engine::Text>();
    if (auto* n = node()->Find("nameTxt")) nameTxt = n->GetComponent<engine::Text>();
    longLabel = node()->Find("longLabel");
}

void UIItem::SetItemRewards(const TolvaneConfig::RewardItem& data) {
    // Hidden first because a cell can be filled again: after a ratio item, the label would
    // otherwise stay on for the next item.
    if (longLabel) longLabel->SetActive(false);
    Data = data;
    const auto& tool = TolvaneConfig::ConfigTool::Instance().ItemTools;
    const auto* row = tool.GetItemDefineByItemID(data.ItemID);
    const ItemType kind = tool.GetItemTypeByItemID(data.ItemID);
    if (kind == ItemType::Ratio) {
        SetNumberText(std::to_string(data.ItemNumber) + "%");
        if (longLabel) longLabel->SetActive(true);
    } else {
        SetNumberText(ConvertTokenTools::ConverToString(data.ItemNumber));
    }
    // Replaces the number written above. The item's map id leads to the title row, whose bonus is
    // a fraction: 0.15 becomes 15 and reads "15%". A missing title row reads as 0%.
    if (kind == ItemType::Title && row) {
        const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
        const auto* title = tables ? tables->GetTitleConfigByid(row->mapID) : nullptr;
        const float bonus = title ? title->additionalNum * 100 : 0;
        SetNumberText("<size=25><color=#ff5459>全体收益加成" + Percent(bonus) + "%</color></size>");
    }
    // An income item borrows the icon of the item it maps to; other items, and income items
    // without a row, use their own id.
    SetSprite(tool.GetAtlasStructureByItemID(kind == ItemType::Income && row ? row->mapID : data.ItemID));
    SetNameText(row ? row->description : std::string{});
}

void UIItem::ItemSetReward(const TolvaneConfig::RewardItem& data) {
    SetItemRewards(data);
    const auto& tool = TolvaneConfig::ConfigTool::Instance().ItemTools;
    // An income item shows its row's description in place of the number; without a row the plain
    // number stays.
    if (tool.GetItemTypeByItemID(data.ItemID) == ItemType::Income)
        if (const auto* row = tool.GetItemDefineByItemID(data.ItemID)) SetNumberText(row->description);
}

void UIItem::ItemSetReward(const TolvaneConfig::RewardItem& data, const std::string& numberText) {
    // Must run before the number is set, since it writes a number text of its own.
    ItemSetReward(data);
    SetNumberText(numberText);
}

void UIItem::ItemSetRewardNoIncome(const TolvaneConfig::RewardItem& data) {
    SetItemRewards(data);
    // Only an income item that maps to gold is granted as minutes of output; plain gold and the
    // income ratio keep the number the wallet adds.
    const auto& tool = TolvaneConfig::ConfigTool::Instance().ItemTools;
    if (tool.GetItemTypeByItemID(data.ItemID) != ItemType::Income || tool.GetItemMapIDByItemID(data.ItemID) != kGoldID)
        return;
    // ItemNumber counts minutes and the hook is given seconds: 30 becomes 1800.
    SetNumberText(PlayerHooks::Current().GetCurPBGold(data.ItemNumber * 60).TokenCountText());
}

void UIItem::SetNumberText(const std::string& text) {
    if (numberTxt) numberTxt->text = text;
}
void UIItem::SetNameText(const std::string& text) {
    if (nameTxt) nameTxt->text = text;
}
void UIItem::SetSprite(const TolvaneConfig::AtlasStructure& sprite) {
    // With no atlas path, or no sprite found below, the cell keeps the picture it already has.
    if (!itemIconImage || sprite.AtlasPath.empty()) return;
    if (const engine::Sprite* found = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&sprite))
        itemIconImage->sprite = *found;
}

bool UIItem::IsGoldItem(int itemID) {
    const int mapID = TolvaneConfig::ConfigTool::Instance().ItemTools.GetItemMapIDByItemID(itemID);
    // An item mapped to 1001 counts as gold, and so does item 1001 mapped to 0. Item 1001 mapped
    // to some other id does not.
    return mapID == kGoldID || (mapID == 0 && itemID == kGoldID);
}

void UIItem::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            // The template's JSON is not read: the cell finds its parts by child name in Awake.
            return n.AddComponent<UIItem>();
        });
}

}  // namespace Game
