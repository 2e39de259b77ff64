#pragma once
// The headless renderer: draws nothing and measures text with fixed metrics (a CJK character
// as wide as the font size, any other character half as wide, lines 1.25 x the size), so
// layouts are the same on every machine.
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    void BeginFrame(int width, int height, Color clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override {}
    bool SaveScreenshot(const std::string& path) override;
    SizeF MeasureText(std::string_view text, int fontSize, bool richText, float wrapWidth) override;

    int Frames() const { return frames_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The number of commands drawn since BeginFrame.
    std::size_t CommandsThisFrame() const { return commands_; }

private:
    int frames_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::size_t commands_ = 0;
};

// The fixed metrics of NullRenderer, usable by tests of text layout.
class FixedTextMeasure final : public TextMeasure {
public:
    float Advance(std::string_view utf8, int size, bool bold) const override;
    float Ascent(int size) const override { return size; }
    float LineHeight(int size) const override { return size * 1.25f; }
};

}  // namespace engine
