#pragma once
// The opening of the very first run, instantiated from the built-in resource "Prefab/TimeLine":
// a root that plays its segments one after another (each segment is a child object, active while
// it plays) and a skip button. The opening ends when its last segment, the object named "Story3",
// is disabled.
//
// The resource, JSON:
//   {"name": "TimeLine", "skipButton": "SkipBtn",
//    "segments": [{"name": "Story1", "duration": 3.0}, ..., {"name": "Story3", "duration": 3.0}]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

namespace Framework {

class OpeningDirector;

// On every segment object; the one on "Story3" ends the opening when its object is disabled.
class OpeningController : public engine::Component {
public:
    static constexpr const char* kLastSegment = "Story3";

    engine::Handle<engine::Node> skipBtn;
    engine::Handle<OpeningDirector> activeDirector;

    bool NeedSkip() const { return needSkip_; }
    void SetNeedSkip(bool skip) { needSkip_ = skip; }
    void PauseTimeline(OpeningDirector* director);
    void ResumeTimeline();

    // The skip button's click.
    void OnSkipClicked() { needSkip_ = true; }
    void OnDisable() override;

private:
    bool needSkip_ = false;
};

// Plays the segments in game time (speed 0 pauses, 1 plays); a pressed skip jumps to the start of
// the last segment, which then plays to its end.
class OpeningDirector : public engine::Component {
public:
    struct Segment {
        engine::Handle<engine::Node> node;
        float start = 0;
        float duration = 0;
    };
    float speed = 1;

    void Update() override;
    float time() const { return time_; }
    float Duration() const;
    std::vector<Segment>& segments() { return segments_; }

    // Builds the opening from its resource text under `parent`; null when the text is not an
    // opening.
    static engine::Node* Instantiate(std::string_view json, engine::Node* parent);

private:
    void Apply();
    std::vector<Segment> segments_;
    float time_ = 0;
    bool skipped_ = false;
};

}  // namespace Framework
