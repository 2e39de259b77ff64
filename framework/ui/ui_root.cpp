/*
 * Sets up the single UI root: Awake looks up the template's nodes by name and records which are
 * absent, then Start switches the layer canvases on. The two Enable methods toggle only those
 * canvases and leave the nodes' active state alone.
 */
#include "framework/ui/ui_root.h"

#include "engine/core/scene.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_log.h"

namespace Framework {

void UIRoot::Awake() {
    MonoSingleton::Awake();  // a second root destroys itself: there is one UI
    // A duplicate leaves here with nothing bound and without being marked to survive scene
    // changes.
    if (_instance != this) return;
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
    // Taken over before the Canvas check, since this assignment would overwrite a line added
    // earlier.
    missing_ = b.missing();
    canvas = node()->GetComponent<engine::Canvas>();
    if (!canvas) missing_.push_back("UIRoot: no Canvas on the root");
    if (!node()->parent()) engine::SceneManager::MarkSurvivesSceneChanges(node());
}

void UIRoot::Start() {
    EnableNormalAndFixedCanvas(true);
    EnablePageCanvas(true);
}

void UIRoot::OnDestroy() { MonoSingleton::OnDestroy(); }

void UIRoot::EnableNormalAndFixedCanvas(bool enable) {
    if (normalCanvas) normalCanvas->SetEnabled(enable);
    if (fixedCanvas) fixedCanvas->SetEnabled(enable);
}

void UIRoot::EnablePageCanvas(bool enable) {
    if (pageCanvas) pageCanvas->SetEnabled(enable);
}

}  // namespace Framework
