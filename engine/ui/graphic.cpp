/*
 * Turns images and texts into commands of a draw list. Paint takes place, scale and group alpha
 * from the PaintContext, multiplies the colour by the tint, fades it and converts canvas units (y
 * up) to window pixels (y down). Upright images go out as plain rectangles, turned ones by three
 * corners. Text is measured through one shared, replaceable measurer.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reset.h"
#include "engine/render/null_renderer.h"

namespace engine {
namespace {

Text::Measurer& MeasurerSlot() {
    static Text::Measurer measurer;
    Resets::Register(&measurer, [] { measurer = nullptr; });
    return measurer;
}

// Adding 127 rounds to the nearest step, and 255 leaves the other value as it was, so white
// changes nothing: (200 * 255 + 127) / 255 is 200.
std::uint8_t Mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

}  // namespace

Color MultiplyColor(Color a, Color b) { return {Mul(a.r, b.r), Mul(a.g, b.g), Mul(a.b, b.b), Mul(a.a, b.a)}; }

Color PaintContext::Fade(Color c) const {
    float a = std::clamp(alpha, 0.0f, 1.0f);
    return c.WithAlphaScaled(static_cast<std::uint8_t>(std::lround(a * 255)));
}

// The off-axis terms are compared with a and d rather than with a fixed limit, so a node scaled by
// 3 gets the same tolerance as an unscaled one. Mirroring and a half turn fail on the signs of a
// and d.
bool KeepsUpright(const Affine2& m) {
    constexpr float kTan = 0.00175f;
    return m.a > 0 && m.d > 0 && std::abs(m.b) <= kTan * m.a && std::abs(m.c) <= kTan * m.d;
}

TransformedImageCommand PaintContext::Corners(const Rect& own) const {
    // Own space is y up: a picture's top edge is the rect's upper one.
    TransformedImageCommand image;
    image.topLeft = ToPixel(world.Apply({own.x, own.y + own.height}));
    image.topRight = ToPixel(world.Apply({own.x + own.width, own.y + own.height}));
    image.bottomLeft = ToPixel(world.Apply({own.x, own.y}));
    return image;
}

Rect WorldBoundsOf(const Node& node) {
    auto corners = node.rect().GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (auto& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Graphic::WorldBounds() const { return node() ? WorldBoundsOf(*node()) : Rect{}; }

bool Graphic::ContainsPoint(Vec2 canvasPoint) const {
    if (!node()) return false;
    const RectTransform& rt = node()->rect();
    // Tested in the node's own space, so the empty corners of a turned rect's bounds do not count
    // as inside.
    return rt.rect().Contains(rt.WorldToLocalPoint(canvasPoint));
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (node() && !sprite.Empty()) node()->rect().SetSize(sprite.size);
}

void Image::Paint(PaintContext& ctx) const {
    // An upright node is cut in canvas space, where its bounds are its rect; a turned one in its
    // own space, and then drawn by its corners.
    const bool upright = ctx.Upright();
    Rect area = upright ? ctx.bounds : ctx.local;
    std::optional<RectF> source;
    if (type == Type::Filled) {
        if (fillAmount_ <= 0) return;
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        // The rect and the picture are cut by the same fraction, so the picture is clipped, not
        // squeezed. At 0.25 from the right, a rect 200 wide moves by 150 and keeps 50, while a
        // 100-pixel sprite is read from 75 for 25.
        const float full = horizontal ? area.width : area.height;
        const float kept = full * fillAmount_;
        // y grows upwards: origin 0 keeps the left (bottom) part.
        if (horizontal) {
            if (fillOrigin == 1) area.x += full - kept;
            area.width = kept;
        } else {
            if (fillOrigin == 1) area.y += full - kept;
            area.height = kept;
        }
        if (sprite.size.x > 0 && sprite.size.y > 0) {
            const Vec2 s = sprite.size;
            if (horizontal)
                source = RectF{fillOrigin == 1 ? s.x * (1 - fillAmount_) : 0, 0, s.x * fillAmount_, s.y};
            else  // picture pixels grow downwards
                source = RectF{0, fillOrigin == 1 ? 0 : s.y * (1 - fillAmount_), s.x, s.y * fillAmount_};
        }
    }
    Color c = MultiplyColor(color, transitionTint);
    if (!sprite.hasPicture) c = MultiplyColor(c, sprite.placeholder);
    c = ctx.Fade(c);
    if (c.a == 0) return;
    // FillRect takes no gray flag, so the shade is worked out here. The weights add up to 256,
    // which the shift divides out: white stays 255 and pure red gives 76.
    if (sprite.Empty() && gray) {
        auto l = static_cast<std::uint8_t>((c.r * 77 + c.g * 150 + c.b * 29) >> 8);
        c = {l, l, l, c.a};
    }
    if (!upright) {
        // Without a picture the turned box is filled with the colour.
        TransformedImageCommand image = ctx.Corners(area);
        if (!sprite.Empty()) {
            image.sprite = sprite.ref;
            image.source = source;
            image.gray = gray;
        }
        image.tint = c;
        ctx.list.TransformedImage(std::move(image));
        return;
    }
    const RectF dest = ctx.ToPixels(area);
    if (sprite.Empty()) {
        ctx.list.FillRect(dest, c);
        return;
    }
    ctx.list.Image({sprite.ref, dest, source, c, gray});
}

// A measurer that is not set tests false, and the fixed metrics of NullRenderer stand in. The
// width passed is 0 when the text does not wrap or has no node.
SizeF Text::PreferredSize() const {
    const float wrapWidth = wrap && node() ? node()->rect().size().x : 0;
    if (auto& m = MeasurerSlot()) return m(text, fontSize, richText, wrapWidth);
    NullRenderer fixed;
    return fixed.MeasureText(text, fontSize, richText, wrapWidth);
}

void Text::Paint(PaintContext& ctx) const {
    if (text.empty()) return;
    Color c = ctx.Fade(MultiplyColor(color, transitionTint));
    if (c.a == 0) return;
    TextCommand cmd;
    cmd.text = text;
    cmd.rect = ctx.ToPixels(ctx.bounds);
    // Font sizes are whole window pixels and at least 1: 24 at scale 1.5 is 36, while at scale
    // 0.01 it would round to 0.
    cmd.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * ctx.scale)));
    cmd.color = c;
    cmd.hAlign = hAlign;
    cmd.vAlign = vAlign;
    cmd.wrap = wrap;
    cmd.richText = richText;
    ctx.list.Text(std::move(cmd));
}

void Text::SetMeasurer(Measurer measurer) { MeasurerSlot() = std::move(measurer); }

}  // namespace engine
