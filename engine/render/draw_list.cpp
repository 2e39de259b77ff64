/*
 * Records draw calls as commands in the order they are made and works out the geometry of turned
 * pictures. Clip pushes and pops are recorded as they come, without checking that they pair up.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// After a turn or a mirroring any corner can be the outermost, so all four are compared and the
// size does not come out negative.
RectF TransformedImageCommand::Bounds() const {
    const PointF br = BottomRight();
    const float left = std::min({topLeft.x, topRight.x, bottomLeft.x, br.x});
    const float top = std::min({topLeft.y, topRight.y, bottomLeft.y, br.y});
    const float right = std::max({topLeft.x, topRight.x, bottomLeft.x, br.x});
    const float bottom = std::max({topLeft.y, topRight.y, bottomLeft.y, br.y});
    return {left, top, right - left, bottom - top};
}

TransformedImageCommand RotatedImage(const ImageCommand& image, float degrees, PointF pivot) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    // y grows downwards, so this turn is clockwise on the screen.
    auto turn = [&](float x, float y) {
        // With the pivot at (0, 0) and 90 degrees, (10, 0) goes to (0, 10), which is straight down
        // on the screen.
        const float dx = x - pivot.x, dy = y - pivot.y;
        return PointF{pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs};
    };
    const RectF& d = image.dest;
    // Three corners are enough: a turned rectangle is still a parallelogram, so BottomRight gives
    // the fourth.
    return {image.sprite, turn(d.x, d.y), turn(d.Right(), d.y), turn(d.x, d.Bottom()), image.source,
            image.tint,   image.gray};
}

void DrawList::FillRect(const RectF& rect, Color color) { commands_.emplace_back(FillRectCommand{rect, color}); }

void DrawList::Image(ImageCommand image) { commands_.emplace_back(std::move(image)); }

void DrawList::TransformedImage(TransformedImageCommand image) { commands_.emplace_back(std::move(image)); }

void DrawList::Text(TextCommand text) { commands_.emplace_back(std::move(text)); }

void DrawList::PushClip(const RectF& rect) { commands_.emplace_back(PushClipCommand{rect}); }

void DrawList::PopClip() { commands_.emplace_back(PopClipCommand{}); }

}  // namespace engine
