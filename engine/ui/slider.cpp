/*
 * Turns a pointer position or a direct call into a value, with SetValue as the single path that
 * clamps, rounds, redraws and notifies. Fill and handle are placed through their anchors alone, as
 * fractions of their parent.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    min_ = min;
    // std::clamp needs ordered limits, so a range of 5 to 2 becomes 5 to 5.
    max_ = std::max(min, max);
    SetValue(value_);
}

void Slider::SetValue(float v, bool notify) {
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, because the range may have moved: 5 sits at 0.5 in 0 to 10
    // but at 0.25 in 0 to 20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // Drags arrive here directly, so the check in the base's OnPointerDown does not cover them.
    if (!IsInteractable() || !node()) return;
    const RectTransform& rt = node()->rect();
    const Vec2 local = rt.WorldToLocalPoint(e.position);
    const Rect r = rt.rect();
    // For a rect starting at -100 and 200 wide, a local x of 50 gives 0.75.
    float t = direction == Direction::LeftToRight ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                                                  : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool h = direction == Direction::LeftToRight;
    if (Node* fill = fillRect.Get()) {
        fill->rect().anchorMin = {0, 0};
        fill->rect().anchorMax = h ? Vec2{t, 1} : Vec2{1, t};
    }
    if (Node* handle = handleRect.Get()) {
        // Both anchors share t along the slider, so the handle follows a point while spanning the
        // full width across.
        handle->rect().anchorMin = h ? Vec2{t, 0} : Vec2{0, t};
        handle->rect().anchorMax = h ? Vec2{t, 1} : Vec2{1, t};
    }
}

}  // namespace engine
