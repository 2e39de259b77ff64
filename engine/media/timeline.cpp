/*
 * Reads timeline assets from JSON and plays them on a node. Play copies the asset's tracks into a
 * graph, pairing each with its bound object and, for registered types, a mixer; every Advance then
 * moves the playhead and evaluates that graph. Playback works on the copy, so the shared asset is
 * never changed, and bindings are looked up only when the graph is built. A callback may stop the
 * player in the middle of an evaluation, so the graph is then kept until the evaluation loop has
 * ended.
 */
#include "engine/media/timeline.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset.h"
#include "engine/json/json.h"
#include "engine/media/media_data.h"

namespace engine {
namespace {

constexpr std::string_view kActivation = "Activation";

std::map<std::string, TrackFactory, std::less<>>& Factories() {
    static std::map<std::string, TrackFactory, std::less<>> factories;
    return factories;
}

// The first broken rule fails the whole asset, so a caller never gets one with some of its tracks
// missing.
std::shared_ptr<TimelineAsset> TimelineFromJson(const nlohmann::json& json, std::string_view source) {
    auto fail = [&](const std::string& why) {
        Log::Error("Timeline " + std::string(source) + ": " + why);
        return nullptr;
    };
    if (!json.is_object()) return fail("not an object");
    auto asset = std::make_shared<TimelineAsset>();
    // Without a "name" the file's stem serves: "Timeline/Opening.json" gives "Opening".
    asset->name = json.value("name", std::filesystem::path(std::string(source)).stem().string());
    double lastEnd = 0;
    auto tracks = json.find("tracks");
    if (tracks != json.end() && !tracks->is_array()) return fail("\"tracks\" is not a list");
    if (tracks != json.end()) {
        for (const auto& t : *tracks) {
            if (!t.is_object() || !t.contains("type") || !t["type"].is_string()) return fail("a track without a type");
            TimelineTrack track;
            track.type = t["type"].get<std::string>();
            track.name = t.value("name", track.type);
            track.binding = t.value("binding", "");
            track.postPlayback = t.value("postPlayback", "Inactive");
            for (const auto& c : t.value("clips", nlohmann::json::array())) {
                // The object test comes first because value() throws on anything else. A missing
                // number reads as null, which is_number refuses.
                if (!c.is_object() || !c.value("start", nlohmann::json()).is_number() ||
                    !c.value("duration", nlohmann::json()).is_number())
                    return fail("a clip of track \"" + track.name + "\" without start and duration");
                TimelineClip clip;
                clip.start = c["start"].get<double>();
                clip.duration = c["duration"].get<double>();
                if (clip.start < 0 || clip.duration < 0)
                    return fail("a clip of track \"" + track.name + "\" before 0 or of negative length");
                clip.displayName = c.value("displayName", "");
                for (auto& [key, value] : c.items())
                    if (key != "start" && key != "duration" && key != "displayName") clip.fields[key] = value;
                lastEnd = std::max(lastEnd, clip.end());
                track.clips.push_back(std::move(clip));
            }
            asset->tracks.push_back(std::move(track));
        }
    }
    // A given duration wins even over a later clip end. Without one, clips from 0 to 8 and from 8
    // to 12 give 12.
    if (auto d = json.find("duration"); d != json.end()) {
        if (!d->is_number() || d->get<double>() < 0) return fail("\"duration\" is not a length in seconds");
        asset->duration = d->get<double>();
    } else {
        asset->duration = lastEnd;
    }
    return asset;
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::Parse(std::string_view text, std::string_view source) {
    auto json = engine::json::ParsePlain(text);
    if (json.is_discarded()) {
        Log::Error("Timeline " + std::string(source) + ": not JSON");
        return nullptr;
    }
    return TimelineFromJson(json, source);
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(std::string_view assetPath) {
    return media::LoadCached<TimelineAsset>(assetPath, [](std::string_view path) -> std::shared_ptr<TimelineAsset> {
        auto json = media::LoadJson(path);
        return json ? TimelineFromJson(*json, path) : nullptr;
    });
}

void TimelinePlayer::RegisterTrackType(std::string type, TrackFactory factory) {
    auto& factories = Factories();
    // The map is empty at the first registration and again after a reset has cleared it, so the
    // reset action is registered anew for each round of registrations.
    if (factories.empty()) Resets::Register(&factories, [] { Factories().clear(); });
    factories[std::move(type)] = std::move(factory);
}

// Binding overrides, the speed and the stopped callback are not copied; the copy starts with its
// own defaults for them.
TimelinePlayer::TimelinePlayer(const TimelinePlayer& o)
    : Cloneable<TimelinePlayer>(o), playOnEnable(o.playOnEnable), wrapMode(o.wrapMode), asset_(o.asset_) {}

TimelinePlayer::~TimelinePlayer() { AnimationStep::Remove(this); }

void TimelinePlayer::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    // Stops silently: no stopped callback and no post-playback states. The old graph must go, as
    // it was built from the previous asset.
    StopPlayback(false);
    asset_ = std::move(asset);
}

bool TimelinePlayer::LoadAsset(std::string_view assetPath) {
    auto asset = TimelineAsset::Load(assetPath);
    if (!asset) return false;
    SetAsset(std::move(asset));
    return true;
}

void TimelinePlayer::SetBinding(std::string_view track, Object* object) {
    for (auto& o : overrides_)
        if (o.track == track) {
            o.object = object;
            return;
        }
    overrides_.push_back({std::string(track), object});
}

Object* TimelinePlayer::BindingOf(const TimelineTrack& track) const {
    // An override decides even when its object is null or gone: the track is then bound to
    // nothing, and the path in the asset is not tried. Overrides match by track name, so tracks of
    // the same name share one.
    for (auto& o : overrides_)
        if (o.track == track.name) return o.object.Get();
    if (track.binding.empty() || !node()) return nullptr;
    Node* bound = node()->Find(track.binding);
    if (!bound) Log::Warning("Timeline track \"" + track.name + "\" is bound to a missing node: " + track.binding);
    return bound;
}

void TimelinePlayer::Build() {
    graph_.clear();
    if (!asset_) return;
    auto& factories = Factories();
    for (const TimelineTrack& source : asset_->tracks) {
        GraphTrack g{source, nullptr, nullptr, std::vector<float>(source.clips.size(), 0.f)};
        if (source.type != kActivation) {
            auto it = factories.find(source.type);
            if (it == factories.end()) {
                Log::Warning("Timeline " + asset_->name + ": no player for track type \"" + source.type + "\"");
                continue;
            }
            // The factory may edit g.track, but must not keep a reference to it: g is moved into
            // graph_ below, and growth of the vector can move it again. The binding is resolved
            // afterwards, from the edited track.
            g.mixer = it->second(*this, g.track, static_cast<int>(source.clips.size()));
        }
        g.binding = BindingOf(g.track);
        graph_.push_back(std::move(g));
    }
}

// Starts from the current playhead, so a SetTime made while stopped chooses the starting point.
// Does nothing when already playing or without an asset.
void TimelinePlayer::Play() {
    if (state_ == PlayState::Paused) {
        Resume();
        return;
    }
    if (state_ == PlayState::Playing || !asset_) return;
    Build();
    state_ = PlayState::Playing;
    Evaluate();
}

void TimelinePlayer::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void TimelinePlayer::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void TimelinePlayer::Stop() { StopPlayback(true); }

void TimelinePlayer::StopPlayback(bool notify) {
    // SetTime may have moved the playhead while stopped, so it is reset here too.
    if (state_ == PlayState::Stopped) {
        time_ = 0;
        return;
    }
    // The state changes before any node is touched, so code that runs in response already sees a
    // stopped player, and a nested stop returns early above.
    state_ = PlayState::Stopped;
    time_ = 0;
    if (notify) {
        for (auto& g : graph_) {
            if (g.track.type != kActivation || g.track.postPlayback == "LeaveAsIs") continue;
            if (auto* n = dynamic_cast<Node*>(g.binding.Get())) n->SetActive(g.track.postPlayback == "Active");
        }
    }
    // Evaluate still holds a reference into graph_, and the mixer that called may be running;
    // clearing now would destroy both. Evaluate clears the graph when its loop ends.
    if (evaluating_)
        dropGraph_ = true;
    else
        graph_.clear();
    if (notify && stopped) stopped(*this);
}

// Without an asset the duration is 0, so the playhead stays at 0.
void TimelinePlayer::SetTime(double time) { time_ = std::clamp(time, 0.0, duration()); }

std::vector<const TimelineTrack*> TimelinePlayer::GraphTracks() const {
    std::vector<const TimelineTrack*> out;
    // These pointers lead into graph_ and are valid only until it is cleared or rebuilt.
    for (auto& g : graph_) out.push_back(&g.track);
    return out;
}

void TimelinePlayer::Evaluate() {
    evaluating_ = true;
    // The conditions are tested again for each track, because a mixer or a node's activation can
    // stop this player.
    for (std::size_t i = 0; i < graph_.size() && state_ != PlayState::Stopped && !dropGraph_; ++i) {
        GraphTrack& g = graph_[i];
        bool inside = false;
        for (std::size_t c = 0; c < g.track.clips.size(); ++c) {
            const TimelineClip& clip = g.track.clips[c];
            // The end is exclusive: a clip from 8 to 12 weighs 1 at 8 and 0 at 12, so of two clips
            // that meet at 8 only the later one is active there.
            g.weights[c] = time_ >= clip.start && time_ < clip.end() ? 1.f : 0.f;
            inside = inside || g.weights[c] > 0;
        }
        if (g.mixer) {
            // Mixers run even when every weight is 0, which lets them react to a clip being left.
            g.mixer->ProcessFrame({*this, g.binding.Get(), g.track, g.weights});
        } else if (auto* n = dynamic_cast<Node*>(g.binding.Get()); n && n->ActiveSelf() != inside) {
            n->SetActive(inside);
        }
    }
    evaluating_ = false;
    if (dropGraph_) {
        dropGraph_ = false;
        if (state_ == PlayState::Stopped) graph_.clear();
    }
}

void TimelinePlayer::Advance(float seconds) {
    if (state_ != PlayState::Playing) return;
    time_ += seconds * speed_;
    const double end = duration();
    bool finished = false;
    if (time_ >= end) {
        switch (wrapMode) {
            case WrapMode::None:
                // Clamping lets the last evaluation happen exactly at the end, before the stop
                // below.
                time_ = end;
                finished = true;
                break;
            case WrapMode::Hold:
                time_ = end;
                // The state stays Playing, so the final frame is evaluated again on each step.
                break;
            case WrapMode::Loop:
                // The overshoot is carried over: with length 12, a time of 12.5 becomes 0.5. The
                // test avoids fmod by zero.
                time_ = end > 0 ? std::fmod(time_, end) : 0;
                break;
        }
    }
    Evaluate();
    // Evaluate may have stopped or paused the player already; then it is not stopped here.
    if (finished && state_ == PlayState::Playing) Stop();
}

void TimelinePlayer::OnEnable() {
    AnimationStep::Add(this);
    if (playOnEnable && asset_ && state_ == PlayState::Stopped) Play();
}

void TimelinePlayer::OnDisable() {
    AnimationStep::Remove(this);
    StopPlayback(false);  // the objects it drove are going away with it
}

}  // namespace engine
