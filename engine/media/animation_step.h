#pragma once
// The frame loop's animation step for skeletons, timelines and particle systems: every live one
// is advanced once a frame by the game-time delta (scaled, 0 while the application is paused), in
// the order they became live. One that becomes live during the step waits for the next frame;
// one that leaves during the step is not advanced again.
namespace engine {

class Animated {
public:
    virtual ~Animated() = default;
    virtual void Advance(float seconds) = 0;
};

class AnimationStep {
public:
    static void Add(Animated* animated);
    static void Remove(Animated* animated);
    // Advances every live one by `seconds` now (the frame loop does this with the frame's delta).
    static void Run(float seconds);
};

}  // namespace engine
