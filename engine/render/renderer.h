#pragma once
// The renderer the UI draws through. A frame is BeginFrame (or BeginPartialFrame), any number of
// Draw calls (each list painted over the previous ones), then EndFrame, which shows it. The frame
// stays readable after EndFrame, so SaveScreenshot writes the last finished frame.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Where the picture of an atlas sprite lives: a PNG file and the sprite's pixels in it
// (the whole file when `source` is absent).
struct SpriteImage {
    std::string path;
    std::optional<RectF> source;
};

// Resolves an atlas sprite to its picture; false when the sprite has none (it then draws as
// a placeholder). References with a path are drawn from that file without asking.
using SpriteResolver = std::function<bool(const SpriteRef& sprite, SpriteImage& image)>;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame of width x height pixels cleared to `clear`; draw lists use these pixels.
    virtual void BeginFrame(int width, int height, Color clear) = 0;
    // Starts a frame that paints only `areas` (disjoint) of the last finished frame again: they are
    // cleared to `clear`, and every list drawn until EndFrame is drawn into each of them, cut to
    // it. False when no finished frame of this size was kept: the caller then draws a whole frame.
    virtual bool BeginPartialFrame(int width, int height, Color clear, const std::vector<RectF>& areas) {
        (void)width, (void)height, (void)clear, (void)areas;
        return false;
    }
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // Writes the last frame as a PNG; false (and a logged error) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // The size `text` takes at `fontSize`, wrapped at `wrapWidth` (no wrapping when <= 0):
    // the widest line and the height of all lines. Used for preferred sizes of texts.
    virtual SizeF MeasureText(std::string_view text, int fontSize, bool richText, float wrapWidth) = 0;

    void SetSpriteResolver(SpriteResolver resolver) { resolver_ = std::move(resolver); }

protected:
    SpriteResolver resolver_;
};

}  // namespace engine
