#pragma once
// A timeline track that eases a property of its bound node across each of its clips, for a
// movie's fades and slow zooms. A clip names its "property": "alpha" (the node's CanvasGroup,
// added when missing) or "scale" (the node's uniform local scale), and runs it from "from" to "to"
// (smoothly, in and out) over its duration. Between clips a property holds the value the last
// clip passed ended on; before its first clip it holds that clip's "from". So a jump of the
// playhead lands on the right value at once.
//
// In a timeline file: {"type": "TweenTrack", "binding": "Story1",
//   "clips": [{"start": 0, "duration": 0.5, "property": "alpha", "from": 0, "to": 1},
//             {"start": 0, "duration": 3, "property": "scale", "from": 1, "to": 1.06}]}
#include <memory>
#include <string>
#include <vector>

#include "engine/media/timeline.h"

namespace Framework {

class TweenTrack {
public:
    static constexpr const char* kTrackType = "TweenTrack";

    enum class Property { Alpha, Scale };
    struct Clip {
        Property property = Property::Alpha;
        double start = 0, duration = 0;
        float from = 0, to = 0;
    };

    // Makes the track type known to the timeline player.
    static void Register();
    // The value of a property at a playhead time, from a track's clips in start order; false
    // when no clip drives that property.
    static bool ValueAt(const std::vector<Clip>& clips, Property property, double time, float& value);
};

}  // namespace Framework
