#pragma once
// What the canvas draws: Graphic is the base of every drawn UI element (a colour, whether it takes
// touches, and a per-graphic touch filter); Image and Text are the two kinds.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

// Multiplies two colours channel by channel.
Color MultiplyColor(Color a, Color b);

// Whether a transform keeps a picture upright and unmirrored (a turn under a tenth of a degree
// counts as none).
bool KeepsUpright(const Affine2& m);

// Everything a graphic needs to paint itself into a draw list.
struct PaintContext {
    DrawList& list;
    float scale = 1;         // window pixels per canvas unit
    float screenHeight = 0;  // window pixels
    float alpha = 1;         // the product of the canvas groups above
    Rect bounds;             // the graphic's rect in canvas space (axis-aligned)
    Affine2 world;           // the node's own space to canvas space (its turns and its parents')
    Rect local;              // the node's rect in its own space

    // The node lands as an upright box: `bounds` is its rect. Otherwise it is turned, slanted or
    // mirrored by itself or a parent, and its pictures go through `world`.
    bool Upright() const { return KeepsUpright(world); }
    // A rectangle of the node's own space as a picture's corners on the window, through `world`.
    TransformedImageCommand Corners(const Rect& own) const;

    // Canvas-space rectangle (y up) to window pixels (y down).
    RectF ToPixels(const Rect& world) const {
        return {world.x * scale, screenHeight - (world.y + world.height) * scale, world.width * scale,
                world.height * scale};
    }
    // A canvas point (y up) to window pixels (y down).
    PointF ToPixel(Vec2 p) const { return {p.x * scale, screenHeight - p.y * scale}; }
    Color Fade(Color c) const;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // The colour a selectable lays over the graphic for its pressed and disabled looks.
    Color transitionTint = Color::White();
    // Per-graphic touch filter: asked whether a touch at a canvas point (inside the rect) is
    // taken. Without one every point of the rect is.
    std::function<bool(Vec2 canvasPoint)> raycastFilter;

    virtual void Paint(PaintContext& ctx) const = 0;
    virtual bool IsRaycastLocationValid(Vec2 canvasPoint) const { return !raycastFilter || raycastFilter(canvasPoint); }
    // Whether a canvas point lies inside the rect (rotation and scale respected).
    bool ContainsPoint(Vec2 canvasPoint) const;
    // The axis-aligned bounds of the rect in canvas space.
    Rect WorldBounds() const;
};

// The bounds of a node's rect in canvas space.
Rect WorldBoundsOf(const Node& node);

class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: from the left (bottom), 1: from the right (top)
    bool gray = false;   // drawn in shades of gray

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    void Paint(PaintContext& ctx) const override;

private:
    float fillAmount_ = 1;
};

class Text : public Cloneable<Text, Graphic> {
public:
    using Measurer = std::function<SizeF(std::string_view text, int fontSize, bool richText, float wrapWidth)>;

    Text() {
        color = Color::Black();
        raycastTarget = false;
    }

    std::string text;  // UTF-8
    int fontSize = 24;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool richText = true;
    bool wrap = true;

    // The size the text takes at its font size, wrapped at the rect's width when it wraps.
    SizeF PreferredSize() const;
    float PreferredWidth() const { return PreferredSize().w; }
    float PreferredHeight() const { return PreferredSize().h; }

    void Paint(PaintContext& ctx) const override;

    // How texts are measured: the renderer's fonts once a host has attached one, fixed metrics
    // otherwise.
    static void SetMeasurer(Measurer measurer);
};

}  // namespace engine
