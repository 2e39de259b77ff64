/*
 * Compares two draw lists and returns the rectangles to repaint. Both lists are flattened to
 * drawing commands with the clip in force, then walked side by side; a command without a partner
 * in the other list adds its extent to the damage. The pieces are padded, cut to the frame and
 * merged until they are disjoint and few enough. Flattened entries point into the lists, so the
 * lists must outlive them and stay unchanged.
 */
#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

namespace engine {
namespace {

// How far ahead the matching looks for a command that moved in the list.
constexpr std::size_t kLookAhead = 24;

// A drawing command with the clip in force where it is drawn.
struct Drawn {
    const DrawCommand* command = nullptr;
    std::optional<RectF> clip;
    // Compares the commands by value, since the pointers lead into two different lists.
    bool operator==(const Drawn& o) const { return clip == o.clip && *command == *o.command; }
};

// Push and pop commands leave no entry of their own, so a clip with nothing drawn inside it causes
// no damage.
std::vector<Drawn> Flatten(const DrawList& list) {
    std::vector<Drawn> out;
    out.reserve(list.Commands().size());
    std::vector<RectF> clips;
    for (const DrawCommand& c : list.Commands()) {
        if (const auto* push = std::get_if<PushClipCommand>(&c)) {
            // Each stack entry is already cut to the outer ones, so the top alone is the full
            // clip.
            clips.push_back(clips.empty() ? push->rect : clips.back().Intersect(push->rect));
        } else if (std::holds_alternative<PopClipCommand>(c)) {
            // A pop without a push is ignored.
            if (!clips.empty()) clips.pop_back();
        } else {
            out.push_back({&c, clips.empty() ? std::nullopt : std::optional<RectF>(clips.back())});
        }
    }
    return out;
}

RectF Extent(const Drawn& d, const TextExtent& textExtent) {
    RectF r;
    if (const auto* fill = std::get_if<FillRectCommand>(d.command))
        r = fill->rect;
    else if (const auto* image = std::get_if<ImageCommand>(d.command))
        r = image->dest;
    else if (const auto* turned = std::get_if<TransformedImageCommand>(d.command))
        r = turned->Bounds();
    else if (const auto* text = std::get_if<TextCommand>(d.command))
        r = textExtent ? textExtent(*text) : text->rect;
    return d.clip ? r.Intersect(*d.clip) : r;
}

bool Overlap(const RectF& a, const RectF& b) {
    // The comparisons include equality, so rectangles that share only an edge, such as x 0 to 10
    // and x 10 to 20, are joined too.
    return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

float Area(const RectF& r) { return r.w * r.h; }

// Joins touching rectangles until none touch, then the pairs that cost least until few enough
// are left.
void Merge(std::vector<RectF>& areas, std::size_t maxAreas) {
    // A joined rectangle may touch ones already passed over, so the search starts again after each
    // join. Every round but the last removes one rectangle, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < areas.size() && !merged; ++j)
                if (Overlap(areas[i], areas[j])) {
                    areas[i] = UnionRect(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
        if (!merged && areas.size() > maxAreas) {
            std::size_t bi = 0, bj = 1;
            float best = -1;
            for (std::size_t i = 0; i < areas.size(); ++i)
                for (std::size_t j = i + 1; j < areas.size(); ++j) {
                    // The cost is the unchanged area that would be repainted as well: two 10 x 10
                    // squares with a gap of 10 between them cost 300 - 100 - 100 = 100.
                    const float cost = Area(UnionRect(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
                    if (best < 0 || cost < best) best = cost, bi = i, bj = j;
                }
            areas[bi] = UnionRect(areas[bi], areas[bj]);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
            merged = true;
        }
    }
}

}  // namespace

RectF UnionRect(const RectF& a, const RectF& b) {
    // An empty rectangle still has a position, which would otherwise stretch the union towards it.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const float l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.Right(), b.Right()) - l, std::max(a.Bottom(), b.Bottom()) - t};
}

std::vector<RectF> FrameDamage(const DrawList& before, const DrawList& after, const RectF& frame,
                               const TextExtent& textExtent, std::size_t maxAreas) {
    const std::vector<Drawn> a = Flatten(before), b = Flatten(after);
    std::vector<RectF> areas;
    auto damage = [&](const Drawn& d) {
        const RectF r = Extent(d, textExtent).Intersect(frame);
        if (r.Empty()) return;
        // Rounds outwards and adds one pixel: x from 10.4 to 20.2 becomes 9 to 22.
        const float left = std::floor(r.x) - 1, top = std::floor(r.y) - 1;
        areas.push_back(
            RectF{left, top, std::ceil(r.Right()) + 1 - left, std::ceil(r.Bottom()) + 1 - top}.Intersect(frame));
    };
    // Matched pairs keep their order in both lists, so a pixel that only matched commands cover
    // is drawn by the same commands in the same order in both frames.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++i, ++j;
            continue;
        }
        // If the lists are A B C and B C, b[j] is found one step ahead in the first list, so gone
        // is 1, A is damaged and B and C then match. Zero means not found within the look-ahead.
        std::size_t gone = 0, come = 0;  // how far the other list's command lies ahead
        for (std::size_t k = 1; k <= kLookAhead && !gone && i + k < a.size(); ++k)
            if (a[i + k] == b[j]) gone = k;
        for (std::size_t k = 1; k <= kLookAhead && !come && j + k < b.size(); ++k)
            if (b[j + k] == a[i]) come = k;
        // The nearer match wins because it leaves fewer commands unmatched; a tie counts as a
        // removal.
        if (gone && (!come || gone <= come)) {
            for (std::size_t k = 0; k < gone; ++k) damage(a[i + k]);
            i += gone;
        } else if (come) {
            for (std::size_t k = 0; k < come; ++k) damage(b[j + k]);
            j += come;
        } else {
            // Neither command turns up ahead, so both the old place and the new one are repainted.
            damage(a[i++]);
            damage(b[j++]);
        }
    }
    for (; i < a.size(); ++i) damage(a[i]);
    for (; j < b.size(); ++j) damage(b[j]);
    // Past a few dozen pieces the changes are everywhere: one rectangle holds them.
    if (areas.size() > 64) {
        RectF all;
        for (const RectF& r : areas) all = UnionRect(all, r);
        areas.assign(1, all);
    }
    // With a limit of 0, Merge would look for a second rectangle when only one is left.
    Merge(areas, std::max<std::size_t>(maxAreas, 1));
    return areas;
}

}  // namespace engine
