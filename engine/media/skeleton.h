#pragma once
// The skeletal-character stand-in. A skeleton's data (skins, animations with their durations,
// bones with their positions) comes from a small JSON file; the Skeleton component plays
// animations on numbered tracks, reports their completion, and carries a skin, a tint and a time
// scale. Pictures of the parts are the renderer's business; here is what the game decides on.
//
// Data file (an asset, e.g. "Assets/GameAssets/Spine/typhoon.json"):
//   {
//     "name": "typhoon",
//     "skins": {"default": {"body": "body"}, "money": {"body": "body_money", "hat": "hat"}},
//     "animations": {"idle": 2.0, "kiss": 1.2},
//     "bones": {"root": [0, 0], "head": [0, 120]}
//   }
// skins: slot name to attachment name; animations: seconds; bones: local position.
//
// A figure that is drawn (a cut-out figure) adds bones with parents, slots in drawing order, the
// attachments' pictures and keyed animations; the figure's drawing (SkeletonGraphic) places each
// slot's picture on its bone as posed now:
//   "bones": {"root": [0, 0], "head": {"parent": "root", "at": [0, 120], "rotation": 0, "scale": [1, 1]}},
//   "slots": [{"name": "body", "bone": "root"}, {"name": "hat", "bone": "head"}],
//   "pictures": {"body": {"atlas": "Assets/GameAssets/Atlas/Figure.json", "sprite": "body",
//                         "size": [120, 160], "at": [0, 80]}},
//   "animations": {"idle": {"duration": 2.0, "bones": {"head": {"rotate": [[0, 0], [1, 6], [2, 0]],
//                  "translate": [[0, 0, 0], [1, 0, 4]], "scale": [[0, 1, 1], [1, 1.05, 0.95]]}}}}
// Keys are [seconds, value...], linear in between and held outside; rotations add to the setup
// (degrees, anticlockwise), offsets add, scales multiply; the tracks' animations add up.
//
//   auto* s = node->AddComponent<Skeleton>();
//   s->SetData(SkeletonData::Load("Assets/GameAssets/Spine/typhoon.json"));
//   auto kiss = s->SetAnimation(0, "kiss", false);
//   kiss->Complete = [s](TrackEntry&) { s->SetAnimation(0, "idle", true); };
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/media/animation_step.h"
#include "engine/render/color.h"

namespace engine {

struct SkeletonSkin {
    std::string name;
    std::map<std::string, std::string> attachments;  // slot to attachment
};

// The keys of one bone in one animation.
struct BoneKeys {
    std::string bone;
    std::vector<std::pair<float, float>> rotate;
    std::vector<std::pair<float, Vec2>> translate;
    std::vector<std::pair<float, Vec2>> scale;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    std::vector<BoneKeys> bones;
};

struct SkeletonBone {
    std::string name;
    Vec2 position;
    std::string parent;  // "" for a root
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct SkeletonSlot {
    std::string name;
    std::string bone;
};

// The picture an attachment shows: an atlas sprite, its size, and its centre on the bone.
struct SkeletonPicture {
    std::string atlas, sprite;
    Vec2 size;
    Vec2 offset;
    float rotation = 0;
};

class SkeletonData {
public:
    std::string name;
    std::vector<SkeletonSkin> skins;
    std::vector<SkeletonAnimation> animations;
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;                  // drawing order
    std::map<std::string, SkeletonPicture> pictures;  // by attachment name

    const SkeletonSkin* FindSkin(std::string_view skin) const;
    const SkeletonAnimation* FindAnimation(std::string_view animation) const;
    const SkeletonBone* FindBone(std::string_view bone) const;

    // The data of an asset, loaded once and shared; nullptr (logged) when missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(std::string_view assetPath);
    // Parses the data text; nullptr (logged with `source`) when malformed.
    static std::shared_ptr<SkeletonData> Parse(std::string_view text, std::string_view source);
};

// One animation playing on a track.
class TrackEntry {
public:
    const std::string& animation() const { return animation_; }
    float duration() const { return duration_; }
    bool loop = false;
    float timeScale = 1;
    // Seconds since the entry started (a looping one keeps counting).
    float trackTime() const { return trackTime_; }
    // The animation has played to its end at least once.
    bool IsComplete() const { return completions_ > 0; }
    int track() const { return track_; }

    // Each time the animation reaches its end (every loop of a looping one).
    std::function<void(TrackEntry&)> Complete;
    // When the entry leaves its track (replaced, cleared, or followed by a queued one).
    std::function<void(TrackEntry&)> End;

private:
    friend class Skeleton;
    std::string animation_;
    float duration_ = 0;
    float trackTime_ = 0;
    float delay_ = 0;  // for a queued entry: seconds into the previous one at which it starts
    int completions_ = 0;
    int track_ = 0;
};

class Skeleton : public Cloneable<Skeleton>, public Animated {
public:
    Skeleton() = default;
    Skeleton(const Skeleton& o);  // the settings and data; nothing playing
    ~Skeleton() override;

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    // New data: initialised from scratch.
    void SetData(std::shared_ptr<const SkeletonData> data);
    bool LoadData(std::string_view assetPath);

    // Template settings, applied by Initialize.
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = false;

    // From scratch: no tracks, the initial skin (else "default") in its setup pose, and the
    // starting animation on track 0.
    void Initialize();

    // The skin named in the data; false (and the skin unchanged) when there is none.
    bool SetSkin(std::string_view skin);
    void SetSkin(SkeletonSkin skin);
    const SkeletonSkin& skin() const { return skin_; }
    // Every slot shows its attachment of the skin (and of "default" where the skin has none).
    void SetSlotsToSetupPose();
    // The attachment a slot shows ("" for none).
    std::string Attachment(std::string_view slot) const;

    // Replaces the track's entry; nullptr (logged) for an animation the data does not have.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
    // Queues after the track's entry: `delay` > 0 starts it that many seconds after the current
    // one started; otherwise at the current one's end plus `delay`. On an empty track: at once.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animation, bool loop, float delay = 0);
    // The empty animation: the track mixes back to the setup pose over `mixDuration` seconds
    // and then holds it (its entry reports kEmptyAnimation and completes after the mix).
    static constexpr std::string_view kEmptyAnimation = "<empty>";
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration = 0);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration = 0, float delay = 0);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    float timeScale = 1;  // 0 freezes every track
    Color color = Color::White();
    // Any entry's completion, after the entry's own callback.
    std::function<void(TrackEntry&)> Complete;

    // A bone's position from the data: local to the skeleton, or in the world through the node.
    std::optional<Vec2> BonePosition(std::string_view bone) const;
    std::optional<Vec2> BoneWorldPosition(std::string_view bone) const;

    // The figure as posed now: each slot that shows a picture, in drawing order, with the
    // picture's centre, rotation (degrees) and scale in the skeleton's space, and the whole
    // transform from the picture's own space (its centre at 0, at its size) to the skeleton's.
    struct SlotPose {
        std::string slot, attachment;
        const SkeletonPicture* picture = nullptr;
        Vec2 center;
        float rotation = 0;
        Vec2 scale{1, 1};
        Affine2 transform;
    };
    std::vector<SlotPose> Pose() const;
    // A bone's origin as posed now, in the skeleton's space.
    std::optional<Vec2> BonePosedPosition(std::string_view bone) const;

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view animation, bool loop);
    std::shared_ptr<TrackEntry> MakeEmptyEntry(int track, float mixDuration);
    std::shared_ptr<TrackEntry> Place(std::shared_ptr<TrackEntry> entry);
    std::shared_ptr<TrackEntry> Queue(std::shared_ptr<TrackEntry> entry, float delay);
    Track& TrackAt(int track);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void AdvanceTrack(int index, float seconds);
    struct BonePose {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    std::map<std::string, BonePose> LocalPoses() const;
    std::map<std::string, Affine2> BoneTransforms() const;

    std::shared_ptr<const SkeletonData> data_;
    SkeletonSkin skin_;
    std::map<std::string, std::string> slots_;
    std::vector<Track> tracks_;
};

}  // namespace engine
