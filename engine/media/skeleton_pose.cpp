// The figure's pose: bones from the data's setup, moved by the keyed animations playing on the
// tracks, and the slots' pictures placed on them.
#include <algorithm>
#include <cmath>

#include "engine/media/skeleton.h"

namespace engine {
namespace {

// The value of linear keys at time t (held before the first and after the last key).
template <class V>
V Sample(const std::vector<std::pair<float, V>>& keys, float t, V none) {
    // Keys must be in ascending time order. With [0, 0], [1, 6], [2, 0], time 0.5 gives 0 + 6 *
    // 0.5 = 3. Two keys at one time make a jump: at exactly that time the first value holds, and
    // just after it the next segment starts from the second.
    if (keys.empty()) return none;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (t > t1) continue;
        const auto& [t0, v0] = keys[i - 1];
        const float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.f;
        return v0 + (v1 - v0) * f;
    }
    return keys.back().second;
}

}  // namespace

std::map<std::string, Skeleton::BonePose> Skeleton::LocalPoses() const {
    std::map<std::string, BonePose> local;
    if (!data_) return local;
    for (const SkeletonBone& b : data_->bones) local[b.name] = {b.position, b.rotation, b.scale};
    for (const Track& track : tracks_) {
        const TrackEntry* e = track.current.get();
        if (!e || e->animation_ == kEmptyAnimation) continue;
        const SkeletonAnimation* a = data_->FindAnimation(e->animation_);
        if (!a || a->bones.empty()) continue;
        float t = e->trackTime_;
        // A looping 2-second animation at track time 5 is sampled at 1; one that does not loop
        // stays at 2, its last pose. With duration 0 the track time is used as it is.
        if (a->duration > 0) t = e->loop ? std::fmod(t, a->duration) : std::min(t, a->duration);
        for (const BoneKeys& keys : a->bones) {
            auto it = local.find(keys.bone);
            if (it == local.end()) continue;
            BonePose& p = it->second;
            // A bone without keys of one kind gets the neutral value (0, no offset, scale 1) and
            // so keeps what the setup and the other tracks gave it. A setup rotation of 10 and a
            // sampled 6 make 16.
            p.rotation += Sample(keys.rotate, t, 0.f);
            p.position = p.position + Sample(keys.translate, t, Vec2{});
            const Vec2 s = Sample(keys.scale, t, Vec2{1, 1});
            p.scale = {p.scale.x * s.x, p.scale.y * s.y};
        }
    }
    return local;
}

std::map<std::string, Affine2> Skeleton::BoneTransforms() const {
    std::map<std::string, Affine2> world;
    if (!data_) return world;
    const auto local = LocalPoses();
    // Parents first, whatever order the data lists them in; a loop or a missing parent makes a root.
    auto solve = [&](auto&& self, const SkeletonBone& b, int depth) -> Affine2 {
        // A bone is stored only after its parents are solved, so this lookup saves repeated work
        // but cannot end a loop of parents; the depth limit below does that.
        if (auto it = world.find(b.name); it != world.end()) return it->second;
        const BonePose& p = local.at(b.name);
        Affine2 m = Affine2::Trs(p.position, p.rotation, p.scale);
        const SkeletonBone* parent = b.parent.empty() ? nullptr : data_->FindBone(b.parent);
        // The parent stands on the left: a point goes through the bone's own transform first, then
        // through the parent's.
        if (parent && depth < 64) m = self(self, *parent, depth + 1) * m;
        world[b.name] = m;
        return m;
    };
    for (const SkeletonBone& b : data_->bones) solve(solve, b, 0);
    return world;
}

std::vector<Skeleton::SlotPose> Skeleton::Pose() const {
    std::vector<SlotPose> out;
    if (!data_ || data_->slots.empty()) return out;
    const auto bones = BoneTransforms();
    for (const SkeletonSlot& slot : data_->slots) {
        const std::string attachment = Attachment(slot.name);
        if (attachment.empty()) continue;
        auto pic = data_->pictures.find(attachment);
        if (pic == data_->pictures.end()) continue;
        auto bone = bones.find(slot.bone);
        // A slot whose bone is unknown is placed from the skeleton's origin.
        const Affine2 m = (bone == bones.end() ? Affine2{} : bone->second) *
                          Affine2::Trs(pic->second.offset, pic->second.rotation, Vec2{1, 1});
        SlotPose pose;
        pose.slot = slot.name;
        pose.attachment = attachment;
        // Points into data_, so a pose must not be used after the skeleton's data is released.
        pose.picture = &pic->second;
        pose.center = m.Apply({0, 0});
        // The angle and the lengths come from the transformed axes. Lengths are never negative, so
        // a mirrored picture is described fully only by the transform.
        pose.rotation = std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f;
        pose.scale = {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
        pose.transform = m;
        out.push_back(std::move(pose));
    }
    return out;
}

std::optional<Vec2> Skeleton::BonePosedPosition(std::string_view bone) const {
    const auto bones = BoneTransforms();
    auto it = bones.find(std::string(bone));
    if (it == bones.end()) return std::nullopt;
    return it->second.Apply({0, 0});
}

}  // namespace engine
