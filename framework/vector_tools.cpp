/*
 * Computes points on lines and quadratic curves, with the flat curve borrowing the 3D one.
 */
#include "framework/vector_tools.h"

#include <cmath>

namespace Framework {

engine::Vec3 VectorTools::GlobalsToVector3(const TolvaneConfig::GlobalsVector3& pos) { return {pos.x, pos.y, pos.z}; }

engine::Vec3 VectorTools::GetBetweenPoint(engine::Vec3 start, engine::Vec3 end, float percent) {
    const engine::Vec3 d = end - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Points this close give no usable direction, and 1 / length below would blow up at zero.
    if (length < 0.00001f) return start;
    return start + d * (1.0f / length) * (length * percent);
}

engine::Vec3 VectorTools::Bezier(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
    const float u = 1 - t;
    // Expands to u²·p0 + 2ut·p1 + t²·p2; at t = 0.5 the weights are 0.25, 0.5 and 0.25.
    return (p0 * u + p1 * t) * u + (p1 * u + p2 * t) * t;
}

engine::Vec2 VectorTools::Bezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, float t) {
    const engine::Vec3 p = Bezier(engine::Vec3(p0), engine::Vec3(p1), engine::Vec3(p2), t);
    return {p.x, p.y};
}

}  // namespace Framework
