/*
 * Moves a content node by drags, by coasting after a release and by direct positioning, all within
 * the range Bounds computes. OnDrag moves the content and records a velocity, which LateUpdate
 * goes on applying once the drag has ended. Listeners receive the normalized position, worked out
 * afresh from the content's anchored position.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace engine {

Node* ScrollRect::Viewport() const {
    if (Node* v = viewport.Get()) return v;
    return node();
}

void ScrollRect::Bounds(Vec2& min, Vec2& max) const {
    Node* c = content.Get();
    Node* v = Viewport();
    // Without a content or a viewport the range shrinks to the current position.
    min = max = c ? c->rect().anchoredPosition : Vec2{};
    if (!c || !v) return;
    // Measured in canvas units; the content is assumed unscaled and unrotated, so moving its
    // anchored position moves it by as many canvas units.
    const Rect view = WorldBoundsOf(*v), box = WorldBoundsOf(*c);
    const Vec2 pos = c->rect().anchoredPosition;
    // Horizontally a content narrower than the view stays at its left edge; vertically at its top.
    const float rightmost = view.x - box.x;
    // With a view from 0 to 100 and a content from -20 to 280, the offsets are +20 and -180; at an
    // anchored x of -20 the range is -200 to 0.
    const float leftmost = box.width > view.width ? (view.x + view.width) - (box.x + box.width) : rightmost;
    const float lowest = (view.y + view.height) - (box.y + box.height);
    // A content that fits gets equal limits, which pins it to the top.
    const float highest = box.height > view.height ? view.y - box.y : lowest;
    min = {pos.x + leftmost, pos.y + lowest};
    max = {pos.x + rightmost, pos.y + highest};
}

Vec2 ScrollRect::normalizedPosition() const {
    Node* c = content.Get();
    if (!c) return {};
    Vec2 lo, hi;
    Bounds(lo, hi);
    const Vec2 p = c->rect().anchoredPosition;
    // Horizontally 0 is the content's start (at its maximum position); vertically 0 is its bottom.
    float x = hi.x > lo.x ? (hi.x - p.x) / (hi.x - lo.x) : 0;
    float y = hi.y > lo.y ? (hi.y - p.y) / (hi.y - lo.y) : 0;
    return {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    Node* c = content.Get();
    if (!c) return;
    Vec2 lo, hi;
    Bounds(lo, hi);
    Vec2& p = c->rect().anchoredPosition;
    if (horizontal) p.x = hi.x - (hi.x - lo.x) * std::clamp(n.x, 0.0f, 1.0f);
    if (vertical) p.y = hi.y - (hi.y - lo.y) * std::clamp(n.y, 0.0f, 1.0f);
    // Runs on each call that has a content, even if nothing moved; MoveContent notifies only on a
    // change.
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveContent(Vec2 delta) {
    Node* c = content.Get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vec2& p = c->rect().anchoredPosition;
    const Vec2 before = p;
    p += delta;
    Vec2 lo, hi;
    // Bounds may be read after the move, since the world box and the anchored position have
    // shifted together and the range comes out the same.
    Bounds(lo, hi);
    p.x = std::clamp(p.x, lo.x, hi.x);
    p.y = std::clamp(p.y, lo.y, hi.y);
    if (!(p == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    MoveContent(e.delta);
    const float dt = Time::UnscaledDeltaTime();
    // A frame with no elapsed time keeps the previous velocity instead of dividing by zero.
    if (dt > 0) velocity_ = e.delta / dt;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    const float dt = Time::UnscaledDeltaTime();
    MoveContent(velocity_ * dt);
    // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000 falls to
    // about 367 after half a second, however many frames that took.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // Multiplying alone would approach zero only slowly, so a speed below 1 unit a second is cut
    // to a stop.
    if (velocity_.Length() < 1) velocity_ = {};
}

}  // namespace engine
