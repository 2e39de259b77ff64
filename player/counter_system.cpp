/*
 * Keeps a remaining count per counter type, filled from the Counter table or from the saved map.
 * The next-day event refills the counts and announces this with CounterSystemRefresh. Reads and
 * writes by type work on the map alone, so a type missing from it is logged as an error even if
 * the table has a row for it.
 */
#include "player/counter_system.h"

#include <string>

#include "config/config_helper.h"
#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/my_log.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

namespace {

std::string TypeName(CounterType type) {
    switch (type) {
        case CounterType::BeautyContest:
            return "BeautyContest";
        case CounterType::ECom:
            return "ECom";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

CounterSystem::CounterSystem() {
    AddSaveEvent();
    // Must come before LoadData, which for a player without a save fills the counters from the
    // table.
    LoadConfig();
    LoadData();
    EventCenter::AddListener(EventMsgType::NextDayNotify, CallBack<>(this, &CounterSystem::RefreshCounterDic));
}

CounterSystem::~CounterSystem() {
    if (EventCenter::ListenerCount(EventMsgType::NextDayNotify) > 0)
        EventCenter::RemoveListener(EventMsgType::NextDayNotify, CallBack<>(this, &CounterSystem::RefreshCounterDic));
}

void CounterSystem::LoadConfig() {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    // Tells a missing table from an empty one: an empty table still clears the counters and
    // broadcasts.
    _configLoaded = tables != nullptr;
    if (tables) CounterConfig = tables->Counter;
    Framework::MyLog::Log("Load CounterConfig");
}

void CounterSystem::LoadData() {
    if (auto saved = Framework::DataStore::Read<std::map<int, int>>(SaveKey)) {
        // Saved counts are taken as they are, so a row new to the table gets its counter at the
        // next refill.
        _counterDic = std::move(*saved);
        return;
    }
    _counterDic.clear();
    RefreshCounterDic();
}

void CounterSystem::SaveData() { Framework::DataStore::Write(SaveKey, _counterDic); }

int CounterSystem::GetCounterByType(CounterType type) const {
    auto it = _counterDic.find(static_cast<int>(type));
    if (it == _counterDic.end()) {
        Framework::MyLog::LogError("CounterSystem GetCounterByType type类型未知!! type:" + TypeName(type));
        return -1;
    }
    return it->second;
}

void CounterSystem::RefreshCounterByType(CounterType type, int newValue) {
    auto it = _counterDic.find(static_cast<int>(type));
    if (it == _counterDic.end()) {
        Framework::MyLog::LogError("CounterSystem不包含次类型,type:" + TypeName(type));
        return;
    }
    // Changes memory alone; SaveData has to run for the value to be stored.
    it->second = newValue;
}

const TolvaneConfig::CounterDefine* CounterSystem::GetCounterDefineByTye(CounterType type) const {
    for (const auto& row : CounterConfig)
        if (row.typeID == static_cast<int>(type)) return &row;
    return nullptr;
}

void CounterSystem::RefreshCounterDic() {
    if (!_configLoaded) {
        Framework::MyLog::LogError("CounterSystem CounterConfig or _counterDic is null!!");
        return;
    }
    _counterDic.clear();
    // With a duplicate typeID emplace keeps the first row, the same one GetCounterDefineByTye
    // finds.
    for (const auto& row : CounterConfig) _counterDic.emplace(row.typeID, row.totalCount);
    EventCenter::Broadcast(EventMsgType::CounterSystemRefresh);
}

}  // namespace Game
