/*
 * Cuts a rectangular hole in a dim overlay and keeps it over a chosen node. Play copies the
 * target's rect onto the TargetArea child and tracks that child, so later movement of the original
 * target is not followed until Play runs again. RefreshView turns the child's corners into bounds
 * in the mask's own space and rebuilds the stored vertices, which Paint fills as bands. The touch
 * test reads the child's rect directly, not those bounds.
 */
#include "player/tutorial/guide_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "framework/event_center.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_view.h"

namespace Game {
namespace {

bool Finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void GuideMask::Init() {
    _targetArea = node()->FindChild("TargetArea");
    Self = this;
}

void GuideMask::Play(engine::Node* target) {
    engine::Node* area = _targetArea.Get();
    if (!target || !area) return;
    const engine::Vec2 world = target->rect().WorldPosition();
    const engine::Affine2 toWorld = node()->rect().LocalToWorld();
    // A zero determinant means the mask's matrix is flattened and has no inverse, which
    // RefreshView needs to bring corners into mask space.
    const bool invertible = toWorld.a * toWorld.d - toWorld.b * toWorld.c != 0;
    if (!invertible || !Finite(world)) {
        // The target cannot be placed on the mask: the guide closes rather than point nowhere.
        if (TutorialView* v = TutorialController::Instance().view.Get()) v->CloseGuide();
        Framework::EventCenter::Broadcast(Framework::EventMsgType::BackGroundMove, false);
        return;
    }
    const engine::RectTransform& from = target->rect();
    engine::RectTransform& to = area->rect();
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
    // Goes last: the copied anchored position is relative to the target's own parent and could
    // land elsewhere under this one.
    to.SetWorldPosition(world);
    _target = area;
    RefreshView();
}

void GuideMask::RefreshView() {
    engine::Vec2 min{0, 0}, max{0, 0};
    // With no live, active target the bounds stay zero, so the hole shrinks to a point at the
    // origin.
    if (engine::Node* t = _target.Get(); t && t->ActiveInHierarchy()) {
        const engine::Affine2 toMask = node()->rect().LocalToWorld().Inverse();
        const auto corners = t->rect().GetWorldCorners();
        min = max = toMask.Apply(corners[0]);
        for (const auto& c : corners) {
            const engine::Vec2 p = toMask.Apply(c);
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
    // The stored bounds start at zero, the same as for no target, so without the rebuild count the
    // first mesh would be skipped.
    if (min.x == _targetMin.x && min.y == _targetMin.y && max.x == _targetMax.x && max.y == _targetMax.y &&
        rebuilds_ > 0)
        return;
    _targetMin = min;
    _targetMax = max;
    std::array<std::array<int, 3>, 8> triangles{};
    OnPopulateMesh(vertices_, triangles);
    ++rebuilds_;
}

void GuideMask::OnPopulateMesh(std::array<Vertex, 8>& v, std::array<std::array<int, 3>, 8>& t) const {
    const engine::Vec2 size = node()->rect().size();
    const float w = size.x / 2, h = size.y / 2;
    const engine::Vec2 min = _targetMin, max = _targetMax;
    const engine::Vec2 positions[8] = {{-w, -h},       {min.x, min.y}, {max.x, min.y}, {w, -h},
                                       {max.x, max.y}, {w, h},         {min.x, max.y}, {-w, h}};
    for (int i = 0; i < 8; ++i) v[i] = {positions[i], color, {0, 0}};
    t = {{{0, 1, 2}, {2, 3, 0}, {3, 2, 4}, {4, 5, 3}, {6, 7, 5}, {5, 4, 6}, {7, 6, 1}, {1, 0, 7}}};
}

// Without a target area the whole mask takes touches; points exactly on the hole's edge count as
// inside and pass through.
bool GuideMask::IsRaycastLocationValid(engine::Vec2 canvasPoint) const {
    engine::Node* area = _targetArea.Get();
    if (!area) return true;
    const engine::Vec2 local = area->rect().WorldToLocalPoint(canvasPoint);
    const engine::Rect r = area->rect().rect();
    const bool inside = local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
    return !inside;
}

void GuideMask::Paint(engine::PaintContext& ctx) const {
    // The four bands of the frame, from the mesh's corners (outer 0, 3, 5, 7; inner 1, 2, 4, 6).
    const engine::Affine2 toWorld = node()->rect().LocalToWorld();
    auto band = [&](engine::Vec2 a, engine::Vec2 b) {
        const engine::Vec2 p = toWorld.Apply(a), q = toWorld.Apply(b);
        const engine::Rect world{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
        if (world.width > 0 && world.height > 0) ctx.list.FillRect(ctx.ToPixels(world), ctx.Fade(color));
    };
    const auto& v = vertices_;
    // The bands meet without overlapping, so a translucent colour is not blended twice. With
    // w=100, h=50 and a hole from (-10,-5) to (20,15), lower spans y -50 to -5 and upper 15 to 50
    // at full width, while left and right fill only y -5 to 15.
    band(v[0].position, {v[3].position.x, v[1].position.y});  // lower
    band({v[7].position.x, v[4].position.y}, v[5].position);  // upper
    band({v[0].position.x, v[1].position.y}, v[6].position);  // left
    band(v[2].position, {v[3].position.x, v[4].position.y});  // right
}

}  // namespace Game
