#pragma once
// The frame loop: one Step() is one frame, always in this order:
//   1. clock: the frame's times and delta;
//   2. services: the engine's pumps (the log stream's main-thread delivery first, then hooks such
//      as HTTP polling), then scene loads;
//   3. input: input hooks (the window back end);
//   4. Start of components enabled since the last frame;
//   5. fixed-step callbacks, as many steps as the game time advanced (at most 5 a frame);
//   6. per-frame callbacks of live components, in the order they were enabled;
//   7. tasks whose wait is over;
//   8. animation hooks: tweens, animators, skeletons, timelines, particles;
//   9. late-frame callbacks;
//  10. deferred destroys;
//  11. render hooks.
// Hooks run in the order they were added; an exception escaping one is logged and the frame goes on.
#include <functional>

namespace engine {

enum class FramePhase { Services, Input, Animation, Render };

class FrameLoop {
public:
    static constexpr double kDefaultFixedStep = 0.02;

    // Returns an id for RemoveHook.
    static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);

    static void Step();
    // Runs frames until the application has been asked to quit or `maxFrames` frames have run.
    static void StepFrames(long maxFrames);

    static void SetFixedStep(double seconds);
    static double FixedStep();

    // Forgets hooks and the fixed-step accumulator.
    static void Reset();
};

}  // namespace engine
