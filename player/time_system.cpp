#include "player/time_system.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/core/clock.h"
#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/my_log.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_port.h"

namespace Game {

using namespace std::chrono;
using Framework::EventCenter;
using Framework::EventMsgType;
using Framework::LocalClock;

namespace {

local_days DayOf(LocalTime t) { return floor<days>(t); }

// Today at 23:59:59 of the local date of `now`.
LocalTime EndOfDay(LocalTime now) { return LocalTime(DayOf(now) + days(1)) - seconds(1); }

float SecondsBetween(LocalTime from, LocalTime to) { return duration<float>(to - from).count(); }

// The server's moment as local time, from the first ten digits of the reply's timestamp.
std::optional<LocalTime> ServerNow(const std::optional<std::string>& reply, std::string& timestampText) {
    if (!reply || reply->empty()) return std::nullopt;
    auto root = ReadReply<TimeRoot>(*reply);
    if (!root || root->code != 1) return std::nullopt;
    std::string digits = std::to_string(root->data.timestamp);
    if (root->data.timestamp < 0 || digits.size() < 10)
        return RefuseReply("the server's timestamp " + digits + " is not a moment in seconds");
    digits.resize(10);
    timestampText = digits;
    std::time_t unix = static_cast<std::time_t>(std::stoll(digits));
    std::tm local{};
    localtime_r(&unix, &local);
    return LocalClock::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec);
}

template <class Doc>
Doc ReadOr(const char* key, bool& found) {
    auto saved = Framework::DataStore::Read<Doc>(key);
    found = saved.has_value();
    return found ? std::move(*saved) : Doc{};
}

}  // namespace

// --- ReqTime --------------------------------------------------------------------------------

ReqTime::~ReqTime() = default;

void ReqTime::RefreshTime() {
    ServerPort::Request request{"GET", ServerPort::Address(TolvaneConfig::RequestType::ServerTime), std::nullopt,
                                std::nullopt, ServerPort::Request::Series::ServerTime};
    ServerPort::Ask(std::move(request), [this](const std::optional<std::string>& text) { RefreshTimeCallBack(text); });
}

void ReqTime::RefreshTimeCallBack(std::optional<std::string> webRequestData) {
    const LocalTime now = LocalClock::Now();
    // A reply that comes after midnight finds the new date itself.
    _owner.SeeDay(DayOf(now));

    const LocalTime endOfToday = EndOfDay(now);
    // Measured from the server's time when it answered, otherwise from the device's own.
    const std::optional<LocalTime> serverNow = ServerNow(webRequestData, timestamp);
    float duration = SecondsBetween(serverNow.value_or(now), endOfToday);
    if (duration > TimeSystem::DayEndingSeconds) {
        ArmEndOfDayTimer(duration);
        return;
    }
    // The day is ending: it counts as the next day, and the timer waits for the end of that one.
    if (_owner.DayWatchStarted()) {
        _owner.SeeDay(DayOf(now) + days(1));
        float next = duration + duration_cast<seconds>(days(1)).count();
        // A device clock a day or more behind the server's would leave that still in the past,
        // and the timer would ask again every frame: wait for the end of the server's own day.
        if (serverNow) next = std::max(next, SecondsBetween(*serverNow, EndOfDay(*serverNow)));
        ArmEndOfDayTimer(std::max(next, TimeSystem::DayEndingSeconds + 1));
    } else {
        // The start-up check has not run yet: ask again once the date has turned.
        ArmEndOfDayTimer(std::max(duration, 0.0f) + TimeSystem::DayEndingSeconds + 1);
    }
}

void ReqTime::TimeDone() {
    _endOfDayTimer.reset();
    RefreshTime();
}

void ReqTime::ArmEndOfDayTimer(float seconds) {
    Framework::Timer::Cancel(_endOfDayTimer);
    _endOfDayTimer = timers_.Add(Framework::Timer::Register(
        seconds, [this] { TimeDone(); }, nullptr, false, true));
}

std::optional<float> ReqTime::EndOfDayTimerRemaining() const {
    if (!_endOfDayTimer || _endOfDayTimer->isDone()) return std::nullopt;
    return _endOfDayTimer->GetTimeRemaining();
}

// --- TimeSystem -----------------------------------------------------------------------------

TimeSystem::TimeSystem() : time(std::make_unique<ReqTime>(*this)) {
    AddSaveEvent();
    AddApplicationPauseListener();
    LoadData();
    AddApplicationQuitListener();
}

TimeSystem::~TimeSystem() = default;

void TimeSystem::LoadData() {
    bool found = false;
    _playerTime = ReadOr<PlayerTime>(PlayerTimeKey, found);
    if (!found) _playerTime.OfflineTime = _playerTime.TimeOnline = LocalClock::Now();
    _playerTime.RefreshIntervalTime();
    // The date of the last save is the last date seen (once: a resume keeps what the run saw).
    if (!_lastDay) _lastDay = DayOf(_playerTime.OfflineTime);

    ServerPort::ResetServerTimeRetries();
    time->RefreshTime();

    _giftTime = ReadOr<GiftPacksTime>(GiftPacksKey, found);
    _buffTime = ReadOr<BuffTime>(BuffTimeKey, found);
    if (found) _buffTime.CalculatingTime(_playerTime.IntervalTime);
    CountDownTime = ReadOr<SpvsrCountDownTime>(CountDownKey, found);
    if (found) CountDownTime.CalculatingTime(_playerTime.IntervalTime);
}

void TimeSystem::SaveData() {
    _playerTime.SaveRefreshTime();
    Framework::DataStore::Write(PlayerTimeKey, _playerTime);
    _giftTime.SaveRefreshTime();
    Framework::DataStore::Write(GiftPacksKey, _giftTime);
    _buffTime.TimerToTimeBuff();
    Framework::DataStore::Write(BuffTimeKey, _buffTime);
    CountDownTime.SaveTimeToTimeDic();
    Framework::DataStore::Write(CountDownKey, CountDownTime);
}

void TimeSystem::MyApplicationPause(bool isPause) {
    if (isPause) return;  // the dispatcher has saved already
    LoadData();
    // Back from the background on a later date (also when the server did not answer).
    SeeDay(DayOf(LocalClock::Now()));
    EventCenter::Broadcast(EventMsgType::GamePause);
}

bool TimeSystem::SeeDay(LocalDays day) {
    if (!_dayWatch || (_lastDay && day <= *_lastDay)) return false;
    _lastDay = day;
    EventCenter::Broadcast(EventMsgType::NextDayNotify);
    return true;
}

void TimeSystem::NewDayNotify() {
    if (_dayWatch) return;
    _dayWatch = true;
    if (IsToday_Player()) return;
    // The last save was on another date.
    _lastDay = DayOf(LocalClock::Now());
    EventCenter::Broadcast(EventMsgType::NextDayNotify);
}

void TimeSystem::RefreshIntervalTime() {
    _buffTime.CalculatingTime(_playerTime.IntervalTime);
    CountDownTime.CalculatingTime(_playerTime.IntervalTime);
}

bool TimeSystem::IsToday_Player() const { return DayOf(_playerTime.OfflineTime) == DayOf(LocalClock::Now()); }

bool TimeSystem::IsToday_TimeNow(LocalTime t) const { return DayOf(t) != DayOf(LocalClock::Now()); }

bool TimeSystem::IsToday_PlayerOnlineTime(LocalTime t) const { return DayOf(t) <= DayOf(_playerTime.TimeOnline); }

float TimeSystem::TimeInterval(const std::string& timeStamp) const {
    std::int64_t unix = 0;
    auto [end, ec] = std::from_chars(timeStamp.data(), timeStamp.data() + timeStamp.size(), unix);
    if (ec != std::errc() || end != timeStamp.data() + timeStamp.size()) {
        Framework::MyLog::LogError("TimeInterval: \"" + timeStamp + "\" is not a timestamp");
        return 0;
    }
    const auto moment = system_clock::time_point(seconds(unix));
    return duration<float>(moment - engine::Time::Now()).count();
}

void TimeSystem::OnIntervalComplete(int timeStamp, std::function<void()> callBack) {
    Framework::Timer::Cancel(charmCityTimer);
    charmCityTimer.reset();
    const float duration = TimeInterval(std::to_string(timeStamp));
    charmCityTimer = timers_.Add(Framework::Timer::RegisterInterval(
        duration,
        [this, callBack = std::move(callBack)] {
            if (callBack) callBack();
            Framework::Timer::Cancel(charmCityTimer);
        },
        1.0f,
        [this, duration] {
            const float elapsed = charmCityTimer ? charmCityTimer->GetTimeElapsed() : 0.0f;
            EventCenter::Broadcast(EventMsgType::CharmCityStartTimeInterval,
                                   static_cast<int>(std::ceil(duration - elapsed)));
        }));
}

}  // namespace Game
