#pragma once
// The opening of the very first run: the built-in template "Prefab/TimeLine", a timeline that
// shows its segment objects one after another ("Story1" to "Story3": a drawn scene each with its
// caption, fading in from black and out again) with a skip button. The opening ends when its last
// segment, the object named "Story3", is disabled. The skip track of the timeline
// (TimeMachineTrack) reads the skip presses through this controller and moves the playhead or
// pauses the movie.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/media/time_machine.h"

namespace engine {
class Node;
class TimelinePlayer;
}  // namespace engine

namespace Framework {

// On every segment object of the opening.
class OpeningController : public engine::Component, public IOpeningControl {
public:
    static constexpr const char* kLastSegment = "Story3";

    engine::Handle<engine::Node> skipBtn;
    engine::Handle<engine::TimelinePlayer> activeDirector;

    bool NeedSkip() const override { return needSkip_; }
    void SetNeedSkip(bool skip) override { needSkip_ = skip; }
    void PauseTimeline(engine::TimelinePlayer* director) override;
    void ResumeTimeline();

    void Start() override;
    void OnDisable() override;

    // The template types of the opening: "OpeningController" (field "skipBtn", a node path) and
    // "TimelinePlayer" (field "asset", the timeline's asset path); the skip track and the fade
    // and zoom track.
    static void RegisterTypes();

private:
    bool needSkip_ = false;
};

}  // namespace Framework
