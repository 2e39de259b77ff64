/*
 * Turns anchors, pivot, offset, scale and rotation into rects and matrices, computed from the
 * current fields on each call with nothing cached. A node's rect depends on its parent's, so
 * rect() climbs to the top of the tree, and LocalToWorld repeats that climb for each ancestor.
 */
#include "engine/core/rect_transform.h"

#include "engine/core/node.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    Node* parent = node_ ? node_->parent() : nullptr;
    return parent ? parent->rect().rect() : Rect{};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // With anchors 0 to 1, a parent 200 wide and sizeDelta -20, the width is 180; pivot 0.5 then
    // puts the left edge at -90.
    const Vec2 size = Scale(parentRect.size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) { sizeDelta = size - Scale(ParentRect().size(), anchorMax - anchorMin); }

Affine2 RectTransform::LocalToParent() const { return LocalToParentIn(ParentRect()); }

Affine2 RectTransform::LocalToParentIn(const Rect& parent) const {
    // The anchor reference point: the anchor box, read at the pivot's fractions.
    const Vec2 anchor = anchorMin + Scale(anchorMax - anchorMin, pivot);
    const Vec2 origin = parent.min() + Scale(parent.size(), anchor) + anchoredPosition;
    return Affine2::Trs(origin, localRotation, localScale);
}

Affine2 RectTransform::LocalToWorld() const {
    Affine2 m = LocalToParent();
    // Parent matrices go on the left, so a point passes through the node's own transform first and
    // the topmost one last.
    for (Node* p = node_ ? node_->parent() : nullptr; p; p = p->parent()) m = p->rect().LocalToParent() * m;
    return m;
}

void RectTransform::SetWorldPosition(Vec2 world) {
    Node* parent = node_ ? node_->parent() : nullptr;
    const Vec2 inParent = parent ? parent->rect().WorldToLocalPoint(world) : world;
    const Vec2 current = LocalToParent().Apply({0, 0});
    // Both points are in the parent's space, so their difference adds directly to the offset
    // whatever the anchors are.
    anchoredPosition += inParent - current;
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine2 m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

}  // namespace engine
