/*
 * Builds skeleton data from JSON and plays its animations on numbered tracks, each with a current
 * entry and a queue. SetAnimation goes through Place, which replaces the current entry and empties
 * the queue; AddAnimation goes through Queue, which waits behind what is there. Advance moves each
 * track's clock, reports completions and then promotes the head of the queue once its delay has
 * passed. Handlers called on the way may change the tracks, so state is settled before they run or
 * checked again after. Bone positions returned here come from the setup data, whichever animation
 * is playing.
 */
#include "engine/media/skeleton.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "engine/media/media_data.h"

namespace engine {
namespace {

bool ReadVec2(const nlohmann::json& j, Vec2& v) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// One bone's timelines: [[t, degrees], ...], [[t, x, y], ...], [[t, sx, sy], ...].
bool ReadKeys(const nlohmann::json& j, BoneKeys& k) {
    if (!j.is_object()) return false;
    // Reads one timeline into add. A missing one succeeds and stays empty; width counts the time
    // as well, so a rotate key has 2 numbers and a translate key 3.
    auto keys = [&](const char* name, std::size_t width, auto&& add) {
        auto it = j.find(name);
        if (it == j.end()) return true;
        if (!it->is_array()) return false;
        float last = -1;
        for (const auto& key : *it) {
            if (!key.is_array() || key.size() != width) return false;
            // Checked before add runs, since get throws on a value that is not a number.
            for (const auto& n : key)
                if (!n.is_number()) return false;
            const float t = key[0].get<float>();
            // Equal times pass, so two keys at 0.5 can describe a jump, while 0.5 followed by 0.4
            // fails.
            if (t < last) return false;  // keys in time order
            last = t;
            add(key);
        }
        return true;
    };
    // Stops at the first bad timeline and may leave k partly filled; the caller then gives up the
    // whole skeleton.
    return keys("rotate", 2,
                [&](const nlohmann::json& key) {
                    k.rotate.push_back({key[0].get<float>(), key[1].get<float>()});
                }) &&
           keys("translate", 3,
                [&](const nlohmann::json& key) {
                    k.translate.push_back({key[0].get<float>(), {key[1].get<float>(), key[2].get<float>()}});
                }) &&
           keys("scale", 3, [&](const nlohmann::json& key) {
               k.scale.push_back({key[0].get<float>(), {key[1].get<float>(), key[2].get<float>()}});
           });
}

// Missing sections stay empty, but a failed check rejects the whole skeleton, so no half-read data
// gets out. Parse and Load both end here.
std::shared_ptr<SkeletonData> SkeletonFromJson(const nlohmann::json& json, std::string_view source) {
    // Returns a plain nullptr, which converts to the empty shared_ptr, so a check can log and
    // leave in one statement.
    auto fail = [&](const std::string& why) {
        Log::Error("Skeleton data " + std::string(source) + ": " + why);
        return nullptr;
    };
    if (!json.is_object()) return fail("not an object");
    auto data = std::make_shared<SkeletonData>();
    // Without a name the file's stem is used: a source ending in hero.json gives "hero".
    data->name = json.value("name", std::filesystem::path(std::string(source)).stem().string());
    if (auto it = json.find("skins"); it != json.end()) {
        if (!it->is_object()) return fail("\"skins\" is not an object");
        for (auto& [name, slots] : it->items()) {
            if (!slots.is_object()) return fail("skin \"" + name + "\" is not an object");
            SkeletonSkin skin{name, {}};
            for (auto& [slot, attachment] : slots.items()) {
                if (!attachment.is_string()) return fail("skin \"" + name + "\" slot \"" + slot + "\" is not a name");
                skin.attachments[slot] = attachment.get<std::string>();
            }
            data->skins.push_back(std::move(skin));
        }
    }
    if (auto it = json.find("animations"); it != json.end()) {
        if (!it->is_object()) return fail("\"animations\" is not an object");
        for (auto& [name, value] : it->items()) {
            SkeletonAnimation a{name, 0, {}};
            // An animation is either a bare number of seconds or an object with a duration. The
            // two branches produce a temporary copy, which the reference keeps alive.
            const nlohmann::json& seconds = value.is_object() ? value.value("duration", nlohmann::json()) : value;
            if (!seconds.is_number() || seconds.get<double>() < 0)
                return fail("animation \"" + name + "\" has no duration in seconds");
            a.duration = seconds.get<float>();
            if (value.is_object())
                if (auto keys = value.find("bones"); keys != value.end()) {
                    if (!keys->is_object()) return fail("animation \"" + name + "\" bones is not an object");
                    for (auto& [bone, timelines] : keys->items()) {
                        BoneKeys k{bone, {}, {}, {}};
                        if (!ReadKeys(timelines, k))
                            return fail("animation \"" + name + "\" bone \"" + bone + "\" has bad keys");
                        a.bones.push_back(std::move(k));
                    }
                }
            data->animations.push_back(std::move(a));
        }
    }
    if (auto it = json.find("bones"); it != json.end()) {
        if (!it->is_object()) return fail("\"bones\" is not an object");
        for (auto& [name, at] : it->items()) {
            SkeletonBone bone{name, {}, {}, 0, {1, 1}};
            // A bone is either a bare [x, y] or an object, where a missing "at" means [0, 0].
            // Rotation 0 and scale 1 hold unless an object gives others.
            const nlohmann::json& position = at.is_object() ? at.value("at", nlohmann::json::array({0, 0})) : at;
            if (!ReadVec2(position, bone.position)) return fail("bone \"" + name + "\" has no [x, y] position");
            if (at.is_object()) {
                // Kept as a name, not a pointer, so bones may be listed in any order; empty means
                // no parent was given.
                bone.parent = at.value("parent", std::string());
                bone.rotation = at.value("rotation", 0.0f);
                if (auto s = at.find("scale"); s != at.end() && !ReadVec2(*s, bone.scale))
                    return fail("bone \"" + name + "\" has a bad scale");
            }
            data->bones.push_back(std::move(bone));
        }
    }
    if (auto it = json.find("slots"); it != json.end()) {
        if (!it->is_array()) return fail("\"slots\" is not a list");
        for (const auto& slot : *it) {
            if (!slot.is_object() || !slot.contains("name")) return fail("a slot has no name");
            // A slot that names no bone is tied to "root".
            data->slots.push_back({slot.value("name", std::string()), slot.value("bone", std::string("root"))});
        }
    }
    if (auto it = json.find("pictures"); it != json.end()) {
        if (!it->is_object()) return fail("\"pictures\" is not an object");
        for (auto& [name, p] : it->items()) {
            if (!p.is_object()) return fail("picture \"" + name + "\" is not an object");
            // The sprite name falls back to the picture's own key.
            SkeletonPicture picture{p.value("atlas", std::string()), p.value("sprite", name), {}, {}, 0};
            // A missing size becomes null, which ReadVec2 refuses, so size is required while "at"
            // and rotation are optional.
            if (!ReadVec2(p.value("size", nlohmann::json()), picture.size))
                return fail("picture \"" + name + "\" has no [w, h] size");
            if (auto at = p.find("at"); at != p.end() && !ReadVec2(*at, picture.offset))
                return fail("picture \"" + name + "\" has a bad position");
            picture.rotation = p.value("rotation", 0.0f);
            data->pictures[name] = std::move(picture);
        }
    }
    return data;
}

// Linear search; the first of several equal names wins. The pointer leads into the vector, so it
// is good only while the data lives and the list is unchanged.
template <class T>
const T* FindNamed(const std::vector<T>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& t) { return t.name == name; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

const SkeletonSkin* SkeletonData::FindSkin(std::string_view skin) const { return FindNamed(skins, skin); }
const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view a) const { return FindNamed(animations, a); }
const SkeletonBone* SkeletonData::FindBone(std::string_view bone) const { return FindNamed(bones, bone); }

// Makes new data on each call, unlike Load, which shares one cached object per path.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view source) {
    auto json = engine::json::ParsePlain(text);
    if (json.is_discarded()) {
        Log::Error("Skeleton data " + std::string(source) + ": not JSON");
        return nullptr;
    }
    return SkeletonFromJson(json, source);
}

// Failures are not cached, so a later call reads the asset again.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view assetPath) {
    return media::LoadCached<SkeletonData>(assetPath, [](std::string_view path) -> std::shared_ptr<SkeletonData> {
        auto json = media::LoadJson(path);
        return json ? SkeletonFromJson(*json, path) : nullptr;
    });
}

// The copy shares the data and takes over the current skin and slots, but gets no tracks and no
// Complete handler. Its starting animation does not play until Initialize runs.
Skeleton::Skeleton(const Skeleton& o)
    : Cloneable<Skeleton>(o),
      initialSkinName(o.initialSkinName),
      startingAnimation(o.startingAnimation),
      startingLoop(o.startingLoop),
      timeScale(o.timeScale),
      color(o.color) {
    data_ = o.data_;
    skin_ = o.skin_;
    slots_ = o.slots_;
}

// The animation step holds a raw pointer, which must be gone before the object is.
Skeleton::~Skeleton() { AnimationStep::Remove(this); }

// Null data is accepted: Initialize then leaves the skin and slots empty.
void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    Initialize();
}

bool Skeleton::LoadData(std::string_view assetPath) {
    auto data = SkeletonData::Load(assetPath);
    // A failed load leaves the present data, skin and tracks as they were.
    if (!data) return false;
    SetData(std::move(data));
    return true;
}

void Skeleton::Initialize() {
    // SetData has already replaced data_, so End handlers called from here run against the new
    // data.
    ClearTracks();
    skin_ = {};
    if (data_) {
        // An unknown skin name falls back to "default" without a log entry; if that is missing
        // too, the skin stays empty.
        if (const SkeletonSkin* s = data_->FindSkin(initialSkinName.empty() ? "default" : initialSkinName))
            skin_ = *s;
        else if (const SkeletonSkin* d = data_->FindSkin("default"))
            skin_ = *d;
    }
    SetSlotsToSetupPose();
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

bool Skeleton::SetSkin(std::string_view skin) {
    const SkeletonSkin* found = data_ ? data_->FindSkin(skin) : nullptr;
    if (!found) return false;
    // Only the skin changes. The slots keep their old attachments until SetSlotsToSetupPose is
    // called.
    skin_ = *found;
    return true;
}

void Skeleton::SetSkin(SkeletonSkin skin) { skin_ = std::move(skin); }

// Layers the current skin over the default one: a default of head=a, hat=b under a skin with hat=c
// gives head=a, hat=c.
void Skeleton::SetSlotsToSetupPose() {
    slots_.clear();
    if (data_)
        if (const SkeletonSkin* d = data_->FindSkin("default")) slots_ = d->attachments;
    for (auto& [slot, attachment] : skin_.attachments) slots_[slot] = attachment;
}

std::string Skeleton::Attachment(std::string_view slot) const {
    auto it = slots_.find(std::string(slot));
    return it == slots_.end() ? std::string() : it->second;
}

// Copies the name and duration out of the data, so the entry does not depend on it later. A null
// result passes straight through Place and Queue to the caller.
std::shared_ptr<TrackEntry> Skeleton::MakeEntry(int track, std::string_view animation, bool loop) {
    const SkeletonAnimation* a = data_ ? data_->FindAnimation(animation) : nullptr;
    if (!a || track < 0) {
        Log::Error("Skeleton " + (data_ ? data_->name : std::string("without data")) + " has no animation " +
                   std::string(animation));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = a->name;
    entry->duration_ = a->duration;
    entry->loop = loop;
    entry->track_ = track;
    return entry;
}

Skeleton::Track& Skeleton::TrackAt(int track) {
    // Growing may move the tracks, so a Track reference must not be held across a call that can
    // add one.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

void Skeleton::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    if (entry && entry->End) entry->End(*entry);
}

// Needs no data. The mix time serves as the duration, so the entry completes after it like a
// single play; negative times become 0.
std::shared_ptr<TrackEntry> Skeleton::MakeEmptyEntry(int track, float mixDuration) {
    if (track < 0) return nullptr;
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = std::string(kEmptyAnimation);
    entry->duration_ = std::max(0.f, mixDuration);
    entry->track_ = track;
    return entry;
}

std::shared_ptr<TrackEntry> Skeleton::Place(std::shared_ptr<TrackEntry> entry) {
    if (!entry) return nullptr;
    Track& t = TrackAt(entry->track_);
    // The queue and current entry are settled before End runs, so a handler may set another
    // animation on this track. The track reference is not used after that call, as the handler may
    // have grown the list.
    t.queue.clear();
    auto old = std::exchange(t.current, entry);
    EndEntry(old);
    return entry;
}

std::shared_ptr<TrackEntry> Skeleton::Queue(std::shared_ptr<TrackEntry> entry, float delay) {
    if (!entry) return nullptr;
    const int track = entry->track_;
    // On an idle track the entry starts at once and the delay is ignored.
    if (track >= TrackCount() || !tracks_[static_cast<std::size_t>(track)].current) return Place(std::move(entry));
    Track& t = TrackAt(track);
    const TrackEntry& previous = t.queue.empty() ? *t.current : *t.queue.back();
    // The delay is measured on the previous entry's clock. A positive one is used as given;
    // otherwise it counts back from that entry's duration: after 2 seconds, 0 gives 2, -0.5 gives
    // 1.5 and -3 gives 0.
    entry->delay_ = delay > 0 ? delay : std::max(0.f, previous.duration_ + delay);
    t.queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> Skeleton::SetAnimation(int track, std::string_view animation, bool loop) {
    return Place(MakeEntry(track, animation, loop));
}

std::shared_ptr<TrackEntry> Skeleton::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    return Queue(MakeEntry(track, animation, loop), delay);
}

std::shared_ptr<TrackEntry> Skeleton::SetEmptyAnimation(int track, float mixDuration) {
    return Place(MakeEmptyEntry(track, mixDuration));
}

std::shared_ptr<TrackEntry> Skeleton::AddEmptyAnimation(int track, float mixDuration, float delay) {
    return Queue(MakeEmptyEntry(track, mixDuration), delay);
}

std::shared_ptr<TrackEntry> Skeleton::GetCurrent(int track) const {
    if (track < 0 || track >= TrackCount()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current;
}

void Skeleton::ClearTrack(int track) {
    if (track < 0 || track >= TrackCount()) return;
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.queue.clear();
    // The track is emptied before End is called, for the same reason as in Place.
    EndEntry(std::exchange(t.current, nullptr));
}

void Skeleton::ClearTracks() {
    for (int i = 0; i < TrackCount(); ++i) ClearTrack(i);
}

std::optional<Vec2> Skeleton::BonePosition(std::string_view bone) const {
    const SkeletonBone* b = data_ ? data_->FindBone(bone) : nullptr;
    if (!b) return std::nullopt;
    // The position as written in the data, with parent bones not applied.
    return b->position;
}

std::optional<Vec2> Skeleton::BoneWorldPosition(std::string_view bone) const {
    auto local = BonePosition(bone);
    // Without a node there is nothing to transform by, so the local position is returned.
    if (!local || !node()) return local;
    return node()->rect().LocalToWorldPoint(*local);
}

void Skeleton::OnEnable() { AnimationStep::Add(this); }
void Skeleton::OnDisable() { AnimationStep::Remove(this); }

void Skeleton::Advance(float seconds) {
    // The count is read again each time round, so a higher track added by a handler is advanced in
    // this same step.
    for (int i = 0; i < TrackCount(); ++i) AdvanceTrack(i, seconds);
}

void Skeleton::AdvanceTrack(int index, float seconds) {
    // A shared copy keeps the entry alive if a handler replaces or clears it.
    auto entry = tracks_[static_cast<std::size_t>(index)].current;
    if (!entry) return;
    const float step = seconds * timeScale * entry->timeScale;
    // With no time passing, an entry that has yet to complete still goes on, so a zero-length one
    // can finish while paused. One that has completed stops here; otherwise a zero-length loop
    // would complete again on each paused frame.
    if (step <= 0 && entry->completions_ > 0) return;
    // Negative time scales hold the clock still rather than run it backwards.
    entry->trackTime_ += std::max(step, 0.f);

    // Completions: every end of a loop, or the one end of a single play (at once for length 0).
    int reached = 0;
    // With no length to divide by, a loop completes once per step and a single play once in all.
    if (entry->duration_ <= 0)
        reached = entry->loop ? entry->completions_ + 1 : 1;
    else if (entry->loop)
        reached = static_cast<int>(std::floor(entry->trackTime_ / entry->duration_));
    else
        reached = entry->trackTime_ >= entry->duration_ ? 1 : 0;
    // One long step can cover several loops: at length 0.5 and time 1.7 reached is 3, so an entry
    // with 1 completion reports 2 more.
    while (entry->completions_ < reached) {
        ++entry->completions_;
        if (entry->Complete) entry->Complete(*entry);
        if (Complete) Complete(*entry);
        // A handler may have replaced or cleared this entry; its remaining completions and the
        // queue check are then dropped.
        if (index >= TrackCount() || tracks_[static_cast<std::size_t>(index)].current != entry) return;
    }

    // Taken only after the handlers, which may have moved the tracks.
    Track& t = tracks_[static_cast<std::size_t>(index)];
    // Runs after the completions, so an entry whose follower waits for its full length completes
    // before it ends. One step promotes at most one queued entry.
    if (t.queue.empty() || entry->trackTime_ < t.queue.front()->delay_) return;
    auto next = t.queue.front();
    t.queue.erase(t.queue.begin());
    // Carries the overshoot: with a delay of 1.5 and a clock at 1.6, the next entry begins 0.1 in.
    // Its own completions are looked at on the next step.
    next->trackTime_ = entry->trackTime_ - next->delay_;
    t.current = next;
    // Called last, when the new entry is already current, so the handler sees the finished change.
    EndEntry(entry);
}

}  // namespace engine
