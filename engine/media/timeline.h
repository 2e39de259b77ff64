#pragma once
// The timeline player: a timeline asset holds tracks of clips (each with a start and a duration);
// a TimelinePlayer on a node plays one, moving its playhead (the director time) by the game-time
// delta times its speed and evaluating every track each frame it plays.
//
// Track types:
//  - "Activation": the bound node is active while the playhead is inside one of the track's
//    clips, and inactive outside them; when playback stops it is left by "postPlayback"
//    ("Inactive", the default, "Active" or "LeaveAsIs"). Deactivating a node disables its
//    components, which is how a segment object tells the game that its part has ended.
//  - any other type the game registers with RegisterTrackType: its factory (run when playback
//    builds the graph) makes the track's mixer, which gets every evaluated frame with the weight
//    of each clip (1 while the playhead is inside it, else 0).
//
// Data file (an asset, e.g. "Assets/GameAssets/Timeline/Opening.json"):
//   {"name": "Opening", "duration": 12,
//    "tracks": [{"name": "Story3", "type": "Activation", "binding": "Story3",
//                "clips": [{"start": 8, "duration": 4}]},
//               {"name": "Skip", "type": "TimeMachineTrack", "binding": "Controller",
//                "clips": [{"start": 0, "duration": 8, "action": 1, "timeToJumpTo": 8}]}]}
// A clip's other members are its fields, for the track type to read. "binding" is a node path
// under the player's node; SetBinding overrides it. "duration" defaults to the last clip's end.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/media/animation_step.h"

namespace engine {

struct TimelineClip {
    std::string displayName;
    double start = 0;
    double duration = 0;
    nlohmann::json fields = nlohmann::json::object();
    double end() const { return start + duration; }
};

struct TimelineTrack {
    std::string name;
    std::string type;
    std::string binding;
    std::string postPlayback = "Inactive";
    std::vector<TimelineClip> clips;
};

struct TimelineAsset {
    std::string name;
    double duration = 0;
    std::vector<TimelineTrack> tracks;

    static std::shared_ptr<const TimelineAsset> Load(std::string_view assetPath);
    static std::shared_ptr<TimelineAsset> Parse(std::string_view text, std::string_view source);
};

class TimelinePlayer;

struct TrackFrame {
    TimelinePlayer& director;
    Object* binding;  // nullptr when the track is bound to nothing (or its object is gone)
    const TimelineTrack& track;
    const std::vector<float>& weights;  // one per clip, in the track's order
};

class TrackMixer {
public:
    virtual ~TrackMixer() = default;
    virtual void ProcessFrame(const TrackFrame& frame) = 0;
};

// Builds a track's mixer; it may rename the graph's copy of the clips (display names).
using TrackFactory =
    std::function<std::unique_ptr<TrackMixer>(TimelinePlayer& director, TimelineTrack& track, int inputCount)>;

enum class PlayState { Stopped, Playing, Paused };
enum class WrapMode { None, Hold, Loop };

class TimelinePlayer : public Cloneable<TimelinePlayer>, public Animated {
public:
    TimelinePlayer() = default;
    TimelinePlayer(const TimelinePlayer& o);  // the settings and asset; stopped
    ~TimelinePlayer() override;

    // Registers a custom track type for every player (until the engine reset).
    static void RegisterTrackType(std::string type, TrackFactory factory);

    const std::shared_ptr<const TimelineAsset>& asset() const { return asset_; }
    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    bool LoadAsset(std::string_view assetPath);

    bool playOnEnable = true;
    WrapMode wrapMode = WrapMode::None;
    // When playback stops: the end reached (wrap None) or Stop().
    std::function<void(TimelinePlayer&)> stopped;

    // From the director time (resumes when paused); builds the graph and evaluates at once.
    void Play();
    // Holds the playhead; nothing is evaluated until Resume.
    void Pause();
    void Resume();
    // Back to time 0; activation tracks take their post-playback state.
    void Stop();
    PlayState state() const { return state_; }

    double time() const { return time_; }
    // Moves the playhead; evaluated from the next frame.
    void SetTime(double time);
    // The speed of the whole graph: at 0 the playhead holds but every frame still evaluates.
    double speed() const { return speed_; }
    void SetSpeed(double speed) { speed_ = speed; }
    double duration() const { return asset_ ? asset_->duration : 0; }

    void SetBinding(std::string_view track, Object* object);
    // The playing graph's copy of the tracks (empty while stopped).
    std::vector<const TimelineTrack*> GraphTracks() const;

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

private:
    struct GraphTrack {
        TimelineTrack track;
        std::unique_ptr<TrackMixer> mixer;
        Handle<Object> binding;
        std::vector<float> weights;
    };
    struct Override {
        std::string track;
        Handle<Object> object;
        bool set = true;
    };
    void Build();
    void Evaluate();
    void StopPlayback(bool notify);
    Object* BindingOf(const TimelineTrack& track) const;

    std::shared_ptr<const TimelineAsset> asset_;
    std::vector<Override> overrides_;
    std::vector<GraphTrack> graph_;
    PlayState state_ = PlayState::Stopped;
    double time_ = 0;
    double speed_ = 1;
    bool evaluating_ = false;
    bool dropGraph_ = false;
};

}  // namespace engine
