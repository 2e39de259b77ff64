#pragma once
// The roster's page arithmetic: pages of four cards, and the page a released drag settles on.

namespace Game {

inline constexpr int kRosterPageSize = 4;

inline int RosterPageCount(int supervisors) { return supervisors > 0 ? (supervisors + kRosterPageSize - 1) / kRosterPageSize : 0; }

// `nearest`: the page nearest the list's centre; `pageX`: where that page's left edge lies in the
// view (positive: right of the view's left edge); `velocity`: the release speed, positive when
// dragged towards earlier pages. A slow release snaps back; a flick moves one page.
inline int RosterSnapTarget(int nearest, float pageX, float velocity) {
    if (velocity > -50 && velocity < 50) return nearest;
    if (velocity > 0) return pageX < 0 ? nearest : nearest - 1;
    return pageX > 0 ? nearest : nearest + 1;
}

}  // namespace Game
