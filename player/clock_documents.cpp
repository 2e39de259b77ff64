/*
 * Keeps the game's clock state in a form that survives a restart. Running timers can't be saved,
 * so before a save their remaining seconds are copied into plain maps, and after a load
 * CalculatingTime takes the offline seconds off those maps. The ad bonuses and the supervisors'
 * countdowns each pair such a map with a timer map under the same keys. Listeners hear of changed
 * countdowns through EventCenter, while the server and gift-pack links go through optional
 * PlayerHooks.
 */
#include "player/clock_documents.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "framework/event_center.h"
#include "framework/my_log.h"
#include "player/player_hooks.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;
using Framework::LocalClock;
using TolvaneConfig::AdsInfoType;

LocalTime MinDateTime() { return LocalClock::Make(1, 1, 1); }

// --- PlayerTime -----------------------------------------------------------------------------

PlayerTime::PlayerTime() : TimeOnline(MinDateTime()), OfflineTime(MinDateTime()), ApplyFriendTime(MinDateTime()) {}

void PlayerTime::Init() { TimeOnline = LocalClock::Now(); }

// TimeOnline is set first because both spans are measured from it. A save at 10:00:00 and a load
// at 10:01:30.5 give an IntervalFriendTime of 90, the fraction being cut off.
void PlayerTime::RefreshIntervalTime() {
    TimeOnline = LocalClock::Now();
    IntervalDay = TimeOnline - OfflineTime;
    IntervalFriendDay = TimeOnline - ApplyFriendTime;
    IntervalTime = 0;
    IntervalFriendTime = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(IntervalDay).count());
}

void PlayerTime::SaveRefreshTime() {
    // Without the offline-revenue feature in the game there is nobody to tell; the moment of
    // leaving is still the moment the next start compares its date with.
    auto& setOffline = PlayerHooks::Current().SetOffline;
    // A hook that returns false leaves both moments as they were, so the next load measures from
    // the earlier stamp.
    if (setOffline && !setOffline()) return;
    OfflineTime = LocalClock::Now();
    ApplyFriendTime = OfflineTime;
}

// --- BuffTime -------------------------------------------------------------------------------

engine::json::Value AdsBuffDicConverter::ToJson(const std::map<AdsInfoType, int>& value) {
    // Starting from an object makes an empty map save as {} rather than null, which an untouched
    // JSON value would be.
    engine::json::Value out = engine::json::Value::object();
    for (const auto& [place, seconds] : value) out[TolvaneConfig::EnumText(place)] = seconds;
    return out;
}

void AdsBuffDicConverter::FromJson(const engine::json::Value& in, std::map<AdsInfoType, int>& value) {
    // Null empties the map. An object is merged into it instead: places it doesn't name keep the
    // value they had.
    if (in.is_null()) {
        value.clear();
        return;
    }
    if (!in.is_object()) throw engine::json::Error("AdsBuffDic is not an object");
    for (const auto& [name, seconds] : in.items()) {
        auto whole = engine::json::IntegerIn<int>(seconds);
        if (!whole) throw engine::json::Error(name + " is not a whole number of seconds");
        for (const auto& entry : TolvaneConfig::EnumEntries<AdsInfoType>())
            if (entry.name == name) value[static_cast<AdsInfoType>(entry.value)] = *whole;
        // a place this version does not know is skipped
    }
}

void BuffTime::AddBuffTimer(AdsInfoType adsInfo, std::shared_ptr<Framework::Timer> timer) {
    adsBufTimerDic[adsInfo] = std::move(timer);
}

// Drops the timer only. The place's seconds in AdsBuffDic stay until the next TimerToTimeBuff
// rebuilds that map.
void BuffTime::RemoveBuffTimer(AdsInfoType adsInfo) { adsBufTimerDic.erase(adsInfo); }

void BuffTime::AddBuffLeftTime(AdsInfoType adsInfo, int leftTime) { AdsBuffDic[adsInfo] = leftTime; }

int BuffTime::GetTimeLeftByType(AdsInfoType type) const {
    auto it = AdsBuffDic.find(type);
    if (it == AdsBuffDic.end()) {
        Framework::MyLog::LogColor("BuffTime GetTimeLeftByType is null  type:" + TolvaneConfig::EnumText(type),
                                   Framework::DebugColorType::Red);
        return -1;
    }
    return it->second;
}

// Rebuilds the map from nothing, so a place without a running timer loses its saved seconds.
// Fractions are cut off: 59.8 seconds are saved as 59.
void BuffTime::TimerToTimeBuff() {
    AdsBuffDic.clear();
    for (const auto& [place, timer] : adsBufTimerDic) {
        const int key = static_cast<int>(place);
        if (!timer) {
            engine::Log::Info("timerBuff.Key" + std::to_string(key));
            continue;
        }
        const int left = static_cast<int>(timer->GetTimeRemaining());
        AdsBuffDic[place] = left;
        engine::Log::Info("timerBuff.Key" + std::to_string(key) + "timerBuff.Value.GetTimeRemaining()" +
                          std::to_string(left));
    }
}

void BuffTime::CalculatingTime(int intervalTime) {
    for (auto& [place, left] : AdsBuffDic) {
        // With 120 seconds left, 50 offline seconds leave 70 and 200 leave 0. An entry at 0 stays
        // in the map, so GetTimeLeftByType returns 0 for it, not -1.
        left = left - intervalTime >= 0 ? left - intervalTime : 0;
        EventCenter::Broadcast(EventMsgType::BuffTimeRefresh);
    }
}

// --- GiftPacksTime --------------------------------------------------------------------------

GiftPacksTime::GiftPacksTime() : GetGiftPacksTime(MinDateTime()) {}

void GiftPacksTime::SaveRefreshTime() {
    auto& claimTime = PlayerHooks::Current().GiftPacksClaimTime;
    if (!claimTime) return;
    // A claim time that is absent or still "never" is ignored, so it can't overwrite a claim
    // loaded from the save.
    if (auto time = claimTime(); time && *time != MinDateTime()) GetGiftPacksTime = *time;
}

// --- SpvsrCountDownTime ---------------------------------------------------------------------

void SpvsrCountDownTime::CalculatingTime(int intervalTime) {
    for (auto& [id, left] : spvsrTimeDataDic) left = left - intervalTime >= 0 ? left - intervalTime : 0;
    // Sent once after the loop, so listeners see all countdowns already reduced, and sent even
    // when there are none.
    EventCenter::Broadcast(EventMsgType::SpvsrTimerRenew);
}

void SpvsrCountDownTime::SaveTimeToTimeDic() {
    spvsrTimeDataDic.clear();
    for (auto& [id, timer] : _spvsrTimerDic) {
        if (!timer) {
            Framework::MyLog::LogError(std::to_string(id) + "没有计时器");
            continue;
        }
        spvsrTimeDataDic[id] = static_cast<int>(timer->GetTimeRemaining());
    }
}

void SpvsrCountDownTime::AddCountDownTimer(int id, std::shared_ptr<Framework::Timer> timer) {
    auto& slot = _spvsrTimerDic[id];
    // The replaced timer may be held elsewhere too, so dropping the pointer alone might not stop
    // it. Adding the same timer again must not cancel it, hence the comparison.
    if (slot && slot != timer) slot->Cancel();
    slot = std::move(timer);
}

void SpvsrCountDownTime::RemoveCountDownTimer(int id) { _spvsrTimerDic.erase(id); }

int SpvsrCountDownTime::GetTimeLeftByID(int id) const {
    auto it = spvsrTimeDataDic.find(id);
    return it == spvsrTimeDataDic.end() ? -1 : it->second;
}

int SpvsrCountDownTime::GetTimerRemainingTimeByID(int id) const {
    auto it = _spvsrTimerDic.find(id);
    if (it == _spvsrTimerDic.end() || !it->second) return -1;
    // Rounded up so that a running countdown with 0.4 seconds left still reads 1;
    // SaveTimeToTimeDic would store 0 for it.
    return static_cast<int>(std::ceil(it->second->GetTimeRemaining()));
}

}  // namespace Game
