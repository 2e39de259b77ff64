/*
 * Keeps one process-wide list of raw Animated pointers and passes a step's time to them in the
 * order they were added. The first Add installs the frame hook that calls Run. A Remove made from
 * inside a callback only blanks its entry, so the indices Run is walking stay valid until the
 * outermost Run compacts the list.
 */
#include "engine/media/animation_step.h"

#include <algorithm>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/reset.h"

namespace engine {
namespace {

struct Live {
    std::vector<Animated*> list;  // nullptr: left during a step
    int hook = -1;
    // Depth of nested Run calls; entries are erased only when it is back at 0.
    int running = 0;
};

Live& LiveSteps() {
    static Live live;
    return live;
}

}  // namespace

void AnimationStep::Add(Animated* animated) {
    auto& live = LiveSteps();
    if (std::find(live.list.begin(), live.list.end(), animated) != live.list.end()) return;
    if (live.hook < 0) {
        live.hook = FrameLoop::AddHook(FramePhase::Animation, [] { Run(Time::DeltaTime()); });
        // A reset puts hook back to -1, so the next Add installs and registers again.
        Resets::Register(&live, [] { LiveSteps() = {}; });
    }
    live.list.push_back(animated);
}

void AnimationStep::Remove(Animated* animated) {
    auto& live = LiveSteps();
    auto it = std::find(live.list.begin(), live.list.end(), animated);
    if (it == live.list.end()) return;
    if (live.running)
        *it = nullptr;
    else
        live.list.erase(it);
}

void AnimationStep::Run(float seconds) {
    auto& live = LiveSteps();
    struct Running {  // a callback that throws still leaves the list clean
        Live& live;
        explicit Running(Live& l) : live(l) { ++live.running; }
        ~Running() {
            if (--live.running == 0) std::erase(live.list, nullptr);
        }
    } running(live);
    const std::size_t count = live.list.size();  // those added now start next frame
    // Indexed, since an Add in a callback may reallocate the vector.
    for (std::size_t i = 0; i < count; ++i)
        if (Animated* a = live.list[i]) a->Advance(seconds);
}

}  // namespace engine
