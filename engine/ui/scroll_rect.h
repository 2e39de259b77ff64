#pragma once
// ScrollRect: drags its content inside a viewport (its own node unless set), horizontally and/or
// vertically, kept so that the content never leaves a gap in the viewport; after a drag the
// content coasts with its release velocity, slowing down by `decelerationRate` per second.
#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Node;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    UIEvent<Vec2> onValueChanged;  // the normalized position
    Handle<Node> content;
    Handle<Node> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // 0 to 1 on each axis: (0, 0) shows the bottom-left of the content, (1, 1) its top-right.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    Node* Viewport() const;
    // How far the content may move on each axis, in its parent's units: [min, max] of its
    // anchored position.
    void Bounds(Vec2& min, Vec2& max) const;
    void MoveContent(Vec2 delta);

    Vec2 velocity_;
    bool dragging_ = false;
};

}  // namespace engine
