/*
 * Holds the player record in memory between a load and a save under the same key. Loading takes
 * the stored record or, if there is none, builds a starting one. The getters answer from memory,
 * so a change lasts only once SaveData has written the whole record.
 */
#include "player/player_system.h"

#include <algorithm>
#include <stdexcept>

#include "config/config_tool.h"
#include "framework/const_define.h"
#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/my_log.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;
using TolvaneConfig::ItemType;
using TolvaneConfig::PropertyDefine;

PlayerSystem::PlayerSystem() {
    AddSaveEvent();
    LoadData();
}

// Replaces the record in memory with the stored one, so changes made since the last save are
// dropped.
void PlayerSystem::Init() {
    AddSaveEvent();
    LoadData();
}

void PlayerSystem::LoadData() {
    if (auto saved = Framework::DataStore::Read<PlayerData>(SaveKey)) {
        _player = std::move(*saved);
        return;
    }
    // Resets every member first, because PlayerDataInit sets only a few and old item stocks would
    // otherwise remain.
    _player = PlayerData{};
    PlayerDataInit();
}

void PlayerSystem::PlayerDataInit() {
    _player.goldNum = TokenNum(Framework::ConstDefine::DefaultGoldNum);
    _player.gdpNum = TokenNum(Framework::ConstDefine::DefaultTokenNum);
    _player.PorpertyItemDic[static_cast<int>(PropertyDefine::Diamond)] = 0;
    // Sent after the amounts are set, so a listener that reads them gets the starting values.
    EventCenter::Broadcast(EventMsgType::GDPChange);
    EventCenter::Broadcast(EventMsgType::GoldChange);
    _player.baseIncome = 1;
}

void PlayerSystem::SaveData() { Framework::DataStore::Write(SaveKey, _player); }

std::uint64_t PlayerSystem::GetGdpNum() const {
    // Negative amounts become 0 before the cast; otherwise -5 would turn into
    // 18446744073709551611.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, _player.gdpNum.ToInt64Saturated()));
}

int PlayerSystem::GetDiamond() const {
    auto it = _player.PorpertyItemDic.find(static_cast<int>(PropertyDefine::Diamond));
    return it == _player.PorpertyItemDic.end() ? 0 : it->second;
}

int PlayerSystem::GetItemNumById(int itemId) const {
    auto countIn = [itemId](const std::map<int, int>& items) {
        auto it = items.find(itemId);
        return it == items.end() ? 0 : it->second;
    };
    // The configured kind picks the stock to search; an id with no entry there counts as 0.
    ItemType kind = TolvaneConfig::ConfigTool::Instance().ItemTools.GetItemTypeByItemID(itemId);
    switch (kind) {
        case ItemType::Property:
            return countIn(_player.PorpertyItemDic);
        case ItemType::Popularity:
            return countIn(_player.PopularityItemDic);
        case ItemType::Stock:
            return countIn(_player.StockItemDic);
        case ItemType::LiveProp:
            return countIn(_player.LivePropDic);
        case ItemType::Specialty: {
            auto it = _player.SpecialtyItemDic.find(itemId);
            return it == _player.SpecialtyItemDic.end() ? 0 : it->second.Num;
        }
        case ItemType::RaffleProp:
            // One counter serves the whole kind, so the id plays no part.
            return _player.RaffleNum;
        default:
            throw std::out_of_range("GetItemNumById: item " + std::to_string(itemId) + " of kind " +
                                    TolvaneConfig::EnumText(kind) + " has no count");
    }
}

void PlayerSystem::ChangeName(const std::string& name) {
    // Changes memory only; the name reaches the store with the next SaveData.
    _player.PlayerName = name;
    Framework::MyLog::Log("修改玩家名称:" + name);
}

}  // namespace Game
