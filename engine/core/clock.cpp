/*
 * Keeps one set of clock values that BeginFrame moves on and the getters read, so reads within a
 * frame agree. Times add up as doubles and are narrowed to float only when read. Now() stands
 * apart: it asks the injected wall clock, or else the system's, at each call.
 */
#include "engine/core/clock.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

struct ClockState {
    double gameTime = 0, realTime = 0, delta = 0, unscaledDelta = 0;
    std::int64_t frames = 0;
    float scale = 1;
    bool paused = false;
    bool stepped = false;
    double step = Time::kDefaultStep;
    // While false, the next measured frame counts 0 seconds, as there is no earlier reading to
    // subtract.
    bool haveLast = false;
    std::chrono::steady_clock::time_point last{};
    Time::WallClock wallClock;
};

ClockState& Clocks() {
    static ClockState state;
    return state;
}

}  // namespace

float Time::GameTime() { return static_cast<float>(Clocks().gameTime); }
float Time::RealTime() { return static_cast<float>(Clocks().realTime); }
float Time::DeltaTime() { return static_cast<float>(Clocks().delta); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Clocks().unscaledDelta); }
std::int64_t Time::FrameCount() { return Clocks().frames; }
std::int64_t Time::TickCountMs() { return std::llround(Clocks().realTime * 1000.0); }

float Time::TimeScale() { return Clocks().scale; }
// A negative scale becomes 0, so game time cannot run backwards.
void Time::SetTimeScale(float scale) { Clocks().scale = scale < 0 ? 0 : scale; }

bool Time::IsPaused() { return Clocks().paused; }
void Time::SetPaused(bool paused) { Clocks().paused = paused; }

void Time::UseSteppedClock(double step) {
    Clocks().stepped = true;
    Clocks().step = step > 0 ? step : kDefaultStep;
}

void Time::UseRealClock() {
    Clocks().stepped = false;
    // Forgets the old reading; otherwise the first real frame would also count the time spent in
    // stepped mode, up to the 1 second cap.
    Clocks().haveLast = false;
}

bool Time::IsStepped() { return Clocks().stepped; }
double Time::Step() { return Clocks().step; }

std::chrono::system_clock::time_point Time::Now() {
    auto& s = Clocks();
    return s.wallClock ? s.wallClock() : std::chrono::system_clock::now();
}

void Time::SetWallClock(WallClock clock) { Clocks().wallClock = std::move(clock); }

void Time::BeginFrame() {
    auto& s = Clocks();
    double real;
    if (s.stepped) {
        real = s.step;
    } else {
        auto now = std::chrono::steady_clock::now();
        real = s.haveLast ? std::chrono::duration<double>(now - s.last).count() : 0.0;
        s.last = now;
        s.haveLast = true;
        if (real > 1.0) real = 1.0;  // a stalled frame (debugger, suspend) must not jump the game ahead
    }
    s.unscaledDelta = real;
    s.realTime += real;
    // At scale 0.5 a real frame of 0.04 s gives a delta of 0.02; while paused it gives 0, though
    // realTime still gains 0.04.
    s.delta = s.paused ? 0.0 : real * s.scale;
    s.gameTime += s.delta;
    ++s.frames;
}

void Time::Reset() { Clocks() = ClockState{}; }

}  // namespace engine
