/*
 * Keeps time for the clips of enabled animators. OnEnable puts an animator on a shared list and
 * makes sure one frame hook steps that list; OnDisable takes it off. SetTrigger and the end of a
 * clip both go through Play, which sets the current state and its time, and the queries read those
 * two.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/reset.h"

namespace engine {
namespace {

struct Running {
    std::vector<Handle<Animator>> animators;
    int hook = 0;
};

Running& R() {
    static Running state;
    Resets::Register(&state, [] { state = Running{}; });
    return state;
}

// Walks a copy, so changes to the shared list cannot upset the loop; a destroyed animator's handle
// gives null and is skipped.
void StepAll() {
    auto list = R().animators;
    for (auto& h : list)
        if (Animator* a = h.Get(); a && a->IsActiveAndEnabled()) a->Step(Time::DeltaTime());
}

}  // namespace

std::vector<AnimationClip> Animator::clips() const {
    std::vector<AnimationClip> out;
    for (auto& s : controller.states) out.push_back(s.clip);
    return out;
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (auto& s : controller.states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetTrigger(const std::string& trigger) {
    fired_.push_back(trigger);
    // Unknown triggers are logged too; past 64 names the oldest goes.
    if (fired_.size() > 64) fired_.erase(fired_.begin());
    auto it = controller.triggers.find(trigger);
    if (it != controller.triggers.end()) Play(it->second);
}

void Animator::Play(const std::string& state, int, float normalizedTime) {
    const AnimatorState* s = Find(state);
    if (!s) return;
    current_ = s->name;
    // Playing the current state again restarts it; 0.5 on a 2 s clip starts at 1 s.
    time_ = normalizedTime * s->clip.length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    const AnimatorState* s = Find(current_);
    if (!s) return info;
    info.name = s->name;
    info.clip = s->clip.name;
    info.length = s->clip.length;
    info.time = time_;
    info.loop = s->clip.loop;
    // A clip without length counts as finished.
    info.normalizedTime = s->clip.length > 0 ? time_ / s->clip.length : 1;
    return info;
}

bool Animator::IsPlaying() const {
    const AnimatorState* s = Find(current_);
    return s && !s->clip.loop && time_ < s->clip.length;
}

void Animator::OnEnable() {
    if (!controller.defaultState.empty()) Play(controller.defaultState);
    auto& r = R();
    if (!r.hook) r.hook = FrameLoop::AddHook(FramePhase::Animation, StepAll);
    r.animators.emplace_back(this);
}

void Animator::OnDisable() {
    std::erase_if(R().animators, [this](const Handle<Animator>& h) { return !h.Get() || h.Get() == this; });
}

void Animator::Step(float dt) {
    const AnimatorState* s = Find(current_);
    if (!s) return;
    time_ += dt * speed;
    if (!s->clip.loop && time_ >= s->clip.length) {
        // The next state starts at zero, so 0.35 s into a 0.33 s clip drops the extra 0.02 s. A
        // next state that is not found holds the end, like an empty one.
        if (!s->next.empty() && Find(s->next)) {
            Play(s->next);
        } else {
            time_ = s->clip.length;
        }
    }
}

}  // namespace engine
