/*
 * Runs the player's systems on an adjustable wall clock and lets the test play the time server.
 * Wire installs the clock, the request handler, the sound hook and the event listeners; SetUp
 * calls it once, and Restart calls it again after resetting the singletons. Starting the systems
 * is a separate step, so a test can prepare data or flags first. Time replies queue in
 * pendingTime_ until AnswerTime or FailTime takes the oldest, and event names gather in events_
 * until TakeEvents empties it.
 */
#include "tests/player/player_fixture.h"

#include <ctime>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/game_mgr.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "player/player_hooks.h"
#include "player/player_systems.h"
#include "tests/player/server_answers.h"

namespace Game::testing {

using Framework::EventMsgType;

namespace {

// Reads the parts as local time. std::tm counts years from 1900 and months from 0, so March 2024
// becomes 124 and 2; a tm_isdst of -1 lets mktime work out whether daylight saving applies.
std::int64_t UnixOf(Framework::LocalTime t) {
    auto p = Framework::LocalClock::Split(t);
    std::tm local{};
    local.tm_year = p.year - 1900;
    local.tm_mon = p.month - 1;
    local.tm_mday = p.day;
    local.tm_hour = p.hour;
    local.tm_min = p.minute;
    local.tm_sec = p.second;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace

void PlayerTest::SetUp() {
    HeadlessTest::SetUp();
    Framework::DataStore::Reset();  // the store reads the data folder of this test
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init()) << TolvaneConfig::ConfigHelper::error();
    // Wire hands wallAt_ to SetWallTime, so it needs a real moment before the call below.
    wallAt_ = Framework::LocalClock::Now();
    Wire();
}

void PlayerTest::TearDown() {
    HeadlessTest::TearDown();
    Framework::DataStore::Reset();
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
}

void PlayerTest::Wire() {
    events_.clear();
    SetWallTime(wallAt_);
    // The clock's server time and the heartbeat are answered here; the rest goes to the client.
    AnswerFirst([this](const ServerPort::Request& request, ServerPort::Reply& reply) {
        using Series = ServerPort::Request::Series;
        // Heartbeats are recorded and taken as handled, but their reply callback is not called.
        if (request.series == Series::Heartbeat) {
            posts.push_back(request.address);
            return true;
        }
        if (request.series != Series::ServerTime) return false;
        ++timeRequests;
        // A request made while the server is down still counts in timeRequests, but it fails at
        // once and does not enter the queue.
        if (serverDown) {
            reply(std::nullopt);
            return true;
        }
        // The reply is queued even when it is answered at once, because AnswerTime takes the front
        // of the queue. If older requests are still waiting, the automatic answer goes to the
        // oldest of them, not to this one.
        pendingTime_.push_back(std::move(reply));
        if (autoAnswerTime) AnswerTime(Framework::LocalClock::Now() + serverAhead);
        return true;
    });
    Framework::UIHooks::Get().playShortSound = [this](const std::string& name) { sounds.emplace_back(name); };
    ListenToEvents();
}

void PlayerTest::ListenToEvents() {
    using Framework::CallBack;
    using Framework::EventCenter;
    for (auto e :
         {EventMsgType::GoldChange, EventMsgType::DiamondChange, EventMsgType::GDPChange, EventMsgType::ItemChange,
          EventMsgType::TitleChange, EventMsgType::IncomeChange, EventMsgType::NextDayNotify, EventMsgType::GamePause,
          EventMsgType::CounterSystemRefresh, EventMsgType::SpvsrSkinUnlocked, EventMsgType::SpvsrTimerRenew,
          EventMsgType::LivePropsChange, EventMsgType::RaffleChanged, EventMsgType::BuffTimeRefresh,
          EventMsgType::IslandProp, EventMsgType::IslandFragment, EventMsgType::KickCardChange}) {
        // The event kind is captured by value, since the loop variable is gone by the time an
        // event fires.
        EventCenter::AddListener(e, CallBack<>([this, e] { events_.push_back(Framework::ToString(e)); }));
    }
}

void PlayerTest::StartSystems() {
    RegisterPlayerSystems();
    Framework::SystemControl::SystemInit();
}

// Saving comes first, while the systems holding the data still exist. The stepped clock must be
// chosen before Wire, because SetWallTime takes engine::Time::RealTime() as its starting point.
// Waiting time replies are dropped without an answer, whereas timeRequests, posts and sounds carry
// over, so a test that counts them across a restart sees both runs.
void PlayerTest::Restart(std::optional<Framework::LocalTime> at) {
    Framework::GameMgr::Instance()->SaveDatas();
    wallAt_ = at.value_or(Framework::LocalClock::Now());
    test_support::ResetAllSingletons();
    engine::Time::UseSteppedClock(engine::Time::kDefaultStep);
    engine::Random::Seed(kSeed);
    TolvaneConfig::ConfigTool::Reset();
    events_.clear();
    pendingTime_.clear();
    Wire();
    StartSystems();
}

// The wall clock is the given moment plus the real time passed since this call: set to 12:00:00
// when RealTime() is 5, it reads 12:00:03 when RealTime() is 8. The lambda holds copies, so it
// does not depend on the fixture's fields.
void PlayerTest::SetWallTime(Framework::LocalTime moment) {
    wallAt_ = moment;
    wallRealAt_ = engine::Time::RealTime();
    const auto base = std::chrono::system_clock::from_time_t(static_cast<std::time_t>(UnixOf(moment)));
    const double realAt = wallRealAt_;
    engine::Time::SetWallClock([base, realAt] {
        return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          std::chrono::duration<double>(engine::Time::RealTime() - realAt));
    });
}

std::vector<std::string> PlayerTest::TakeEvents() {
    auto taken = std::move(events_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly before more
    // events are added.
    events_.clear();
    return taken;
}

// Counts within the events not yet taken; a TakeEvents call before it starts the count from zero.
int PlayerTest::Count(EventMsgType e) const {
    int n = 0;
    for (const auto& name : events_) n += name == Framework::ToString(e);
    return n;
}

// Does nothing when no request waits. The reply leaves the queue before it is called, so a new
// time request made from inside the callback finds the queue in order. A server time of 1700000000
// seconds goes out as 1700000000000, whose first ten digits are the seconds again.
void PlayerTest::AnswerTime(Framework::LocalTime serverNow) {
    if (pendingTime_.empty()) return;
    auto reply = std::move(pendingTime_.front());
    pendingTime_.erase(pendingTime_.begin());
    // Milliseconds, as the server sends them: only the first ten digits are read.
    const std::int64_t ms = UnixOf(serverNow) * 1000;
    reply(R"({"code":1,"msg":"","data":{"time":"","timestamp":)" + std::to_string(ms) + "}}");
}

// Fails the oldest waiting request with an empty reply, the same answer serverDown gives, but for
// a request that has already been held back.
void PlayerTest::FailTime() {
    if (pendingTime_.empty()) return;
    auto reply = std::move(pendingTime_.front());
    pendingTime_.erase(pendingTime_.begin());
    reply(std::nullopt);
}

}  // namespace Game::testing
