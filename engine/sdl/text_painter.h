#pragma once
// Draws text commands with SDL_ttf. Layouts are cached by text, size, box and colour, and each
// stretch of one style is rendered once in white and tinted when drawn, so unchanged or fading
// texts cost only texture copies.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/texture_cache.h"

struct SDL_Renderer;

namespace engine::sdl {

class TextPainter {
public:
    explicit TextPainter(std::uint64_t keepFrames) : keepFrames_(keepFrames), glyphs_(keepFrames) {}

    bool Open(const std::string& fontPath) { return fonts_.Open(fontPath); }
    bool HasFont() const { return fonts_.IsOpen(); }
    // Tinted texts drawn from copies made once per colour (see TextureCache::Derived).
    void KeepPixels(bool keep) { glyphs_.KeepPixels(keep); }

    void Draw(SDL_Renderer* renderer, const TextCommand& text, std::uint64_t frame);
    SizeF Measure(std::string_view text, int fontSize, bool richText, float wrapWidth) const;

    void Evict(std::uint64_t now);
    void EndFrame() { glyphs_.EndFrame(); }
    // Textures belong to one SDL renderer: drop them when it goes.
    void DropTextures() { glyphs_.Clear(); }

    std::size_t CachedTextures() const { return glyphs_.Size(); }
    std::size_t Renders() const { return renders_; }

private:
    struct CachedLayout {
        TextLayout layout;
        std::uint64_t lastUsed = 0;
    };
    const TextLayout& Layout(const TextCommand& text, std::uint64_t frame);

    std::uint64_t keepFrames_;
    FontSet fonts_;
    TextureCache glyphs_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::size_t renders_ = 0;
};

}  // namespace engine::sdl
