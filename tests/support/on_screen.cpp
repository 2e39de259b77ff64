/*
 * Answers from the engine's own UI pass whether a node is drawn and where a finger can reach it.
 * Both questions first reject a null or inactive node, and both count a hit on a descendant as a
 * hit on the node. A tap goes through only at a point the touch query has already confirmed by
 * raycast.
 */
#include "tests/support/on_screen.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_render.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"

namespace test_support {
namespace {

bool Within(const engine::Node* n, const engine::Node* root) { return n && (n == root || n->IsChildOf(root)); }

}  // namespace

bool DrawnOnScreen(const engine::Node* node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    for (const auto& item : engine::CollectUi(engine::Screen::Width(), engine::Screen::Height()))
        if (item.visible && item.alpha > 0.01f && item.graphic->color.a > 0 && Within(item.graphic->node(), node))
            return true;
    return false;
}

std::optional<engine::Vec2> TouchPointOf(const engine::Node* node) {
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    const float w = engine::Screen::Width(), h = engine::Screen::Height();
    // World space is the canvas's reference space (y up); root canvases scale it to the window.
    const auto c = node->rect().GetWorldCorners();
    // A default canvas supplies the scale, so the point is right only for root canvases that scale
    // the same way.
    engine::Canvas probe;
    const float scale = probe.ScaleFactor(w, h);
    // Averaging opposite corners gives the centre; y is then flipped. With scale 2 and h 1200, a
    // centre at y 100 lands on pixel row 1000.
    const engine::Vec2 at{(c[0].x + c[2].x) / 2 * scale, h - (c[0].y + c[2].y) / 2 * scale};
    if (at.x < 0 || at.y < 0 || at.x >= w || at.y >= h) return std::nullopt;
    if (!Within(engine::RaycastUi(at.x, at.y, w, h).node, node)) return std::nullopt;
    return at;
}

bool TapOnScreen(const engine::Node* node) {
    const auto at = TouchPointOf(node);
    if (!at) return false;
    engine::EventSystem::Tap(at->x, at->y);
    return true;
}

}  // namespace test_support
