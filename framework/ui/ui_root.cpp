#include "framework/ui/ui_root.h"

#include "engine/core/application.h"
#include "engine/core/reset.h"
#include "engine/core/scene.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_log.h"

namespace Framework {
namespace {

engine::Handle<UIRoot>& Slot() {
    static engine::Handle<UIRoot> root;
    engine::Resets::Register(&root, [] { root = {}; });
    return root;
}

}  // namespace

UIRoot* UIRoot::Instance() {
    if (engine::Application::HasQuit()) return nullptr;
    if (UIRoot* r = Slot().Get()) return r;
    UIRoot* found = engine::SceneManager::FindComponent<UIRoot>();
    if (found) Slot() = found;
    return found;
}

void UIRoot::Awake() {
    // A second root destroys itself: there is one UI.
    if (UIRoot* other = Slot().Get(); other && other != this) {
        engine::Node::Destroy(node());
        return;
    }
    Slot() = this;
    UILog::Info("UIRoot 初始化");
    UIBinder b(node(), "UIRoot");
    trans = node();
    b.Bind(OpenMask, "OpenMask");
    b.Bind(normalRoot, "normalRoot");
    b.Bind(normalCanvas, "normalRoot");
    b.Bind(fixedRoot, "fixedRoot");
    b.Bind(fixedCanvas, "fixedRoot");
    b.Bind(popupRoot, "popupRoot");
    b.Bind(menuRoot, "menuRoot");
    b.Bind(pageRoot, "pageRoot");
    b.Bind(pageCanvas, "pageRoot");
    b.Bind(tutorialRoot, "tutorialRoot");
    b.Bind(effectRoot, "effectRoot");
    b.Bind(popMask, "popMask");
    b.Bind(popMaskAnimator, "popMask");
    missing_ = b.missing();
    canvas = node()->GetComponent<engine::Canvas>();
    if (!canvas) missing_.push_back("UIRoot: no Canvas on the root");
    if (!node()->parent()) engine::SceneManager::MarkSurvivesSceneChanges(node());
}

void UIRoot::Start() {
    EnableNormalAndFixedCanvas(true);
    EnablePageCanvas(true);
}

void UIRoot::OnDestroy() {
    if (Slot().Get() == this) Slot() = {};
}

void UIRoot::EnableNormalAndFixedCanvas(bool enable) {
    if (normalCanvas) normalCanvas->SetEnabled(enable);
    if (fixedCanvas) fixedCanvas->SetEnabled(enable);
}

void UIRoot::EnablePageCanvas(bool enable) {
    if (pageCanvas) pageCanvas->SetEnabled(enable);
}

}  // namespace Framework
