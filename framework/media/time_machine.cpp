/*
 * Turns the clips of a timeline track into actions that run when the player asks to skip. Register
 * hands the timeline player a factory, which reads each clip's fields, builds its runtime state
 * and notes where the markers start. During playback ProcessFrame takes a skip request from the
 * bound controller and applies it to the clips that have weight in that frame. Marker times are
 * gathered before playing, so a jump can go forward as well as back.
 */
#include "framework/media/time_machine.h"

#include <sstream>

#include "engine/core/node.h"
#include "engine/json/json.h"
#include "framework/my_log.h"

namespace Framework {
using Action = TimeMachineBehaviour::TimeMachineAction;

TimeMachineClip TimeMachineClip::FromFields(const nlohmann::json& fields) {
    TimeMachineClip clip;
    const int action = fields.value("action", 0);
    // A number outside 0 to 3, such as 7, becomes a Marker, which does nothing in ProcessFrame. An
    // absent key takes its default, but a value of the wrong type, such as text for action, makes
    // the JSON library throw.
    clip.action = action >= 0 && action <= 3 ? static_cast<Action>(action) : Action::Marker;
    clip.markerLabel = fields.value("markerLabel", "");
    clip.markerToJumpTo = fields.value("markerToJumpTo", "");
    clip.timeToJumpTo = fields.value("timeToJumpTo", 0.f);
    return clip;
}

// Starts from the template state, so clipExecuted is false for each new mixer unless the template
// says otherwise.
TimeMachineBehaviour TimeMachineClip::CreatePlayable() const {
    TimeMachineBehaviour b = templateBehaviour;
    b.action = action;
    b.markerLabel = markerLabel;
    b.markerToJumpTo = markerToJumpTo;
    b.timeToJumpTo = timeToJumpTo;
    return b;
}

void TimeMachineTrack::Register() {
    engine::TimelinePlayer::RegisterTrackType(
        kTrackType, [](engine::TimelinePlayer& director, engine::TimelineTrack& track, int inputCount) {
            return CreateTrackMixer(director, track, inputCount);
        });
}

std::unique_ptr<TimeMachineMixerBehaviour> TimeMachineTrack::CreateTrackMixer(engine::TimelinePlayer& director,
                                                                              engine::TimelineTrack& track,
                                                                              int inputCount) {
    auto mixer = std::make_unique<TimeMachineMixerBehaviour>();
    mixer->director = &director;
    mixer->inputs.reserve(static_cast<std::size_t>(inputCount));
    for (auto& clip : track.clips) {
        const TimeMachineClip asset = TimeMachineClip::FromFields(clip.fields);
        // Keeps the order of track.clips, because ProcessFrame pairs inputs[i] with
        // frame.weights[i].
        mixer->inputs.push_back(asset.CreatePlayable());
        switch (asset.action) {
            case Action::Marker:
                mixer->markerClips.emplace(asset.markerLabel, clip.start);  // the first clip of a label wins
                clip.displayName = "● " + asset.markerLabel;
                break;
            case Action::JumpToTime: {
                std::ostringstream name;
                name << "⇥" << asset.timeToJumpTo << "s";
                clip.displayName = name.str();
                break;
            }
            case Action::JumpToMarker:
                clip.displayName = "↩︎  " + asset.markerToJumpTo;
                break;
            case Action::Pause:
                clip.displayName = "||";
                break;
        }
    }
    return mixer;
}

void TimeMachineMixerBehaviour::ProcessFrame(const engine::TrackFrame& frame) {
    // The binding may be the controller itself or a node that carries it as a component.
    IOpeningControl* control = dynamic_cast<IOpeningControl*>(frame.binding);
    if (!control)
        if (auto* bound = dynamic_cast<engine::Node*>(frame.binding)) control = bound->GetComponent<IOpeningControl>();
    if (!control) {
        MyLog::LogError("未找到OpeningController，检查Story上赋值");
        return;
    }
    if (!control->NeedSkip()) return;
    // The request is used up before the clips are checked, so a press outside all clips is dropped
    // and does not trigger a later one.
    control->SetNeedSkip(false);
    for (std::size_t i = 0; i < inputs.size() && i < frame.weights.size(); ++i) {
        TimeMachineBehaviour& input = inputs[i];
        if (frame.weights[i] <= 0 || input.clipExecuted) continue;
        switch (input.action) {
            case Action::JumpToTime:
                frame.director.SetTime(input.timeToJumpTo);
                break;
            case Action::JumpToMarker:
                // With a marker "End" starting at 40, a press at 5 s inside such a clip moves the
                // playhead to 40. An unknown label leaves the time alone, though the press is
                // spent.
                if (auto it = markerClips.find(input.markerToJumpTo); it != markerClips.end())
                    frame.director.SetTime(it->second);
                break;
            case Action::Pause:
                control->PauseTimeline(&frame.director);
                // Pause clips alone are marked as executed: one holds the movie once per mixer,
                // while a jump clip works again if the playhead returns to it.
                input.clipExecuted = true;
                break;
            case Action::Marker:
                break;
        }
    }
}

}  // namespace Framework
