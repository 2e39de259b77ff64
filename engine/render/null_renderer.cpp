/*
 * Counts frames and commands instead of painting, and measures text by running the layout code
 * with fixed advances, so no font is needed.
 */
#include "engine/render/null_renderer.h"

#include "engine/core/log.h"
#include "engine/render/text_layout.h"
#include "engine/render/utf8.h"

namespace engine {

void NullRenderer::BeginFrame(int width, int height, Color) {
    ++frames_;
    width_ = width;
    height_ = height;
    commands_ = 0;
}

void NullRenderer::Draw(const DrawList& list) { commands_ += list.Commands().size(); }

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Error("screenshot " + path + " not written: the headless renderer draws no pictures");
    return false;
}

SizeF NullRenderer::MeasureText(std::string_view text, int fontSize, bool richText, float wrapWidth) {
    auto runs = richText ? ParseRichText(text, Color::Black(), fontSize) : PlainText(text, Color::Black(), fontSize);
    // A wrap width of zero or less switches wrapping off.
    TextBox box{wrapWidth, 0, HAlign::Left, VAlign::Top, wrapWidth > 0};
    return LayoutText(runs, box, FixedTextMeasure()).size;
}

float FixedTextMeasure::Advance(std::string_view utf8, int size, bool) const {
    float width = 0;
    // Next moves pos past the character it reads, which is what ends the loop. At size 20, one CJK
    // character and two Latin letters take 20 + 10 + 10 = 40.
    for (std::size_t pos = 0; pos < utf8.size();) width += utf8::IsCjk(utf8::Next(utf8, pos)) ? size : size * 0.5f;
    return width;
}

}  // namespace engine
