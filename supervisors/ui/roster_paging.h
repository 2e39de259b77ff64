#pragma once
// The roster's pages: four cards each, snapped as every paged list snaps.
#include "framework/ui/page_snap.h"

namespace Game {

inline constexpr int kRosterPageSize = 4;

inline int RosterPageCount(int supervisors) { return Framework::PageCount(supervisors, kRosterPageSize); }

inline int RosterSnapTarget(int nearest, float pageX, float velocity) {
    return Framework::PageSnapTarget(nearest, pageX, velocity);
}

}  // namespace Game
