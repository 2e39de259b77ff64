#pragma once
// The canvas: the root of a UI tree, laid out in reference units (720 x 1280) and scaled to the
// window so that the whole reference area fits. Canvases draw in order of their sorting order
// (lower first); a canvas inside another is a drawing layer of it: switched off, its subtree is
// neither drawn nor touched; with overrideSorting it draws by its own sorting order.
// CanvasGroup fades a subtree and can keep it from taking touches; Mask clips its children to
// its rect, for drawing and for touches.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas : public Cloneable<Canvas> {
public:
    static constexpr Vec2 kReferenceResolution{720, 1280};

    int sortingOrder = 0;
    bool overrideSorting = false;  // for a canvas inside another
    Vec2 referenceResolution = kReferenceResolution;

    // Window pixels per canvas unit for a window of that size.
    float ScaleFactor(float screenWidth, float screenHeight) const;
    // True when no canvas lies above this one.
    bool IsRootCanvas() const;
    // Lays a root canvas's node out over the whole window, in canvas units. Done on every
    // frame's canvas pass, and when the canvas is enabled, so its layout is right from the start.
    void FitToScreen(float screenWidth, float screenHeight);
    void OnEnable() override;
};

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;
};

class Mask : public Cloneable<Mask> {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
