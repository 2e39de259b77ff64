#include "framework/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/node.h"
#include "tests/support/headless_fixture.h"

namespace Framework {
namespace {

using Frames = std::vector<std::int64_t>;

class TimerTest : public test_support::HeadlessTest {
protected:
    static std::int64_t Frame() { return engine::Time::FrameCount(); }
};

// Frames (1/30 s each) at which completions fire.
TEST_F(TimerTest, FiringTable) {
    struct Case {
        const char* name;
        float duration;
        bool looped, realTime;
        int pauseFrom, pauseTo;  // the application is in the background during frames (from, to]
        int frames;
        Frames expected;
    };
    const Case cases[] = {
        {"one-shot in game time", 3, false, false, 0, 0, 120, {90}},
        {"looped, each run starting at the firing", 1, true, false, 0, 0, 100, {30, 60, 90}},
        {"zero duration fires at the first update", 0, false, false, 0, 0, 5, {1}},
        {"game time stands still in the background", 1, false, false, 10, 40, 100, {60}},
        {"real time runs on in the background", 1, false, true, 10, 40, 100, {30}},
    };
    for (const auto& k : cases) {
        test_support::ResetAllSingletons();
        engine::Time::UseSteppedClock();
        Frames fired;
        auto t = Timer::Register(
            k.duration, [&] { fired.push_back(Frame()); }, nullptr, k.looped, k.realTime);
        for (int f = 1; f <= k.frames; ++f) {
            if (k.pauseTo > 0 && f == k.pauseFrom + 1) engine::Application::Pause(true);
            if (k.pauseTo > 0 && f == k.pauseTo + 1) engine::Application::Pause(false);
            engine::FrameLoop::Step();
        }
        EXPECT_EQ(fired, k.expected) << k.name;
        EXPECT_EQ(t->isDone(), !k.looped) << k.name;
    }
}

TEST_F(TimerTest, PauseDelaysCompletionAndFreezesTheRemainingTime) {
    std::int64_t done = -1;
    auto t = Timer::Register(3, [&] { done = Frame(); });
    StepFrames(30);
    Timer::Pause(t);
    EXPECT_TRUE(t->isPaused());
    EXPECT_FLOAT_EQ(t->GetTimeRemaining(), 2.0f);
    StepFrames(300);  // 10 s
    EXPECT_FLOAT_EQ(t->GetTimeRemaining(), 2.0f);
    EXPECT_FLOAT_EQ(t->GetRatioComplete(), 1.0f / 3);
    Timer::Resume(t);
    StepFrames(100);
    EXPECT_EQ(done, 390);  // 10 s later than without the pause
    EXPECT_FLOAT_EQ(t->GetTimeElapsed(), 3.0f);
    Timer::Pause(nullptr);  // the static forms accept no timer
}

TEST_F(TimerTest, CancelStopsForGoodAndReportsTheElapsedTimeAtCancel) {
    bool fired = false;
    auto t = Timer::Register(2, [&] { fired = true; });
    StepFrames(30);
    t->Cancel();
    StepFrames(15);
    EXPECT_TRUE(t->isCancelled());
    EXPECT_FLOAT_EQ(t->GetTimeElapsed(), 1.0f);
    StepFrames(30);  // past the end it had: elapsed is the whole duration
    EXPECT_FLOAT_EQ(t->GetTimeElapsed(), 2.0f);
    EXPECT_FALSE(fired);
    t->Resume();
    t->ResetTimer();
    StepFrames(90);
    EXPECT_FALSE(fired);  // a done timer never runs a callback again
}

TEST_F(TimerTest, DestroyedOwnerEndsItsTimer) {
    struct Owner : engine::Component {};
    engine::Node* n = engine::Node::Create("Button");
    auto* owner = n->AddComponent<Owner>();
    bool fired = false;
    auto t = TimerExtensions::AttachTimer(owner, 1, [&] { fired = true; });
    StepFrames(10);
    engine::Node::Destroy(n);
    StepFrames(60);
    EXPECT_TRUE(t->isOwnerDestroyed());
    EXPECT_TRUE(t->isDone());
    EXPECT_FALSE(fired);
}

// A model's timers whose callbacks reach into it end with it, one-shot and interval alike; a timer
// that has fired is let go and the ones still kept run on while the model lives.
TEST_F(TimerTest, ATimerScopeEndsItsTimersWithItsObject) {
    struct Model {
        explicit Model(std::vector<std::string>* heard) : heard(heard) {
            timers_.Add(Timer::Register(1, [this] { this->heard->push_back("once"); }));
            timers_.Add(Timer::RegisterInterval(
                3, [this] { this->heard->push_back("end"); }, 1, [this] { this->heard->push_back("tick"); }));
        }
        std::vector<std::string>* heard;
        TimerScope timers_;
    };
    std::vector<std::string> heard;
    auto model = std::make_unique<Model>(&heard);
    StepFrames(40);
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "tick"}));
    model.reset();
    StepFrames(120);
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "tick"}));
}

TEST_F(TimerTest, TimerRegisteredInACallbackStartsNextFrame) {
    std::int64_t inner = -1;
    Timer::Register(1, [&] { Timer::Register(0, [&] { inner = Frame(); }); });
    StepFrames(40);
    EXPECT_EQ(inner, 31);
}

TEST_F(TimerTest, ResetTimerRestartsTheFullDuration) {
    std::int64_t done = -1;
    auto t = Timer::Register(3, [&] { done = Frame(); });
    StepFrames(60);
    t->ResetTimer();
    StepFrames(120);
    EXPECT_EQ(done, 150);
    t->ResetTimer();  // completed: nothing visible changes
    EXPECT_TRUE(t->isDone());
    EXPECT_FLOAT_EQ(t->GetTimeRemaining(), 0.0f);
}

TEST_F(TimerTest, IntervalTicksOncePerUpdateAndOnceMoreAtTheEnd) {
    int ticks = 0, completes = 0, ticksAtEnd = -1;
    float lastUpdate = -1;
    Timer::RegisterInterval(
        10, [&] { ++completes, ticksAtEnd = ticks; }, 1, [&] { ++ticks; });
    auto counting = Timer::Register(2, nullptr, [&](float elapsed) { lastUpdate = elapsed; });
    StepFrames(400);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(ticksAtEnd, 10);  // nine ticks of just over a second each, and the one at the end
    EXPECT_EQ(ticks, 10);
    EXPECT_FLOAT_EQ(lastUpdate, 2.0f);
}

// At 30 frames a second a 1-second tick falls a little after its second; the overshoot is carried,
// so ten minutes give one tick a second (not one every 31 frames).
TEST_F(TimerTest, IntervalTicksKeepTheirRateOverTime) {
    int ticks = 0;
    Timer::RegisterInterval(1000, nullptr, 1, [&] { ++ticks; });
    StepFrames(30 * 600);
    EXPECT_GE(ticks, 599);
    EXPECT_LE(ticks, 600);
}

TEST_F(TimerTest, AThrowingCallbackCancelsOnlyItsTimer) {
    bool other = false;
    auto bad = Timer::Register(0.5f, [] { throw std::runtime_error("callback broke"); });
    Timer::Register(1, [&] { other = true; });
    StepFrames(40);
    EXPECT_TRUE(bad->isCancelled());
    EXPECT_TRUE(other);
    EXPECT_TRUE(Logged(engine::LogType::Exception, "callback broke"));
}

TEST_F(TimerTest, AllAtOnce) {
    Timer::CancelAllRegisteredTimers();  // no manager yet: nothing happens
    auto a = Timer::Register(1, nullptr);
    StepFrames(1);
    auto waiting = Timer::Register(1, nullptr);  // not merged yet
    Timer::PauseAllRegisteredTimers();
    EXPECT_TRUE(a->isPaused());
    EXPECT_FALSE(waiting->isPaused());
    Timer::ResumeAllRegisteredTimers();
    EXPECT_FALSE(a->isPaused());
    Timer::CancelAllRegisteredTimers();
    EXPECT_TRUE(a->isCancelled());
    EXPECT_FALSE(waiting->isCancelled());  // dropped without being marked
}

}  // namespace
}  // namespace Framework
