/*
 * Turns a timeline's clips into per-frame writes on the bound node. Register gives the player a
 * factory that parses each source clip, sorts the clips by start and moves them into a mixer. On
 * each frame the mixer asks ValueAt for alpha and for scale at the director's time and writes what
 * it gets. ValueAt keeps nothing between calls.
 */
#include "framework/media/tween_track.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/ease.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace Framework {
namespace {

class TweenMixer : public engine::TrackMixer {
public:
    explicit TweenMixer(std::vector<TweenTrack::Clip> clips) : clips_(std::move(clips)) {}

    void ProcessFrame(const engine::TrackFrame& frame) override {
        auto* node = dynamic_cast<engine::Node*>(frame.binding);
        if (!node) return;
        const double time = frame.director.time();
        float value = 0;
        // False means no clip drives alpha: a track with scale clips only neither adds a
        // CanvasGroup nor touches its alpha.
        if (TweenTrack::ValueAt(clips_, TweenTrack::Property::Alpha, time, value)) {
            auto* group = node->GetComponent<engine::CanvasGroup>();
            if (!group) group = node->AddComponent<engine::CanvasGroup>();
            group->alpha = std::clamp(value, 0.f, 1.f);
        }
        if (TweenTrack::ValueAt(clips_, TweenTrack::Property::Scale, time, value))
            node->rect().localScale = {value, value};
    }

private:
    std::vector<TweenTrack::Clip> clips_;
};

}  // namespace

bool TweenTrack::ValueAt(const std::vector<Clip>& clips, Property property, double time, float& value) {
    const Clip* first = nullptr;
    const Clip* last = nullptr;  // the last clip of the property begun by `time`
    for (const Clip& clip : clips) {
        if (clip.property != property) continue;
        if (!first) first = &clip;
        // Relies on start order: where clips overlap, the one that started later wins.
        if (clip.start <= time) last = &clip;
    }
    if (!first) return false;
    if (!last) {
        value = first->from;
        return true;
    }
    // Never negative, since last->start <= time. A start of 2 and a duration of 4 give 0.25 at
    // time 3; a zero duration counts as finished, which avoids dividing by zero.
    const double progress = last->duration > 0 ? (time - last->start) / last->duration : 1;
    if (progress >= 1) {
        value = last->to;
        return true;
    }
    const float eased = engine::Evaluate(engine::Ease::InOutSine, static_cast<float>(progress));
    value = last->from + (last->to - last->from) * eased;
    return true;
}

void TweenTrack::Register() {
    engine::TimelinePlayer::RegisterTrackType(
        kTrackType,
        [](engine::TimelinePlayer&, engine::TimelineTrack& track, int) -> std::unique_ptr<engine::TrackMixer> {
            std::vector<Clip> clips;
            for (const engine::TimelineClip& source : track.clips) {
                Clip clip;
                // A missing or unknown name falls back to alpha.
                clip.property = source.fields.value("property", "alpha") == "scale" ? Property::Scale : Property::Alpha;
                clip.start = source.start;
                clip.duration = source.duration;
                clip.from = source.fields.value("from", 0.f);
                clip.to = source.fields.value("to", 0.f);
                clips.push_back(clip);
            }
            // Stable, so of clips with equal starts the one listed last drives the property.
            std::stable_sort(clips.begin(), clips.end(),
                             [](const Clip& a, const Clip& b) { return a.start < b.start; });
            return std::make_unique<TweenMixer>(std::move(clips));
        });
}

}  // namespace Framework
