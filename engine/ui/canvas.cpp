/*
 * Fits a canvas to the window: one scale keeps the whole reference area visible, and the root node
 * takes the window's size in canvas units.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/screen.h"

namespace engine {

float Canvas::ScaleFactor(float w, float h) const {
    // Never returns 0 here, so callers can divide by the result.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    // A 1440 x 1920 window gives min(2, 1.5) = 1.5, hence a canvas of 960 x 1280.
    return std::min(w / referenceResolution.x, h / referenceResolution.y);
}

bool Canvas::IsRootCanvas() const {
    for (Node* p = node() ? node()->parent() : nullptr; p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::FitToScreen(float w, float h) {
    if (!node()) return;
    const float s = ScaleFactor(w, h);
    RectTransform& rt = node()->rect();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {0, 0};
    rt.localScale = {1, 1};
    rt.localRotation = 0;
    rt.sizeDelta = {w / s, h / s};
}

void Canvas::OnEnable() {
    if (IsRootCanvas()) FitToScreen(Screen::Width(), Screen::Height());
}

}  // namespace engine
