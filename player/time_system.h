#pragma once
// The game clock: the moments the player was last online and last left, the seconds left on the
// timed ad bonuses, the next-day event and a countdown to a server timestamp.
//
// Day change: the clock remembers the last local date it has seen and broadcasts NextDayNotify
// exactly once for every later date it finds: at the start-up check, on each server-time reply,
// when the end-of-day timer fires (with or without a reply) and on the return from the background.
// One end-of-day timer runs at a time; every new one replaces the last.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/json/json_members.h"
#include "framework/game_mgr_listeners.h"
#include "framework/timer.h"
#include "player/clock_documents.h"

namespace Game {

class TimeSystem;

// The server-time reply: {"code":1,"msg":"","data":{"time":"...","timestamp":1767000000}}.
struct TimeData {
    std::string time;
    std::int64_t timestamp = 0;  // its first ten digits are the Unix time in seconds
    JSON_MEMBERS(TimeData, time, timestamp)
};
struct TimeRoot {
    int code = 0;
    std::string msg;
    TimeData data;
    JSON_MEMBERS(TimeRoot, code, msg, data)
};

// Asks the server for its time and keeps the end-of-day timer.
class ReqTime {
public:
    std::string timestamp;  // Unix seconds of the last good reply, as decimal text

    explicit ReqTime(TimeSystem& owner) : _owner(owner) {}
    ~ReqTime();
    void RefreshTime();
    void RefreshTimeCallBack(std::optional<std::string> webRequestData);
    // The end-of-day timer's action: ask again; the reply finds the day ending.
    void TimeDone();

    // Seconds until the end-of-day timer fires, or nothing when none is armed.
    std::optional<float> EndOfDayTimerRemaining() const;

private:
    void ArmEndOfDayTimer(float seconds);

    TimeSystem& _owner;
    std::shared_ptr<Framework::Timer> _endOfDayTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it
};

class TimeSystem : public Framework::IDataSave,
                   public Framework::IOnApplicationPause,
                   public Framework::IOnApplicationQuit {
public:
    static constexpr const char* PlayerTimeKey = "PlayerTimeData";
    static constexpr const char* BuffTimeKey = "BuffTimeData";
    static constexpr const char* GiftPacksKey = "GiftPacksData";
    static constexpr const char* CountDownKey = "SpvsrCountDownTime";
    // A server time this close to the end of the day counts as the next day.
    static constexpr float DayEndingSeconds = 7;

    TimeSystem();
    ~TimeSystem() override;

    void LoadData() override;
    void SaveData() override;
    void MyApplicationPause(bool isPause) override;
    void MyApplicationQuit() override {}

    // The start-up day check, run once the game scene is open: broadcasts NextDayNotify when the
    // last save was on another date. Later dates are watched from here on.
    void NewDayNotify();
    // Counts the ad bonuses and the supervisors' countdowns down by IntervalTime.
    void RefreshIntervalTime();

    bool IsToday_Player() const;
    // True when the date of `time` differs from today's.
    bool IsToday_TimeNow(LocalTime time) const;
    // True when the date of `time` is not after the date of TimeOnline.
    bool IsToday_PlayerOnlineTime(LocalTime time) const;
    // Seconds from now until the moment `timeStamp` (decimal Unix seconds); negative once passed.
    float TimeInterval(const std::string& timeStamp) const;
    // The charm-city countdown: CharmCityStartTimeInterval every second, then `callBack`.
    void OnIntervalComplete(int timeStamp, std::function<void()> callBack);

    PlayerTime& GetPlayerTime() { return _playerTime; }
    BuffTime& GetBuffTime() { return _buffTime; }
    GiftPacksTime& GetGiftTime() { return _giftTime; }
    SpvsrCountDownTime& GetCountDownTime() { return CountDownTime; }
    ReqTime& GetReqTime() { return *time; }

private:
    friend class ReqTime;
    using LocalDays = std::chrono::local_days;

    // Broadcasts NextDayNotify when `day` is later than the last date seen.
    bool SeeDay(LocalDays day);
    bool DayWatchStarted() const { return _dayWatch; }

    PlayerTime _playerTime;
    BuffTime _buffTime;
    GiftPacksTime _giftTime;
    SpvsrCountDownTime CountDownTime;
    std::unique_ptr<ReqTime> time;
    std::shared_ptr<Framework::Timer> charmCityTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it

    std::optional<LocalDays> _lastDay;  // the latest local date seen
    bool _dayWatch = false;             // the start-up check has run
};

}  // namespace Game
