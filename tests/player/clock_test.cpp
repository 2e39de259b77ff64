// The game clock: offline seconds count the ad bonuses down, and the next-day event comes exactly
// once for every later date, whichever way the clock finds it.
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/system_control.h"
#include "player/counter_system.h"
#include "player/time_system.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {
namespace {

using Framework::EventMsgType;
using Framework::SystemControl;
using TolvaneConfig::AdsInfoType;

class ClockTest : public PlayerTest {
public:
    TimeSystem& Clock() { return *SystemControl::Get<TimeSystem>(); }
    int NextDays() const { return Count(EventMsgType::NextDayNotify); }
    // Starts the game at that moment and runs the start-up day check.
    void StartAt(Framework::LocalTime moment) {
        SetWallTime(moment);
        StartSystems();
        Clock().NewDayNotify();
    }
    float EndOfDayTimer() { return Clock().GetReqTime().EndOfDayTimerRemaining().value_or(-1); }
    // Runs real time forward in coarse frames (the end-of-day timer runs in real time).
    static void RunFor(double seconds, double frame) {
        engine::Time::UseSteppedClock(frame);
        StepSeconds(seconds);
        engine::Time::UseSteppedClock(engine::Time::kDefaultStep);
    }
};

TEST_F(ClockTest, StartUpCheckComparesWithTheDateOfTheLastSave) {
    StartAt(At(2026, 3, 1, 23, 0));
    EXPECT_EQ(NextDays(), 0);  // a first start has no earlier save
    SystemControl::Get<CounterSystem>()->RefreshCounterByType(CounterType::ECom, 0);

    Restart(At(2026, 3, 2, 9, 0));  // saved yesterday at 23:00
    Clock().NewDayNotify();
    EXPECT_EQ(NextDays(), 1);
    EXPECT_EQ(SystemControl::Get<CounterSystem>()->GetCounterByType(CounterType::ECom), 3);
    // Nothing later finds that day again.
    Clock().GetReqTime().RefreshTime();
    engine::Application::Pause(true);
    engine::Application::Pause(false);
    EXPECT_EQ(NextDays(), 1);

    Restart(At(2026, 3, 2, 18, 0));  // same day
    Clock().NewDayNotify();
    EXPECT_EQ(NextDays(), 0);
    EXPECT_FALSE(Clock().IsToday_TimeNow(At(2026, 3, 2, 1, 0)));  // true when the date differs
    EXPECT_TRUE(Clock().IsToday_TimeNow(At(2026, 3, 1, 23, 59)));

    // The moments are saved in the game's date-time form; "never" is the smallest date-time.
    Clock().GetPlayerTime().ApplyFriendTime = MinDateTime();
    Framework::DataStore::Write(TimeSystem::PlayerTimeKey, Clock().GetPlayerTime());
    auto saved = Framework::DataStore::Impl().Read(TimeSystem::PlayerTimeKey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, R"({"TimeOnline":"2026-03-02 18:00:00","OfflineTime":"2026-03-02 09:00:00",)"
                      R"("ApplyFriendTime":"0001-01-01 00:00:00"})");
}

TEST_F(ClockTest, ServerTimeArmsOneTimerUntilTheEndOfTheDay) {
    StartAt(At(2026, 3, 2, 10, 0));
    EXPECT_NEAR(EndOfDayTimer(), 50399, 1);
    EXPECT_EQ(NextDays(), 0);

    // The server says the day ends within 7 seconds: the next day starts now, the timer waits
    // for the end of that one, and midnight itself brings nothing more.
    SetWallTime(At(2026, 3, 2, 23, 59, 55));
    Clock().GetReqTime().RefreshTime();
    EXPECT_EQ(NextDays(), 1);
    EXPECT_NEAR(EndOfDayTimer(), 4 + 86400, 1);
    RunFor(30, 1);
    engine::Application::Pause(true);
    engine::Application::Pause(false);
    EXPECT_EQ(NextDays(), 1);
}

TEST_F(ClockTest, ADayEndingWhileTheGameLoadsTurnsRightAfterMidnight) {
    // The reply comes while the systems are created, before the features listen: the clock asks
    // again once the date has turned instead of telling nobody.
    StartAt(At(2026, 3, 2, 23, 59, 55));
    EXPECT_EQ(NextDays(), 0);
    EXPECT_NEAR(EndOfDayTimer(), 12, 1);
    RunFor(13, 1.0 / 30);
    EXPECT_EQ(NextDays(), 1);
    EXPECT_GT(EndOfDayTimer(), 86000);
}

TEST_F(ClockTest, AReplyArrivingJustAfterMidnightFindsTheNewDate) {
    StartAt(At(2026, 3, 2, 23, 59, 50));
    autoAnswerTime = false;
    Clock().GetReqTime().RefreshTime();
    SetWallTime(At(2026, 3, 3, 0, 0, 1));
    AnswerTime(At(2026, 3, 3, 0, 0, 1));
    EXPECT_EQ(NextDays(), 1);
    EXPECT_NEAR(EndOfDayTimer(), 86398, 1);  // until 23:59:59 of the new day
}

// The timer armed at 23:59:00 fires at 23:59:59; its fresh request finds the day ending, or,
// with no reply, the device's own clock does.
void ExpectMidnightOnce(ClockTest& t, bool serverDown) {
    t.StartAt(ClockTest::At(2026, 3, 2, 23, 59, 0));
    EXPECT_NEAR(t.EndOfDayTimer(), 59, 1);
    t.serverDown = serverDown;
    ClockTest::RunFor(58, 1.0 / 30);
    EXPECT_EQ(t.NextDays(), 0);
    ClockTest::RunFor(3, 1.0 / 30);
    EXPECT_EQ(t.NextDays(), 1);
    EXPECT_GT(t.EndOfDayTimer(), 86000);
    ClockTest::RunFor(600, 1);  // the first minutes of the new day
    EXPECT_EQ(t.NextDays(), 1);
}

TEST_F(ClockTest, EndOfDayTimerBringsTheNextDayWithAReply) { ExpectMidnightOnce(*this, false); }
TEST_F(ClockTest, EndOfDayTimerBringsTheNextDayWithoutAReply) { ExpectMidnightOnce(*this, true); }

TEST_F(ClockTest, ADeviceClockDaysBehindTheServerAsksOncePerServerDay) {
    serverAhead = std::chrono::days(3);
    StartAt(At(2026, 3, 2, 10, 0));  // the server reads 2026-03-05 10:00
    RunFor(3600, 1);
    // The load's request, then the one the start-up check's retry sends; that one waits for the
    // end of the server's day, not for a device midnight already three days behind it.
    EXPECT_EQ(timeRequests, 2);
    EXPECT_NEAR(EndOfDayTimer(), 50399 - 3600, 10);
    EXPECT_EQ(NextDays(), 1);
}

TEST_F(ClockTest, ReturnFromTheBackgroundOnALaterDate) {
    StartAt(At(2026, 3, 2, 22, 0));
    engine::Application::Pause(true);
    SetWallTime(At(2026, 3, 3, 8, 0));
    serverDown = true;  // also when the server does not answer
    engine::Application::Pause(false);
    EXPECT_EQ(NextDays(), 1);
    EXPECT_EQ(TakeEvents().back(), "GamePause");

    // More returns the same day bring nothing and leave one end-of-day timer.
    serverDown = false;
    for (int i = 0; i < 3; ++i) {
        engine::Application::Pause(true);
        engine::Application::Pause(false);
    }
    EXPECT_EQ(NextDays(), 0);
    RunFor(16 * 3600.0 + 60, 10);  // past the next midnight
    EXPECT_EQ(NextDays(), 1);
}

TEST_F(ClockTest, OfflineSecondsCountTheAdBonusesDown) {
    StartAt(At(2026, 3, 2, 10, 0));
    auto& buffs = Clock().GetBuffTime();
    buffs.AddBuffLeftTime(AdsInfoType::EComCapacity, 100);
    buffs.AddBuffLeftTime(AdsInfoType::EComAdsLiveNum, 20);
    EXPECT_EQ(buffs.GetTimeLeftByType(AdsInfoType::Offline), -1);
    TakeEvents();

    Clock().GetPlayerTime().IntervalTime = 30;  // as the offline-seconds reply stores it
    Clock().RefreshIntervalTime();
    EXPECT_EQ(buffs.GetTimeLeftByType(AdsInfoType::EComCapacity), 70);
    EXPECT_EQ(buffs.GetTimeLeftByType(AdsInfoType::EComAdsLiveNum), 0);
    EXPECT_EQ(Count(EventMsgType::BuffTimeRefresh), 2);
    Clock().GetPlayerTime().IntervalTime = 150;
    Clock().RefreshIntervalTime();
    EXPECT_EQ(buffs.GetTimeLeftByType(AdsInfoType::EComCapacity), 0);

    // A running bonus timer is saved as its seconds left, under the place's name.
    buffs.AddBuffTimer(AdsInfoType::EComCapacity, Framework::Timer::Register(90, nullptr));
    StepSeconds(10);
    Restart();
    EXPECT_EQ(Clock().GetBuffTime().GetTimeLeftByType(AdsInfoType::EComCapacity), 80);
    auto saved = Framework::DataStore::Impl().Read(TimeSystem::BuffTimeKey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, R"({"AdsBuffDic":{"EComCapacity":80}})");
}

TEST_F(ClockTest, CharmCityCountdownTicksEverySecondThenCallsBack) {
    StartAt(At(2026, 3, 2, 10, 0));
    std::vector<int> ticks;
    Framework::EventCenter::AddListener(EventMsgType::CharmCityStartTimeInterval,
                                        Framework::CallBack<int>([&](int left) { ticks.push_back(left); }));
    int done = 0;
    const auto now = std::chrono::system_clock::to_time_t(engine::Time::Now());
    // 10.5 s ahead: the timestamp is whole seconds, so step half a second first.
    Clock().OnIntervalComplete(static_cast<int>(now + 11), [&] { ++done; });
    StepSeconds(12);
    ASSERT_GE(ticks.size(), 10u);
    EXPECT_EQ(ticks.front(), 10);
    EXPECT_EQ(ticks[9], 1);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace Game::testing
