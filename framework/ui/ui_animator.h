#pragma once
// Animated sub-panels that are not windows: "OnEnter" fires each time the panel becomes active;
// CloseView fires "OnExit" and hides the panel once the "Exit" clip has played.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace Framework {

class UIAnimator : public engine::Component {
public:
    static constexpr const char* kOnEnter = "OnEnter";
    static constexpr const char* kOnExit = "OnExit";

    engine::Animator* ani = nullptr;
    std::vector<engine::AnimationClip> _clips;

    void Awake() override;
    void OnEnable() override;
    virtual void Hide();
    void CloseView();
};

}  // namespace Framework
