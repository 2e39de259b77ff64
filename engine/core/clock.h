#pragma once
// The engine clock. Everything in the game reads time through here, never the system clock, so a
// stepped clock makes headless runs and tests replay exactly.
//
//  - game time: advances by the scaled frame delta; stands still while the application is paused
//    (in the background) and while the time scale is 0;
//  - real time: seconds since start, keeps running in the background;
//  - frame delta (game and unscaled) and frame count of the current frame;
//  - local wall clock: the local date and time, injectable.
//
// Two modes: the real clock measures the monotonic system clock between frames; the stepped clock
// advances exactly `step` seconds per frame (1/30 s by default) whatever the machine does.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static constexpr double kDefaultStep = 1.0 / 30.0;

    // Game time at the start of the current frame, in seconds.
    static float GameTime();
    // Real time since start, in seconds (runs in the background).
    static float RealTime();
    // Game-time seconds the current frame advanced (0 while paused).
    static float DeltaTime();
    // Real seconds the current frame advanced.
    static float UnscaledDeltaTime();
    // Frames begun since start; 0 before the first frame.
    static std::int64_t FrameCount();
    // Milliseconds of real time since start: the tick count that seeds general-purpose generators.
    static std::int64_t TickCountMs();

    static float TimeScale();
    static void SetTimeScale(float scale);

    // While paused, frames still run but game time does not advance.
    static bool IsPaused();
    static void SetPaused(bool paused);

    // Stepped clock: every frame advances exactly `step` seconds of real time.
    static void UseSteppedClock(double step = kDefaultStep);
    static void UseRealClock();
    static bool IsStepped();
    static double Step();

    // Local wall clock. Injectable: tests and replays set a function; nullptr restores the system's.
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    static std::chrono::system_clock::time_point Now();
    static void SetWallClock(WallClock clock);

    // Called by the frame loop at the start of each frame.
    static void BeginFrame();
    // Back to the state at start: times 0, scale 1, not paused, real clock, system wall clock.
    static void Reset();
};

}  // namespace engine
