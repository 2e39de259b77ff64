/*
 * Grants and spends by changing the saved player record in place. A grant enters at AddItem or
 * AddItemMultiple and passes through Dispatch, which picks the per-kind method from the item's
 * kind; a spend takes the same path through ConsumeItem and ConsumeByKind. The methods for gold,
 * GDP and diamonds report to the wallet themselves, so the two paths leave those out and report
 * the other items. The per-kind methods can also be called directly, but then the wallet report
 * and events added by the general path do not happen.
 */
#include "player/stage_property_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "config/config_tool.h"
#include "engine/core/log.h"
#include "framework/const_define.h"
#include "framework/event_center.h"
#include "framework/float_tools.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "player/player_hooks.h"
#include "player/player_system.h"
#include "player/title_system.h"
#include "player/wallet_watch.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;
using Framework::MyLog;
using TolvaneConfig::ItemType;
using TolvaneConfig::PropertyDefine;

namespace {

// The property ids as plain ints, so that they can be case labels against item ids and keys of
// PorpertyItemDic.
constexpr int kGold = static_cast<int>(PropertyDefine::Gold);
constexpr int kDiamond = static_cast<int>(PropertyDefine::Diamond);
constexpr int kGdp = static_cast<int>(PropertyDefine::GDP);

const TolvaneConfig::ItemTool& Items() { return TolvaneConfig::ConfigTool::Instance().ItemTools; }

void Broadcast(EventMsgType e) { EventCenter::Broadcast(e); }

// The int counts stop at the ends of int instead of wrapping round.
int Saturated(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// Adds in 64 bits before clamping, because an int sum could overflow first: 2147483000 + 1000 is
// stored as 2147483647. A negative number lowers the count, and zero is no limit here.
void AddSaturated(int& count, int number) { count = Saturated(std::int64_t{count} + number); }

PlayerData& RecordOfPlayerSystem() {
    auto* players = Framework::SystemControl::Get<PlayerSystem>();
    if (players) return players->Player();
    // Created out of order: the wallet then works on a record nobody saves, and says so.
    MyLog::LogError("StagePropertySystem 需要先创建 PlayerSystem");
    // Static, so that the reference handed to the constructor outlives this call. Later calls
    // without a PlayerSystem share the same record.
    static PlayerData orphan;
    return orphan;
}

// The spend pattern of the counted maps: refused when absent (with the owner's error) or short.
bool ConsumeFromMap(std::map<int, int>& items, int itemID, int number, const char* missingText) {
    auto it = items.find(itemID);
    if (it == items.end()) {
        MyLog::LogError(std::string(missingText) + std::to_string(itemID));
        return false;
    }
    // Spending the exact count is allowed: 5 held and 5 spent leaves an entry of 0. A later spend
    // of that item is then refused silently as too short, not logged as missing.
    if (it->second - number < 0) return false;
    it->second -= number;
    return true;
}

}  // namespace

// The record is bound here for the whole life of the object, since a reference cannot be pointed
// elsewhere later. DefaultTokenNum is the floor AddAmount applies to gold and GDP.
StagePropertySystem::StagePropertySystem()
    : DefaultTokenNum(Framework::ConstDefine::DefaultTokenNum), _cachePlayer(RecordOfPlayerSystem()) {}

// --- gold and GDP --------------------------------------------------------------------------

void StagePropertySystem::AddAmount(TokenNum& target, const TokenNum& value, EventMsgType event) {
    // The sum is built apart from the target and stored once, already floored. The event follows
    // the store, so a listener that reads the balance sees the new total.
    TokenNum sum = target + value;
    target = sum < DefaultTokenNum ? DefaultTokenNum : sum;
    Broadcast(event);
}

// The int and text forms convert their value and end here, so each grant gives one event and one
// wallet report. The report carries the amount asked for, even where the floor cut the change
// short.
void StagePropertySystem::AddGold(const TokenNum& value) {
    AddAmount(_cachePlayer.goldNum, value, EventMsgType::GoldChange);
    TellWallet(kGold, value.TokenCountText());
}
void StagePropertySystem::AddGold(int value) {
    AddGold(TokenNum(value));
    MyLog::Log("玩家金币增加 增加金币数额:", value, " , 玩家金币总额:", _cachePlayer.goldNum.TokenCountText());
}
void StagePropertySystem::AddGold(std::string_view value) {
    AddGold(TokenNum(value));
    MyLog::Log("玩家金币增加 增加金币数额:", value, " , 玩家金币总额:", _cachePlayer.goldNum.TokenCountText());
}

// The log line sits in this form, so the int and text forms are logged through it; for gold the
// two converting forms write their own line and a direct TokenNum grant writes none.
void StagePropertySystem::AddGDP(const TokenNum& value) {
    AddAmount(_cachePlayer.gdpNum, value, EventMsgType::GDPChange);
    TellWallet(kGdp, value.TokenCountText());
    MyLog::Log("玩家GDP增加 增加GDP数额:", value.TokenCountText(),
               " , 玩家GDP总额:", _cachePlayer.gdpNum.TokenCountText());
}
void StagePropertySystem::AddGDP(int value) { AddGDP(TokenNum(value)); }
void StagePropertySystem::AddGDP(std::string_view value) { AddGDP(TokenNum(value)); }

bool StagePropertySystem::ConsumeGold(const TokenNum& value) {
    // The balance is held by reference while the remainder is worked out in a copy. It is stored
    // only after both checks, so a refusal changes nothing and sends neither event nor wallet
    // report.
    TokenNum& gold = _cachePlayer.goldNum;
    if (gold < value) return false;
    TokenNum rest = gold - value;
    // A saved amount is read back unnormalised; whatever its form, a spend never leaves debt.
    if (rest.IsNegative()) return false;
    gold = rest;
    Broadcast(EventMsgType::GoldChange);
    TellWallet(kGold, value.TokenCountText(), true);
    MyLog::Log("玩家金币减少 减少金币数额:", value.TokenCountText(), " , 玩家金币总额:", gold.TokenCountText());
    return true;
}
bool StagePropertySystem::ConsumeGold(int value) { return ConsumeGold(TokenNum(value)); }
bool StagePropertySystem::ConsumeGold(std::string_view value) {
    // The text is parsed before the balance is touched. Text that is no amount gives an error line
    // and false, so from the result alone the caller cannot tell it from a lack of gold.
    TokenNum amount;
    if (!TokenNum::TryParse(value, amount)) {
        MyLog::LogError("ConsumeGold: \"" + std::string(value) + "\" is not an amount");
        return false;
    }
    return ConsumeGold(amount);
}

// --- diamonds -------------------------------------------------------------------------------

void StagePropertySystem::AddDiamond(int value) {
    // Diamonds live in the property map under their own id, while gold and GDP have fields of
    // their own. The first grant creates the entry at 0 and then adds to it.
    int& diamonds = _cachePlayer.PorpertyItemDic[kDiamond];
    AddSaturated(diamonds, value);
    Broadcast(EventMsgType::DiamondChange);
    TellWallet(kDiamond, std::to_string(value));
    MyLog::Log("玩家钻石增加 增加钻石数额:", value, " , 玩家钻石总额:", diamonds);
}

// A missing entry counts as 0 diamonds. It is looked up with find because the method is const and
// must not create one, and the subtraction runs in 64 bits so that no int value can overflow it.
bool StagePropertySystem::CheckConsumeDiamond(int value) const {
    auto it = _cachePlayer.PorpertyItemDic.find(kDiamond);
    int diamonds = it == _cachePlayer.PorpertyItemDic.end() ? 0 : it->second;
    return std::int64_t{diamonds} - value >= 0;
}

bool StagePropertySystem::ConsumeDiamond(int value) {
    Framework::UIHooks::PlayShortSound("cost_diamond");
    if (!CheckConsumeDiamond(value)) return false;
    // After the check an entry is created here only when none was held and the value is zero or
    // less. A negative value raises the count, which is why the result is clamped.
    int& diamonds = _cachePlayer.PorpertyItemDic[kDiamond];
    diamonds = Saturated(std::int64_t{diamonds} - value);
    Broadcast(EventMsgType::DiamondChange);
    TellWallet(kDiamond, std::to_string(value), true);
    MyLog::Log("玩家钻石减少 减少钻石数额:", value, " , 玩家钻石总额:", diamonds);
    return true;
}

// --- grants ---------------------------------------------------------------------------------

void StagePropertySystem::AddItem(int itemID, int number) {
    // The kind's own event goes out inside Dispatch and ItemChange follows it, also when the kind
    // was unknown and nothing was granted. An id of 0 still reaches Dispatch but sends no
    // ItemChange.
    Framework::UIHooks::PlayShortSound("get_item");
    Dispatch(itemID, number);
    if (itemID != 0) Broadcast(EventMsgType::ItemChange);
}

void StagePropertySystem::AddItem(const TolvaneConfig::RewardItem& item) {
    if (item.ItemID == 0 || item.ItemNumber == 0) {
        MyLog::LogError("AddItem StageItemStruct item 为空 不能进行物品加减");
        return;
    }
    AddItem(item.ItemID, item.ItemNumber);
}

void StagePropertySystem::AddItem(const std::vector<TolvaneConfig::RewardItem>& items) {
    // Each entry takes the single-record form, so an empty one is logged and skipped while the
    // rest are still granted. Sound and events are repeated per entry.
    for (const auto& item : items) AddItem(item);
}

// Calls Dispatch directly instead of AddItem, so no get_item sound plays here. The fraction is cut
// off, not rounded: 5 at a ratio of 1.5 is 7.5 and grants 7.
void StagePropertySystem::AddItemMultiple(int itemID, int number, float ratio) {
    MyLog::Log("以倍数增加道具 itemID:", itemID, "  ratio:", ratio, "  oldNumber:", number);
    int multiplied = static_cast<int>(static_cast<float>(number) * ratio);
    Dispatch(itemID, multiplied);
    if (itemID != 0) Broadcast(EventMsgType::ItemChange);
}

void StagePropertySystem::AddItemMultiple(const TolvaneConfig::RewardItem& item, float ratio) {
    AddItemMultiple(item.ItemID, item.ItemNumber, ratio);
}

void StagePropertySystem::AddItemMultiple(const std::vector<TolvaneConfig::RewardItem>& items, float ratio) {
    for (const auto& item : items) AddItemMultiple(item, ratio);
}

void StagePropertySystem::Dispatch(int itemID, int number) {
    ItemType kind = Items().GetItemTypeByItemID(itemID);
    // Currencies, income items (paid as gold) and supervisor pieces are told where they land.
    if (kind != ItemType::Income && kind != ItemType::Supervisor &&
        !(kind == ItemType::Property && (itemID == kGold || itemID == kDiamond || itemID == kGdp)))
        TellWallet(itemID, std::to_string(number));
    // A new kind needs a case here and, if it can be spent, another in ConsumeByKind; without them
    // it ends in the error line and the player's counts stay as they were.
    switch (kind) {
        case ItemType::Property:
            AddProperty(itemID, number);
            break;
        case ItemType::Supervisor:
            AddSupervisor(itemID, number);
            break;
        case ItemType::Specialty:
            AddSpecialty(itemID, number);
            break;
        case ItemType::Popularity:
            AddPopularity(itemID, number);
            break;
        case ItemType::Stock:
            AddStock(itemID, number);
            break;
        case ItemType::Title:
            // The number is not used: a title is passed on by its id alone. Without a TitleSystem
            // the grant is dropped with an error line.
            if (auto* titles = Framework::SystemControl::Get<TitleSystem>()) {
                titles->ModifyID(itemID);
            } else {
                MyLog::LogError("TitleSystem 不存在，无法发放称号 itemID:" + std::to_string(itemID));
            }
            break;
        case ItemType::LiveProp:
            AddLiveProps(itemID, number);
            break;
        case ItemType::RaffleProp:
            // The record keeps a single count for raffle props, so the item id is dropped; island
            // props, clothing pieces and kick cards work the same way.
            AddRaffleProps(number);
            break;
        case ItemType::Ratio:
            AddBaseIncomeRatio(number);
            break;
        case ItemType::Income:
            AddIncomeItem(itemID, number);
            break;
        case ItemType::IslandProp:
            AddIslandPropItem(number);
            break;
        case ItemType::ClothingPieces:
            AddClothingPiecesItem(number);
            break;
        case ItemType::KickCard:
            AddKickCard(number);
            break;
        case ItemType::SupervisorSkin:
            // A skin is owned or not: a doubled reward unlocks it once, like a plain one.
            AddSupervisorSkin(itemID);
            break;
        default:
            LogUnknownKind(itemID, kind);
            break;
    }
}

// Shared by the default branches of Dispatch and ConsumeByKind, so a kind that can be granted but
// not spent is logged here too when someone tries to spend it.
void StagePropertySystem::LogUnknownKind(int itemID, ItemType kind) {
    MyLog::LogError("未知的道具类型 请检查Item表的 @types中 ItemType  出错误的ItemID:" + std::to_string(itemID) +
                    " ItemType:" + TolvaneConfig::EnumText(kind));
}

void StagePropertySystem::AddProperty(int itemID, int number) {
    switch (itemID) {
        case kGold:
            AddGold(number);
            return;
        case kDiamond:
            AddDiamond(number);
            return;
        case kGdp:
            AddGDP(number);
            return;
        default: {
            // Other property items share the map with diamonds. No event is sent from this branch:
            // AddItem and AddItemMultiple broadcast ItemChange afterwards, so a direct caller has
            // to refresh its view itself.
            int& count = _cachePlayer.PorpertyItemDic[itemID];
            AddSaturated(count, number);
            MyLog::Log("增加财产道具ID:", itemID, " 数额:", number, " , 当前财产道具ID总额:", count);
        }
    }
}

// The pieces are handed to the hook by piece id; this class keeps no count of them.
void StagePropertySystem::AddSupervisor(int itemID, int number) {
    PlayerHooks::Current().AddPieceToSupervisorByPieceID(itemID, number);
}

void StagePropertySystem::AddSpecialty(int itemID, int number) {
    auto it = _cachePlayer.SpecialtyItemDic.find(itemID);
    if (it != _cachePlayer.SpecialtyItemDic.end()) {
        // Granted units join the held entry at the table price, so the average stays a price paid.
        const Specialty granted(itemID, number);
        Specialty& held = it->second;
        // Summed in 64 bits because the held and granted counts together may exceed int.
        const std::int64_t total = std::int64_t{held.Num} + number;
        // The price moves only when units come in, so a negative number leaves it alone, and a
        // total of zero or less never becomes the divisor. Example: 10 held at 100 plus 5 granted
        // at 40 is (1000 + 200) / 15 = 80 per unit.
        if (number > 0 && total > 0) {
            held.PurchasePrice =
                (held.PurchasePrice * held.Num + granted.PurchasePrice * number) / static_cast<float>(total);
        }
        // The count changes after the price, because the average above needs the count held before
        // the grant.
        AddSaturated(held.Num, number);
    } else {
        _cachePlayer.SpecialtyItemDic.emplace(itemID, Specialty(itemID, number));
    }
}

// Sets the values instead of adding, so the caller passes the final count and the price already
// averaged. A held entry keeps its name, level, tags and current price; a new one is stored whole.
// No event is sent.
void StagePropertySystem::AddSpecialty(int itemID, const Specialty& specialty) {
    auto it = _cachePlayer.SpecialtyItemDic.find(itemID);
    if (it != _cachePlayer.SpecialtyItemDic.end()) {
        it->second.PurchasePrice = specialty.PurchasePrice;
        it->second.Num = specialty.Num;
    } else {
        _cachePlayer.SpecialtyItemDic.emplace(itemID, specialty);
    }
}

// The index creates a missing entry at 0 before the addition. Like the specialty grants, this
// sends no event of its own.
void StagePropertySystem::AddStock(int itemID, int number) { AddSaturated(_cachePlayer.StockItemDic[itemID], number); }

void StagePropertySystem::AddPopularity(int itemID, int number) {
    AddSaturated(_cachePlayer.PopularityItemDic[itemID], number);
    Broadcast(EventMsgType::ItemChange);
}

void StagePropertySystem::AddLiveProps(int itemID, int number) {
    AddSaturated(_cachePlayer.LivePropDic[itemID], number);
    Broadcast(EventMsgType::LivePropsChange);
}

void StagePropertySystem::AddRaffleProps(int number) {
    AddSaturated(_cachePlayer.RaffleNum, number);
    Broadcast(EventMsgType::RaffleChanged);
}

void StagePropertySystem::AddIncomeItem(int itemID, int number) {
    const auto* row = Items().GetItemDefineByItemID(itemID);
    if (!row) {
        MyLog::LogError("物品" + std::to_string(itemID) + "未配置MapID,请检查Item表");
        return;
    }
    // The row's mapID decides the currency. For diamonds the number is the amount itself, for gold
    // it is a length of time turned into an amount by the hook. A row with another mapID pays
    // nothing and logs nothing.
    if (row->mapID == kDiamond) {
        AddDiamond(number);
    } else if (row->mapID == kGold) {
        // The gold the village's product buildings make in that many minutes.
        AddGold(
            PlayerHooks::Current().GetCurPBGold(Saturated(std::int64_t{number} * Framework::ConstDefine::OneMinute)));
    }
}

void StagePropertySystem::AddIslandPropItem(int number) {
    AddSaturated(_cachePlayer.IslandProp, number);
    Broadcast(EventMsgType::IslandProp);
}

// Clothing pieces are counted in FragmentNum, the same field ConsumeSkinPieces spends from, and
// both announce the change with IslandFragment.
void StagePropertySystem::AddClothingPiecesItem(int number) {
    AddSaturated(_cachePlayer.FragmentNum, number);
    Broadcast(EventMsgType::IslandFragment);
}

void StagePropertySystem::AddBaseIncomeRatio(int number) {
    // Dividing by 100.0 keeps the fraction, where 25 / 100 in ints would be 0. The cast to float
    // selects the other overload; a plain double would be ambiguous between int and float.
    AddBaseIncomeRatio(static_cast<float>(Framework::FloatTools::ConverToDouble(number / 100.0, 2)));
}

// The argument's type decides the meaning: an int goes to the percent form above, so a whole ratio
// must be written as a float. 1.0f adds 1, while 1 adds 0.01.
void StagePropertySystem::AddBaseIncomeRatio(float addition) {
    _cachePlayer.baseIncome += addition;
    Broadcast(EventMsgType::IncomeChange);
}

void StagePropertySystem::AddKickCard(int number) {
    AddSaturated(_cachePlayer.kickCardNum, number);
    Broadcast(EventMsgType::KickCardChange);
}

void StagePropertySystem::AddSupervisorSkin(int itemID) {
    // For a skin item the mapID is the skin's id. The supervisor it belongs to is then looked up
    // from the skin, since the unlock needs both ids.
    const int skinID = Items().GetItemMapIDByItemID(itemID);
    auto& hooks = PlayerHooks::Current();
    hooks.UnlockSKin(hooks.GetSpvsrIDBySkinID(skinID), skinID);
    Broadcast(EventMsgType::SpvsrSkinUnlocked);
}

// --- spends ---------------------------------------------------------------------------------

bool StagePropertySystem::ConsumeItem(int itemID, int number) {
    // The wallet hears of a spend only after it went through, while Dispatch reports a grant
    // before making it. Gold and diamonds are left out because their own spend methods have
    // already reported.
    const bool spent = ConsumeByKind(itemID, number);
    const bool currency = itemID == kGold || itemID == kDiamond || itemID == kGdp;
    if (spent && !currency) TellWallet(itemID, std::to_string(number), true);
    return spent;
}

// Titles, income ratios, income items, island props and supervisor skins have no case: spending
// one logs the unknown-kind error and returns false.
bool StagePropertySystem::ConsumeByKind(int itemID, int number) {
    ItemType kind = Items().GetItemTypeByItemID(itemID);
    switch (kind) {
        case ItemType::Property:
            return ConsumeProperty(itemID, number);
        case ItemType::Supervisor:
            return ConsumeSupervisor(itemID, number);
        case ItemType::Specialty:
            return ConsumeSpecialty(itemID, number);
        case ItemType::Popularity:
            return ConsumePopularity(itemID, number);
        case ItemType::Stock:
            return ConsumeStock(itemID, number);
        case ItemType::LiveProp:
            return ConsumeLiveProps(itemID, number);
        case ItemType::RaffleProp:
            return ConsumeRaffleProps(number);
        case ItemType::ClothingPieces:
            return ConsumeSkinPieces(number);
        case ItemType::KickCard:
            return ConsumeKickCard(number);
        default:
            LogUnknownKind(itemID, kind);
            return false;
    }
}

bool StagePropertySystem::ConsumeItem(const TolvaneConfig::RewardItem& item) {
    if (item.ItemID == 0 || item.ItemNumber == 0) {
        MyLog::LogError("ConsumeItem StageItemStruct item 为空 不能进行物品加减");
        return false;
    }
    return ConsumeItem(item.ItemID, item.ItemNumber);
}

bool StagePropertySystem::ConsumeProperty(int itemID, int number) {
    switch (itemID) {
        case kGold:
            return ConsumeGold(number);
        case kDiamond:
            return ConsumeDiamond(number);
        case kGdp:
            return false;  // GDP is never spent
        default:
            if (!ConsumeFromMap(_cachePlayer.PorpertyItemDic, itemID, number,
                                "财产道具扣除失败 玩家不存在该道具 itemID:"))
                return false;
            // ConsumeItem sends no event after a spend, unlike AddItem after a grant, so each
            // spend method broadcasts its own once the count has changed. A new one has to do the
            // same.
            Broadcast(EventMsgType::ItemChange);
            MyLog::Log("减少财产道具ID:", itemID, " 数额:", number,
                       " , 当前财产道具ID总额:", _cachePlayer.PorpertyItemDic[itemID]);
            return true;
    }
}

// Pieces are not counted in this class, so there is nothing to pay from. The refusal writes no
// error line.
bool StagePropertySystem::ConsumeSupervisor(int, int) { return false; }

bool StagePropertySystem::ConsumeSpecialty(int itemID, int number) {
    auto it = _cachePlayer.SpecialtyItemDic.find(itemID);
    if (it == _cachePlayer.SpecialtyItemDic.end()) {
        MyLog::LogError("特产道具扣除失败 玩家不存在该道具 itemID:" + std::to_string(itemID));
        return false;
    }
    // Only the count falls; the purchase price stays. At a count of 0 the old price has no weight
    // in AddSpecialty's average, so the next grant starts again from the table price.
    if (it->second.Num - number < 0) return false;
    it->second.Num -= number;  // the entry stays, also at 0
    Broadcast(EventMsgType::ItemChange);
    return true;
}

bool StagePropertySystem::ConsumePopularity(int itemID, int number) {
    if (!ConsumeFromMap(_cachePlayer.PopularityItemDic, itemID, number, "人气道具扣除失败 玩家不存在该道具 itemID:"))
        return false;
    Broadcast(EventMsgType::ItemChange);
    return true;
}

bool StagePropertySystem::ConsumeStock(int itemID, int number) {
    if (!ConsumeFromMap(_cachePlayer.StockItemDic, itemID, number, "股票道具扣除失败 玩家不存在该道具 itemID:"))
        return false;
    Broadcast(EventMsgType::ItemChange);
    return true;
}

// Logs a shortage as well as a missing entry, with the asked and held counts, where ConsumeFromMap
// refuses a shortage silently.
bool StagePropertySystem::ConsumeLiveProps(int itemID, int number) {
    auto it = _cachePlayer.LivePropDic.find(itemID);
    if (it == _cachePlayer.LivePropDic.end()) {
        engine::Log::Info("不存在该道具！");
        return false;
    }
    if (it->second - number < 0) {
        engine::Log::Info("没有足够的道具可消耗！道具ID" + std::to_string(itemID) + " 消耗数量" +
                          std::to_string(number) + "实际数量" + std::to_string(it->second));
        return false;
    }
    it->second -= number;
    Broadcast(EventMsgType::LivePropsChange);
    return true;
}

bool StagePropertySystem::ConsumeRaffleProps(int number) {
    int& raffles = _cachePlayer.RaffleNum;
    if (raffles - number < 0) {
        // No item id is passed in, so the log shows the number of the raffle kind in its place.
        engine::Log::Info("没有足够的道具可消耗！道具ID" + std::to_string(static_cast<int>(ItemType::RaffleProp)) +
                          " 消耗数量" + std::to_string(number) + "实际数量" + std::to_string(raffles));
        return false;
    }
    raffles -= number;
    Broadcast(EventMsgType::RaffleChanged);
    return true;
}

bool StagePropertySystem::ConsumeKickCard(int number) {
    // Refused without a log line, so the return value is the caller's only sign that the cards did
    // not suffice.
    if (_cachePlayer.kickCardNum - number < 0) return false;
    _cachePlayer.kickCardNum -= number;
    Broadcast(EventMsgType::KickCardChange);
    return true;
}

bool StagePropertySystem::ConsumeSkinPieces(int number) {
    if (_cachePlayer.FragmentNum - number < 0) return false;
    _cachePlayer.FragmentNum -= number;
    Broadcast(EventMsgType::IslandFragment);
    return true;
}

// --- measures -------------------------------------------------------------------------------

int StagePropertySystem::CalculateAvailableNum(int type, const TokenNum& price) const {
    // The type is a PropertyDefine value, not an item kind. Diamonds are held as an int and are
    // answered by the int overload; with a TokenNum price they reach the default branch, which
    // logs and gives 0.
    switch (type) {
        case static_cast<int>(PropertyDefine::Other):
            return 0;
        case kGold:
            return TokenNum::CalculateAvailableNum(_cachePlayer.goldNum, price);
        case kGdp:
            return TokenNum::CalculateAvailableNum(_cachePlayer.gdpNum, price);
        default:
            MyLog::Log("type不存在！，无法计算最大值");
            return 0;
    }
}

int StagePropertySystem::CalculateAvailableNum(int type, int price) const {
    switch (type) {
        case static_cast<int>(PropertyDefine::Other):
            return 0;
        case kGold:
            return TokenNum::CalculateAvailableNum(_cachePlayer.goldNum, price);
        case kGdp:
            return TokenNum::CalculateAvailableNum(_cachePlayer.gdpNum, price);
        case kDiamond: {
            auto it = _cachePlayer.PorpertyItemDic.find(kDiamond);
            // Whole units only: 250 diamonds at a price of 60 give 4. A price of 0 gives 0 instead
            // of dividing by zero, and so does a player without a diamond entry.
            return price == 0 || it == _cachePlayer.PorpertyItemDic.end() ? 0 : it->second / price;
        }
        default:
            MyLog::Log("type不存在！，无法计算最大值");
            return 0;
    }
}

}  // namespace Game
