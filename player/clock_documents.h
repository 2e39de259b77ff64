#pragma once
// The four documents the game clock loads and saves: the player's online and offline moments
// ("PlayerTimeData"), the seconds left on the timed ad bonuses ("BuffTimeData"), the last
// gift-pack claim ("GiftPacksData") and the supervisors' countdowns ("SpvsrCountDownTime").
#include <chrono>
#include <map>
#include <memory>

#include "config/records_services.h"
#include "engine/json/json_members.h"
#include "framework/date_time_converter.h"
#include "framework/local_clock.h"
#include "framework/timer.h"

namespace Game {

using Framework::LocalTime;

// The smallest date-time, 0001-01-01 00:00:00: "never".
LocalTime MinDateTime();

class PlayerTime {
public:
    LocalTime TimeOnline;                           // when the clock last loaded (start or resume)
    LocalTime OfflineTime;                          // when the game was last saved, that is left
    LocalTime ApplyFriendTime;                      // stamped with OfflineTime on every save
    std::chrono::milliseconds IntervalDay{};        // TimeOnline - OfflineTime
    std::chrono::milliseconds IntervalFriendDay{};  // TimeOnline - ApplyFriendTime
    int IntervalTime = 0;                           // offline seconds the server reported since the last load
    int IntervalFriendTime = 0;                     // whole seconds of IntervalDay

    PlayerTime();
    void Init();
    // At load: online now, and the spans since the last save.
    void RefreshIntervalTime();
    // At save: registers the moment with the server (offline revenue) and stamps it.
    void SaveRefreshTime();

    JSON_MEMBERS(PlayerTime, TimeOnline, OfflineTime, ApplyFriendTime)
    JSON_CONVERT(TimeOnline, Framework::DateTimeConverter)
    JSON_CONVERT(OfflineTime, Framework::DateTimeConverter)
    JSON_CONVERT(ApplyFriendTime, Framework::DateTimeConverter)
};

// Saved as an object whose member names are the ad places' names ("EComCapacity": 120).
struct AdsBuffDicConverter {
    static engine::json::Value ToJson(const std::map<TolvaneConfig::AdsInfoType, int>& value);
    static void FromJson(const engine::json::Value& in, std::map<TolvaneConfig::AdsInfoType, int>& value);
};

class BuffTime {
public:
    std::map<TolvaneConfig::AdsInfoType, int> AdsBuffDic;  // seconds left per ad place
    std::map<TolvaneConfig::AdsInfoType, std::shared_ptr<Framework::Timer>> adsBufTimerDic;  // not saved

    void AddBuffTimer(TolvaneConfig::AdsInfoType adsInfo, std::shared_ptr<Framework::Timer> timer);
    void RemoveBuffTimer(TolvaneConfig::AdsInfoType adsInfo);
    void AddBuffLeftTime(TolvaneConfig::AdsInfoType adsInfo, int leftTime);
    // Seconds left, or -1 when the place has no entry.
    int GetTimeLeftByType(TolvaneConfig::AdsInfoType type) const;
    // The running timers' remaining seconds become the saved ones.
    void TimerToTimeBuff();
    // Counts every entry down by the offline seconds (never below 0), one BuffTimeRefresh each.
    void CalculatingTime(int intervalTime);

    JSON_MEMBERS(BuffTime, AdsBuffDic)
    JSON_CONVERT(AdsBuffDic, AdsBuffDicConverter)
};

class GiftPacksTime {
public:
    LocalTime GetGiftPacksTime;

    GiftPacksTime();
    // Takes the gift-pack controller's claim time when it holds one.
    void SaveRefreshTime();

    JSON_MEMBERS(GiftPacksTime, GetGiftPacksTime)
    JSON_CONVERT(GetGiftPacksTime, Framework::DateTimeConverter)
};

class SpvsrCountDownTime {
public:
    std::map<int, int> spvsrTimeDataDic;                              // seconds left per supervisor
    std::map<int, std::shared_ptr<Framework::Timer>> _spvsrTimerDic;  // not saved

    // Counts the saved countdowns down by the offline seconds (never below 0), then SpvsrTimerRenew.
    void CalculatingTime(int intervalTime);
    // The running timers' whole remaining seconds become the saved ones. The timers run on: a
    // save during play must not freeze the countdowns the roster shows.
    void SaveTimeToTimeDic();

    // The running countdown of a supervisor, replacing the entry there (its timer is cancelled).
    void AddCountDownTimer(int id, std::shared_ptr<Framework::Timer> timer);
    void RemoveCountDownTimer(int id);
    void AddLeftTimeToDic(int id, int leftTime) { spvsrTimeDataDic[id] = leftTime; }
    // Saved seconds; -1 when none.
    int GetTimeLeftByID(int id) const;
    // Seconds left on the running countdown, rounded up; -1 when the id has none.
    int GetTimerRemainingTimeByID(int id) const;
    int GetTimeDataCount() const { return static_cast<int>(spvsrTimeDataDic.size()); }

    JSON_MEMBERS(SpvsrCountDownTime, spvsrTimeDataDic)
};

}  // namespace Game
