#pragma once
// The canvas pass: walks the active node tree of every root canvas in drawing order and turns it
// into a draw list for the renderer; touches are hit-tested against the same order, from the top.
//
// Drawing order: canvases by sorting order (stable: scene order breaks ties); within a canvas,
// depth first in sibling order, a node before its children. Inactive nodes, disabled graphics and
// switched-off inner canvases are skipped. A Mask clips its children.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/render/draw_list.h"

namespace engine {

class Graphic;
class Canvas;
class Node;

struct UiDrawable {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it is laid out in
    float alpha = 1;
    std::optional<Rect> clip;  // canvas units
    bool blocksRaycasts = true;
    bool visible = true;  // false for the graphic of a mask that hides its own graphic
    Affine2 world;        // the node's own space to canvas space
    Rect local;           // the node's rect in its own space
    Rect bounds;          // its axis-aligned bounds in canvas space
};

// Every drawn graphic in drawing order, with root canvases laid out for a screen of that size.
std::vector<UiDrawable> CollectUi(float screenWidth, float screenHeight);

// The frame's draw list for a screen of that size.
DrawList BuildUiDrawList(float screenWidth, float screenHeight);

struct UiHit {
    Node* node = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPoint;
};

// The topmost graphic that takes a touch at a window pixel (y down): last drawn first, inside
// every mask above it, not under a canvas group that blocks no touches, and accepted by its
// filter.
UiHit RaycastUi(float x, float y, float screenWidth, float screenHeight);

// Window pixels (y down) to canvas units of a root canvas (y up).
Vec2 ScreenToCanvas(const Canvas& canvas, float x, float y, float screenWidth, float screenHeight);

}  // namespace engine
