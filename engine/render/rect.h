#pragma once
// Screen-space rectangles and sizes in pixels: x grows to the right, y grows downwards.
#include <algorithm>

namespace engine {

struct SizeF {
    float w = 0;
    float h = 0;
    friend constexpr bool operator==(const SizeF&, const SizeF&) = default;
};

struct PointF {
    float x = 0;
    float y = 0;
    friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    // The overlap of two rectangles; an empty rectangle when they do not meet.
    constexpr RectF Intersect(const RectF& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }

    friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace engine
