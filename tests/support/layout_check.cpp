/*
 * Turns a tree of UI nodes into a flat list of boxes that a layout test can compare.
 * CollectElements walks the tree and passes what counts to AddElement, which adds the box and
 * path; Covers and TextFault then judge the results.
 */
#include "tests/support/layout_check.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace test_support {

Box WorldBox(const engine::Node& n) {
    const auto c = n.rect().GetWorldCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    // Taking the extremes of all corners keeps the box upright and its size non-negative, even for
    // a turned or mirrored node.
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

bool Covers(const Box& a, const Box& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    // Boxes that lie apart give a negative width or height, so they fail here too. An overlap 10
    // wide and 4 high is still a touch.
    return w > kLayoutSlack && h > kLayoutSlack;
}

std::string PathBelow(const engine::Node& n, const engine::Node& root) {
    std::string path = n.name();
    // `root` itself is left out. If it is not above `n`, the path runs to the top of the tree.
    for (const engine::Node* p = n.parent(); p && p != &root; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void AddElement(const engine::Node* n, const engine::Node& root, std::vector<Element>& out) {
    if (!n || !n->ActiveInHierarchy()) return;
    const Box box = WorldBox(*n);
    if (box.W() > 0 && box.H() > 0) out.push_back({n, PathBelow(*n, root), box});
}

void CollectElements(const engine::Node& n, const engine::Node& root, std::vector<Element>& out) {
    if (!n.ActiveInHierarchy()) return;
    const Box box = WorldBox(n);
    const bool backdrop = box.W() >= 700 && box.H() >= 1000;
    const auto* text = n.GetComponent<engine::Text>();
    const bool written = text && !text->text.empty() && text->color.a > 0;
    // A backdrop is skipped itself, but its children are still visited. Text with zero alpha does
    // not count as written.
    if ((written || n.GetComponent<engine::Selectable>()) && !backdrop) AddElement(&n, root, out);
    for (int i = 0; i < n.ChildCount(); ++i) CollectElements(*n.Child(i), root, out);
}

std::string TextFault(const Element& e, const std::string& prefix) {
    const auto* text = e.node->GetComponent<engine::Text>();
    if (!text || text->text.empty()) return {};
    const engine::SizeF need = text->PreferredSize();
    // One unit is allowed for rounding. Text needing 120x30 in a 100x40 box fails unless it wraps,
    // since wrapped text is judged by height alone.
    if (need.h <= e.box.H() + 1 && (text->wrap || need.w <= e.box.W() + 1)) return {};
    return prefix + e.path + " \"" + text->text + "\" needs " + std::to_string(int(need.w)) + "x" +
           std::to_string(int(need.h)) + " in " + std::to_string(int(e.box.W())) + "x" + std::to_string(int(e.box.H()));
}

}  // namespace test_support
