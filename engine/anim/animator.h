#pragma once
// The animator: a state machine of named states, each playing one clip (a name and a length in
// seconds, looping or not). A trigger moves to the state it names, from any state; a state that
// does not loop moves on to its next state (or stays on its last frame) when its clip ends.
// Clips carry no curves here: windows and widgets read their lengths to time their steps, and
// the play state tells which clip runs. Animators advance in the frame loop's animation phase.
//
//   "animator": {"defaultState": "Idle",
//                "states": [{"name": "Enter", "clip": "Enter", "length": 0.33, "next": "Idle"},
//                           {"name": "Idle", "clip": "Idle", "length": 1, "loop": true}],
//                "triggers": {"OnEnter": "Enter", "OnExit": "Exit"}}
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    std::string next;  // entered when a clip that does not loop ends; empty: stay
};

struct AnimatorController {
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::map<std::string, std::string> triggers;  // trigger name to state name
};

struct AnimatorStateInfo {
    std::string name;
    std::string clip;
    float length = 0;
    float time = 0;            // seconds into the clip
    float normalizedTime = 0;  // time / length (beyond 1 for a looping clip that went round)
    bool loop = false;
};

class Animator : public Cloneable<Animator> {
public:
    AnimatorController controller;
    float speed = 1;

    // The controller's clips in state order (the same clip once per state that plays it).
    std::vector<AnimationClip> clips() const;
    bool HasController() const { return !controller.states.empty(); }

    // Moves to the trigger's state; an unknown trigger is ignored.
    void SetTrigger(const std::string& trigger);
    // Plays a state from its start (or from `normalizedTime`); `layer` is the only layer, 0.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // A clip that does not loop is running.
    bool IsPlaying() const;
    // The names of the triggers fired, oldest first (for tests and diagnostics).
    const std::vector<std::string>& FiredTriggers() const { return fired_; }

    void OnEnable() override;
    void OnDisable() override;
    // Engine: advances the clip; the frame loop's animation phase runs it for enabled animators.
    void Step(float dt);

private:
    const AnimatorState* Find(const std::string& name) const;
    std::string current_;
    float time_ = 0;
    std::vector<std::string> fired_;
};

}  // namespace engine
