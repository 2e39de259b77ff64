#pragma once
// The arithmetic of horizontally paged lists (one page of cells at a time): how many pages a
// number of cells fills, and the page a released drag settles on.
namespace Framework {

inline int PageCount(int cells, int perPage) { return cells > 0 && perPage > 0 ? (cells + perPage - 1) / perPage : 0; }

// `nearest`: the page nearest the list's centre; `pageX`: where that page's left edge lies in the
// view (positive: right of the view's left edge); `velocity`: the release speed, positive when
// dragged towards earlier pages. A slow release snaps back; a flick moves one page.
inline int PageSnapTarget(int nearest, float pageX, float velocity) {
    if (velocity > -50 && velocity < 50) return nearest;
    if (velocity > 0) return pageX < 0 ? nearest : nearest - 1;
    return pageX > 0 ? nearest : nearest + 1;
}

}  // namespace Framework
