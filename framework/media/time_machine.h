#pragma once
// The opening movie's skip track: clips that, when the player presses skip while the playhead is
// inside them, jump to a time, jump to a marker clip or pause the movie. The track is bound to the
// opening's controller, which reports the skip presses and pauses the movie.
//
// In a timeline file: {"type": "TimeMachineTrack", "binding": "<the controller's node>",
//   "clips": [{"start": 0, "duration": 3, "action": 0, "markerLabel": "End"},
//             {"start": 3, "duration": 5, "action": 2, "markerToJumpTo": "End"}, ...]}
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/media/timeline.h"

namespace Framework {

// What the skip track needs of the opening's controller.
class IOpeningControl {
public:
    virtual ~IOpeningControl() = default;
    // The player pressed skip since the track last looked.
    virtual bool NeedSkip() const = 0;
    virtual void SetNeedSkip(bool needSkip) = 0;
    // Holds the movie (speed 0) until resumed.
    virtual void PauseTimeline(engine::TimelinePlayer* director) = 0;
};

class TimeMachineBehaviour {
public:
    enum class TimeMachineAction { Marker = 0, JumpToTime = 1, JumpToMarker = 2, Pause = 3 };

    TimeMachineAction action = TimeMachineAction::Marker;
    std::string markerLabel;
    std::string markerToJumpTo;
    float timeToJumpTo = 0;
    bool clipExecuted = false;
};

struct TimeMachineClip {
    TimeMachineBehaviour templateBehaviour;
    TimeMachineBehaviour::TimeMachineAction action = TimeMachineBehaviour::TimeMachineAction::Marker;
    std::string markerLabel;
    std::string markerToJumpTo;
    float timeToJumpTo = 0;

    static TimeMachineClip FromFields(const nlohmann::json& fields);
    // The clip's runtime state for one playing of the timeline.
    TimeMachineBehaviour CreatePlayable() const;
};

class TimeMachineMixerBehaviour : public engine::TrackMixer {
public:
    std::map<std::string, double> markerClips;  // marker label to its clip's start
    engine::TimelinePlayer* director = nullptr;
    std::vector<TimeMachineBehaviour> inputs;

    void ProcessFrame(const engine::TrackFrame& frame) override;
};

class TimeMachineTrack {
public:
    static constexpr const char* kTrackType = "TimeMachineTrack";

    // Makes the track type known to the timeline player (once at start-up, before the opening).
    static void Register();
    // The mixer of one track: the clips' runtime states, the marker times and display names.
    static std::unique_ptr<TimeMachineMixerBehaviour> CreateTrackMixer(engine::TimelinePlayer& director,
                                                                       engine::TimelineTrack& track, int inputCount);
};

}  // namespace Framework
