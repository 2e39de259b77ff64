#pragma once
// Slider: a value between a minimum and a maximum, set by touching or dragging along its rect;
// its fill rect's anchors follow the value (left to right, or bottom to top).
#include "engine/ui/selectable.h"

namespace engine {

class Node;

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    UIEvent<float> onValueChanged;
    Handle<Node> fillRect;
    Handle<Node> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); listeners run when it changed.
    void SetValue(float value, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override {}
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    void SetFromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
