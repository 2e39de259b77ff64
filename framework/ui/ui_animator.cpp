/*
 * Plays a panel's enter and exit triggers and hides it through a timed task, using the clip list
 * that Awake took from the animator.
 */
#include "framework/ui/ui_animator.h"

#include "engine/core/node.h"

namespace Framework {
namespace {

engine::Task HideAfter(UIAnimator* panel, float seconds) {
    co_await engine::WaitSeconds{seconds};
    panel->Hide();
}

}  // namespace

void UIAnimator::Awake() {
    if (!ani) ani = node()->GetComponent<engine::Animator>();
    if (ani) _clips = ani->clips();
}

void UIAnimator::OnEnable() {
    if (ani) ani->SetTrigger(kOnEnter);
}

void UIAnimator::Hide() { node()->SetActive(false); }

void UIAnimator::CloseView() {
    if (ani) ani->SetTrigger(kOnExit);
    // Without an "Exit" clip the length stays 0 and the panel hides without a clip's delay.
    float length = 0;
    for (auto& c : _clips)
        if (c.name == "Exit") length = c.length;
    StartTask(HideAfter(this, length));
}

}  // namespace Framework
