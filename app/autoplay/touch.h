#pragma once
// The player's finger: gestures played into the touch input over frames, as a hand would make
// them (a tap is a press and, one frame later, a release; a hold keeps the press for a while; a
// slide moves in steps between press and release).
#include <deque>

#include "engine/core/math.h"
#include "engine/render/platform.h"

namespace Autoplay {

class Finger {
public:
    void Tap(engine::Vec2 at);
    void Hold(engine::Vec2 at, int frames);
    void Slide(engine::Vec2 from, engine::Vec2 to, int frames);

    // Sends what is due this frame to the touch input; call once a frame, in the input phase.
    void Frame();
    // A gesture is still being played.
    bool Busy() const { return !events_.empty(); }
    int Gestures() const { return gestures_; }

private:
    struct Timed {
        int frame;  // frames after the gesture's start
        engine::PlatformEvent event;
    };
    void Queue(engine::PlatformEventType type, engine::Vec2 at, int frame);

    std::deque<Timed> events_;
    int frame_ = 0;  // frames since the current gesture started
    int gestures_ = 0;
};

}  // namespace Autoplay
