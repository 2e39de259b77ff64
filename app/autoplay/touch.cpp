/*
 * Plays one gesture at a time by queueing its events with frame offsets and sending them as Frame
 * counts up. A gesture asked for while another is playing is dropped and not counted. Events must
 * be queued in frame order, because Frame looks only at the front.
 */
#include "app/autoplay/touch.h"

#include <algorithm>

#include "engine/ui/event_system.h"

namespace Autoplay {

using engine::PlatformEventType;

void Finger::Queue(PlatformEventType type, engine::Vec2 at, int frame) {
    engine::PlatformEvent e;
    e.type = type;
    e.pointer = 0;
    e.x = at.x;
    e.y = at.y;
    events_.push_back({frame, e});
}

void Finger::Tap(engine::Vec2 at) { Hold(at, 1); }

void Finger::Hold(engine::Vec2 at, int frames) {
    if (Busy()) return;
    frame_ = 0;
    ++gestures_;
    Queue(PlatformEventType::PointerDown, at, 0);
    Queue(PlatformEventType::PointerUp, at, std::max(1, frames));
}

void Finger::Slide(engine::Vec2 from, engine::Vec2 to, int frames) {
    if (Busy()) return;
    frame_ = 0;
    ++gestures_;
    frames = std::max(2, frames);
    Queue(PlatformEventType::PointerDown, from, 0);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // Over 4 frames from x 0 to 100 the moves land on 25, 50, 75 and 100; the release follows
        // in frame 5.
        Queue(PlatformEventType::PointerMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, i);
    }
    Queue(PlatformEventType::PointerUp, to, frames + 1);
}

void Finger::Frame() {
    while (!events_.empty() && events_.front().frame <= frame_) {
        const engine::PlatformEvent e = events_.front().event;
        events_.pop_front();
        engine::EventSystem::Process(e);
    }
    ++frame_;
}

}  // namespace Autoplay
