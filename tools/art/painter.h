#pragma once
// Paints one picture from its recipe layers (see content/atlases/README.md for the recipe
// format): shapes with gradients, outlines and soft shadows, emoji glyphs in colour and
// outlined texts, each in a box given in fractions of the picture.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/art/canvas.h"

struct _TTF_Font;

namespace art {

// Glyphs drawn by SDL_ttf: colour emoji and the Chinese font, rendered once per text and kept.
class GlyphSource {
public:
    GlyphSource(std::string emojiFont, std::string textFont);
    ~GlyphSource();
    GlyphSource(const GlyphSource&) = delete;
    GlyphSource& operator=(const GlyphSource&) = delete;

    struct Glyph {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;  // straight alpha, w * 4 bytes a row
    };
    // Null (with `error` set) when the font is missing or the text cannot be drawn.
    const Glyph* Emoji(const std::string& text);
    const Glyph* Text(const std::string& text, int pixelSize, const std::string& color, const std::string& outline,
                      int outlineWidth);
    const std::string& Error() const { return error_; }

private:
    _TTF_Font* Font(const std::string& path, int size, int outline);
    std::string emojiFont_, textFont_, error_;
    std::map<std::string, _TTF_Font*> fonts_;
    std::map<std::string, std::unique_ptr<Glyph>> glyphs_;
};

// Paints `layers` (a JSON array) over `canvas`; false with `error` for a malformed layer.
bool PaintLayers(Canvas& canvas, const nlohmann::json& layers, GlyphSource& glyphs, std::string& error);

}  // namespace art
