#pragma once
// Lays styled text out in a box: line breaking and alignment, independent of any font library.
// Lines break at spaces, between any two CJK characters (never before closing punctuation such
// as "，" or "。") and at "\n"; a word wider than the box breaks between its characters.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/rich_text.h"

namespace engine {

// Font metrics in pixels, given by the renderer that will draw the text.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Advance(std::string_view utf8, int size, bool bold) const = 0;
    virtual float Ascent(int size) const = 0;      // line top to baseline
    virtual float LineHeight(int size) const = 0;  // line top to next line top
};

struct TextBox {
    float width = 0;
    float height = 0;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;  // without wrapping (or with no width) only "\n" starts a line
};

// One stretch of a line in one style; x and y are the top-left of its glyph box in the box.
struct TextPiece {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    float x = 0;
    float y = 0;
    float width = 0;
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    SizeF size;  // widest line (trailing spaces left out) and the height of all lines
    int lines = 0;
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextBox& box, const TextMeasure& measure);

}  // namespace engine
