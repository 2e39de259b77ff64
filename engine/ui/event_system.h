#pragma once
// Touch input of the UI. The host feeds it the platform's pointer events (window pixels); it
// hit-tests the canvases (see canvas_render.h) and sends the handlers of the touched node, or of
// its nearest ancestor that has one:
//   down: enter (the node and its ancestors), pointer down; a press off the focused input field
//         ends its edit;
//   move: enter / exit as the pointer crosses nodes; beyond the drag threshold, begin drag on the
//         nearest drag handler, then drag on every move; a drag taken by another node than the
//         pressed one ends the press (pointer up, no click);
//   up:   pointer up on the pressed node, click when the pointer is released over the same node,
//         end drag, then exit (a lifted touch hovers nothing).
#include <optional>

#include "engine/core/math.h"
#include "engine/render/platform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class EventSystem {
public:
    static constexpr float kDragThresholdPixels = 10;

    // Handles one platform event; events of other kinds are ignored.
    static void Process(const PlatformEvent& event);

    // Convenience for tests and scripted input: a press and release at one window pixel.
    static void Tap(float x, float y, int pointer = 0);

    // Where the primary pointer (id 0) went down during the current frame, in window pixels
    // (y down); nothing when it did not (the touch effect watches every press with it).
    static std::optional<Vec2> PrimaryPressThisFrame();

    // Presses within `radius` window pixels of the last press that begin within `seconds` of
    // real time from now are dropped (their moves and releases then touch nothing): the second
    // tap of a quick double tap on something that has just gone stays off whatever was under
    // it, while a tap elsewhere goes through.
    static void HoldPressesNearLastPress(float seconds, float radius);

    // While false, pointer events are dropped.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    static void Reset();
};

}  // namespace engine
