#pragma once
// Draws draw lists with SDL_Renderer: an accelerated renderer in a window, or the software
// renderer on an RGBA surface for headless pictures (no display and no video driver needed).
// The software renderer draws a scaled or tinted picture or text from a copy made once at that
// size and tint, blends translucent fills itself, and copies opaque pictures without blending:
// SDL's own blitter is many times slower at scaling, tinting and blending on the way.
// Texts use SDL_ttf with the game's CJK font, pictures are PNG files loaded with SDL_image;
// rendered texts, their layouts and loaded pictures are cached, so an unchanged UI costs only
// texture copies. Entries unused for 600 frames are dropped; a picture that failed to load
// draws as its placeholder and is tried again after that time.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Window;

namespace engine::sdl {

struct SdlRendererOptions {
    std::string fontPath;  // empty: the default Chinese font (see FontSet)
};

class SdlRenderer final : public Renderer {
public:
    // The software renderer on a surface the size of each frame. Null (logged) on failure.
    static std::unique_ptr<SdlRenderer> CreateHeadless(const SdlRendererOptions& options = {});
    // A renderer for `window` (accelerated when the system has one): each frame is drawn to a
    // texture of the frame's size and scaled to the window. Destroy it before the window.
    // Null (logged) on failure.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, const SdlRendererOptions& options = {});
    ~SdlRenderer() override;

    void BeginFrame(int width, int height, Color clear) override;
    bool BeginPartialFrame(int width, int height, Color clear, const std::vector<RectF>& areas) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    SizeF MeasureText(std::string_view text, int fontSize, bool richText, float wrapWidth) override;

    // Whether texts can be drawn (a font with Chinese glyphs was found).
    bool HasFont() const;
    // Cached entries, for tests that check that an unchanged frame renders nothing new.
    std::size_t CachedTextTextures() const;
    std::size_t TextRenders() const;  // text textures rendered since creation
    // Scaled or tinted copies of pictures kept (the software renderer draws from them).
    std::size_t DerivedPictures() const;

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
