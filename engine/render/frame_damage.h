#pragma once
// Where two frames differ: the pixels a renderer that kept the earlier frame must paint again to
// show the later one. The commands of the two lists are matched in order (each compared together
// with the clip it is drawn under, so a moved clip changes everything drawn inside it); what is
// left unmatched on either side is painted again where it lies.
#include <functional>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// The pixels a text may cover: its layout can spill over its rect.
using TextExtent = std::function<RectF(const TextCommand& text)>;

// Disjoint rectangles of whole pixels inside `frame` (at most `maxAreas`, one pixel wider all
// round than the changes, for the rounding of scaled pictures' edges) holding every pixel that
// `before` and `after` may draw differently; none when they draw the same. Without `textExtent`
// a text covers its rect.
std::vector<RectF> FrameDamage(const DrawList& before, const DrawList& after, const RectF& frame,
                               const TextExtent& textExtent = {}, std::size_t maxAreas = 8);

// The rectangle holding both (an empty one adds nothing).
RectF UnionRect(const RectF& a, const RectF& b);

}  // namespace engine
