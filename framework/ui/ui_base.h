#pragma once
// The base of every window. A window is the root component of its template; the window manager
// loads it once, keeps it for the rest of the run, and drives its lifecycle:
//   OnEnter  (open: input blocker up, OnShow, music, pop-up sound, "OnEnter" trigger, then after
//             the "Enter" clip's length OnShowed)
//   OnShow   (activate, Refresh)      OnShowed (input blocker down, onEnterdAction)
//   OnExit   (OnClosing, "OnExit" trigger, then after the "Exit" clip's length OnClosed)
//   OnClosed (OnHide, onClosedAction, pop-up mask step)        OnHide (deactivate)
// Opening a window cancels its pending close, so a window re-opened while it animates out ends up
// shown. Closing does not cancel a pending open: the open still ends (and lowers the input
// blocker) before the close does. A window hidden before its enter wait ends (closed in the frame
// it opened, or an exit clip shorter than the rest of its enter clip) lowers the blocker as it
// hides, since its wait dies with it.
//
// A window class names itself (kUIName, the key of UIConfig.json), binds the members its
// template provides in BindMembers, and registers with its feature controller in
// SetViewToControl.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "framework/ui/ui_base_type.h"
#include "framework/ui/ui_binder.h"

namespace Framework {

class UIBase : public engine::Component {
public:
    engine::AssetRequestPtr assetRequest;
    std::any type;
    std::any data;
    std::string myName;
    bool isFirstView = false;
    std::function<void()> onClosedAction;
    std::function<void()> onEnterdAction;
    engine::Animator* animator = nullptr;
    UIBaseType uiBaseType = UIBaseType::Normal;
    std::vector<engine::AnimationClip> _clips;
    engine::TaskRef enterWait;
    engine::TaskRef exitWait;

    // The window's class name.
    virtual std::string_view UIName() const = 0;

    virtual void Refresh() = 0;
    virtual void SetViewToControl() = 0;
    virtual void InitDoneAction() {}
    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnHide();
    virtual void OnShow();
    virtual void OnShowed();
    virtual void OnClosing() {}
    virtual void OnClosed();

    // Waits `time` seconds of game time, then runs `callBack`; ends with the window.
    engine::TaskRef OnPlayAnimationEnd(float time, std::function<void()> callBack);
    void DestroySelf();
    void CloseUIBase();
    void CloseBase() { CloseUIBase(); }

    // The creation hook: binds the members, registers with the controller, takes the animator.
    void Awake() override;

    // The members the template lacked (empty when every bound member was found).
    const std::vector<std::string>& MissingMembers() const { return missing_; }
    // The length of the last clip of that name, 0 when there is none.
    float ClipLength(std::string_view name) const;

protected:
    // Binds the members that the window's template provides.
    virtual void BindMembers(UIBinder& binder) {}

private:
    std::vector<std::string> missing_;
    bool entering_ = false;  // the enter wait runs: the input blocker is up on this window's behalf
};

}  // namespace Framework
