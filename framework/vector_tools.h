#pragma once
// Vector helpers of the flights and the placements: a table position as a vector, a point part
// of the way along a line, and the quadratic curve the reward flights follow.
#include "config/records_shared.h"
#include "engine/core/math.h"

namespace Framework {

struct VectorTools {
    static engine::Vec3 GlobalsToVector3(const TolvaneConfig::GlobalsVector3& pos);
    // start + the unit direction to end times (distance · percent); `percent` is not clamped, so
    // 2 lands as far beyond end as end is from start. Start itself when the two (nearly) meet.
    static engine::Vec3 GetBetweenPoint(engine::Vec3 start, engine::Vec3 end, float percent);
    // The quadratic curve from p0 to p2 pulled towards p1, by repeated interpolation; `t` is not
    // clamped.
    static engine::Vec3 Bezier(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
    // The same in the plane of the interface.
    static engine::Vec2 Bezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, float t);
};

}  // namespace Framework
