#pragma once
// The rect transform of a node, measured in the parent's space (y up):
//  - anchorMin / anchorMax: corners of the anchor box as fractions of the parent's rect;
//  - pivot: the node's own origin as a fraction of its rect ((0.5, 0.5) is the centre);
//  - anchoredPosition: the pivot's offset from the anchor reference point;
//  - sizeDelta: the size added to the anchor box (the plain size when both anchors meet);
//  - localScale, localRotation (degrees, counter-clockwise).
// A node without parent measures against a parent rect of size 0 at the origin.
#include <array>

#include "engine/core/math.h"

namespace engine {

class Node;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float localRotation = 0;

    // The rect in the node's own space (its pivot at the origin).
    Rect rect() const;
    // The same for a known parent rect, and the matching transform to the parent's space: a walk
    // over a tree that carries the parents' rects down needs no climb back to the root.
    Rect RectIn(const Rect& parentRect) const;
    Affine2 LocalToParentIn(const Rect& parentRect) const;
    Vec2 size() const { return rect().size(); }
    // Sets sizeDelta so that the rect has this size under the current anchors.
    void SetSize(Vec2 size);
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
    // Stretches over the whole parent.
    void Stretch() { anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}, anchoredPosition = {0, 0}; }

    // Own space to parent space, and to world space.
    Affine2 LocalToParent() const;
    Affine2 LocalToWorld() const;
    Vec2 LocalToWorldPoint(Vec2 p) const { return LocalToWorld().Apply(p); }
    Vec2 WorldToLocalPoint(Vec2 p) const { return LocalToWorld().Inverse().Apply(p); }

    // The pivot in world space; setting it moves anchoredPosition.
    Vec2 WorldPosition() const { return LocalToWorldPoint({0, 0}); }
    void SetWorldPosition(Vec2 world);

    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vec2, 4> GetWorldCorners() const;

private:
    friend class Node;
    Rect ParentRect() const;
    Node* node_ = nullptr;
};

}  // namespace engine
