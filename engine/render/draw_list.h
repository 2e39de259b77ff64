#pragma once
// What the UI asks a renderer to draw in one frame: commands in paint order, later ones on top.
// Coordinates are frame pixels (see Renderer::BeginFrame), top-left origin.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/rect.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A picture to draw: a sprite of an atlas (atlas + sprite) or a PNG file (path).
// A reference with no picture behind it draws as a flat placeholder in the tint colour.
struct SpriteRef {
    std::string atlas;
    std::string sprite;
    std::string path;

    bool Empty() const { return atlas.empty() && sprite.empty() && path.empty(); }
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

struct FillRectCommand {
    RectF rect;
    Color color;
    friend bool operator==(const FillRectCommand&, const FillRectCommand&) = default;
};

struct ImageCommand {
    SpriteRef sprite;
    RectF dest;
    std::optional<RectF> source;  // pixels of the picture; the whole picture when absent
    Color tint = Color::White();
    bool gray = false;  // drawn in shades of gray (locked or disabled looks)
    friend bool operator==(const ImageCommand&, const ImageCommand&) = default;
};

// A picture turned, scaled or slanted: the top-left, top-right and bottom-left corners of the
// picture (or of its `source` part) land on these frame pixels, and the fourth corner makes the
// parallelogram whole. Tint and gray as for an upright picture; without a picture behind the
// reference the parallelogram is filled with the tint.
struct TransformedImageCommand {
    SpriteRef sprite;
    PointF topLeft;
    PointF topRight;
    PointF bottomLeft;
    std::optional<RectF> source;
    Color tint = Color::White();
    bool gray = false;

    PointF BottomRight() const {
        return {topRight.x + bottomLeft.x - topLeft.x, topRight.y + bottomLeft.y - topLeft.y};
    }
    // The upright rectangle holding the four corners.
    RectF Bounds() const;
    friend bool operator==(const TransformedImageCommand&, const TransformedImageCommand&) = default;
};

// An upright picture turned by `degrees` (clockwise on the screen) about `pivot`, in frame pixels.
TransformedImageCommand RotatedImage(const ImageCommand& image, float degrees, PointF pivot);

struct TextCommand {
    std::string text;  // UTF-8
    RectF rect;
    int fontSize = 24;  // pixels
    Color color = Color::Black();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    bool richText = false;  // <color=#..>, <size=N>, <b> tags (see rich_text.h)
    friend bool operator==(const TextCommand&, const TextCommand&) = default;
};

// Everything drawn until the matching pop is cut to `rect` (intersected with any outer clip).
struct PushClipCommand {
    RectF rect;
    friend bool operator==(const PushClipCommand&, const PushClipCommand&) = default;
};
struct PopClipCommand {
    friend bool operator==(const PopClipCommand&, const PopClipCommand&) = default;
};

using DrawCommand =
    std::variant<FillRectCommand, ImageCommand, TransformedImageCommand, TextCommand, PushClipCommand, PopClipCommand>;

class DrawList {
public:
    void FillRect(const RectF& rect, Color color);
    void Image(ImageCommand image);
    void TransformedImage(TransformedImageCommand image);
    void Text(TextCommand text);
    void PushClip(const RectF& rect);
    void PopClip();

    void Clear() { commands_.clear(); }
    bool Empty() const { return commands_.empty(); }
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    // The same commands in the same order: the two frames look the same.
    friend bool operator==(const DrawList&, const DrawList&) = default;

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
