/*
 * Carries a window through opening and closing by means of two timed waits. OnEnter raises the
 * input blocker, shows the window and starts the enter wait, which ends in OnShowed; OnExit starts
 * the exit wait, which ends in OnClosed and OnHide. The waits last as long as the clips that Awake
 * took from the animator. The blocker belongs to UIRoot and is shared by the windows, so entering_
 * records whether this one has to lower it.
 */
#include "framework/ui/ui_base.h"

#include "engine/core/node.h"
#include "framework/media/audio_manager.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_log.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"

namespace Framework {
namespace {

engine::Task WaitThen(float seconds, std::function<void()> then) {
    co_await engine::WaitSeconds{seconds};
    if (then) then();
}

void Trigger(engine::Animator* a, const std::string& trigger) {
    if (a) a->SetTrigger(trigger);
}

}  // namespace

const char* UIBaseTypeName(UIBaseType type) {
    switch (type) {
        case UIBaseType::Normal:
            return "Normal";
        case UIBaseType::Fixed:
            return "Fixed";
        case UIBaseType::PopUp:
            return "PopUp";
        case UIBaseType::NonFixed:
            return "NonFixed";
        case UIBaseType::Menu:
            return "Menu";
        case UIBaseType::Page:
            return "Page";
        case UIBaseType::Tutorial:
            return "Tutorial";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "Unknown";
}

void UIBase::Awake() {
    UIBinder binder(node(), std::string(UIName()));
    // Members are bound before SetViewToControl, so the controller can use them. The animator and
    // clips are taken after it and are not yet set during that call.
    BindMembers(binder);
    missing_ = binder.missing();
    SetViewToControl();
    animator = node()->GetComponent<engine::Animator>();
    if (animator && animator->HasController()) _clips = animator->clips();
}

float UIBase::ClipLength(std::string_view name) const {
    float length = 0;
    for (auto& c : _clips)
        if (c.name == name) length = c.length;  // the last clip of that name wins
    return length;
}

void UIBase::OnEnter() {
    UIRoot* root = UIRoot::Instance();
    if (root && root->OpenMask) root->OpenMask->SetActive(true);
    OnShow();
    if (auto* audio = AudioManager::Instance()) audio->LongMusicCheckTrigger(myName);
    if (uiBaseType == UIBaseType::PopUp) UIHooks::PlayShortSound("interface");
    Trigger(animator, "OnEnter");
    const float length = ClipLength("Enter");
    // A window entered again during its entrance starts the wait afresh, so the earlier wait does
    // not lower the blocker too soon.
    enterWait.Stop();
    exitWait.Stop();  // re-opened while closing: the pending close must not hide it again
    if (IsActiveAndEnabled()) {
        // Set before the wait starts, so that an OnShowed run at once would still leave it false.
        entering_ = true;
        enterWait = OnPlayAnimationEnd(length, [this] { OnShowed(); });
    } else if (root && root->OpenMask) {
        // Under a hidden parent, or hidden again by its own refresh, the window plays no
        // entrance: nothing would lift the mask, and every touch would stay blocked.
        root->OpenMask->SetActive(false);
    }
    if (root && root->popMaskAnimator) Trigger(root->popMaskAnimator, "OnEnter");
}

void UIBase::OnExit() {
    OnClosing();
    Trigger(animator, "OnExit");
    const float length = ClipLength("Exit");
    // A repeated OnExit replaces the pending wait, so OnClosed runs once, a full clip length after
    // the last call.
    exitWait.Stop();
    if (IsActiveAndEnabled()) exitWait = OnPlayAnimationEnd(length, [this] { OnClosed(); });
}

void UIBase::OnHide() {
    // Only a window still in its entrance lowers the blocker; hiding another one must not lift a
    // blocker raised for a window that is opening.
    if (entering_) {
        entering_ = false;
        enterWait.Stop();
        if (UIRoot* root = UIRoot::Instance(); root && root->OpenMask) root->OpenMask->SetActive(false);
    }
    node()->SetActive(false);
}

void UIBase::OnShow() {
    UILog::Info(std::string(UIName()) + "  OnShow");
    node()->SetActive(true);
    Refresh();
}

void UIBase::OnShowed() {
    entering_ = false;
    if (UIRoot* root = UIRoot::Instance(); root && root->OpenMask) root->OpenMask->SetActive(false);
    if (onEnterdAction) onEnterdAction();
}

void UIBase::OnClosed() {
    UILog::Info(std::string(UIName()) + "  OnClosed");
    // The window is hidden before onClosedAction runs, so a callback that opens it again is not
    // undone by this hide.
    OnHide();
    if (onClosedAction) onClosedAction();
    if (uiBaseType == UIBaseType::PopUp) UIManager::Instance().MaskClose();
}

engine::TaskRef UIBase::OnPlayAnimationEnd(float time, std::function<void()> callBack) {
    return StartTask(WaitThen(time, std::move(callBack)));
}

void UIBase::DestroySelf() { engine::Node::Destroy(node()); }

void UIBase::CloseUIBase() {
    UIHooks::FunctionClicked(64, "", "");
    UIManager::Instance().CloseUIForms(std::string(UIName()));
}

}  // namespace Framework
