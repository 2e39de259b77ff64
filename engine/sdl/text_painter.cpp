/*
 * Turns a text command into texture copies in two cached steps: the text is laid out into
 * positioned pieces of one style, then each piece's white glyph texture is found or rendered and
 * copied at the command's origin plus the piece's offset. Both caches are stamped with the frame
 * number given to Draw, so Evict must be passed the same counter. Measure runs the same layout
 * code but neither reads nor fills the caches.
 */
#include "engine/sdl/text_painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace engine::sdl {

// Laid out with the text's colour made opaque: a fading text keeps its layout, and its alpha is
// applied when drawn (rich-text alphas scale with it, see ParseRichText).
const TextLayout& TextPainter::Layout(const TextCommand& text, std::uint64_t frame) {
    const Color opaque{text.color.r, text.color.g, text.color.b, 255};
    std::string key = text.text;
    key += '\n';
    // The rectangle's x and y stay out of the key, so a text that only moves keeps its layout;
    // Draw adds them.
    key += std::to_string(text.fontSize) + ' ' + std::to_string(text.rect.w) + ' ' + std::to_string(text.rect.h) + ' ' +
           std::to_string(static_cast<int>(text.hAlign)) + std::to_string(static_cast<int>(text.vAlign)) +
           (text.wrap ? 'w' : '-') + (text.richText ? 'r' : '-') + ' ' + std::to_string(opaque.r) + ',' +
           std::to_string(opaque.g) + ',' + std::to_string(opaque.b);
    auto [it, inserted] = layouts_.try_emplace(std::move(key));
    it->second.lastUsed = frame;
    if (inserted) {
        auto runs = text.richText ? ParseRichText(text.text, opaque, text.fontSize)
                                  : PlainText(text.text, opaque, text.fontSize);
        TextBox box{text.rect.w, text.rect.h, text.hAlign, text.vAlign, text.wrap};
        it->second.layout = LayoutText(runs, box, fonts_);
    }
    return it->second.layout;
}

void TextPainter::Draw(SDL_Renderer* renderer, const TextCommand& text, std::uint64_t frame) {
    // Returning before Layout leaves an invisible text's layout unstamped, so it can expire.
    if (!fonts_.IsOpen() || text.text.empty() || text.color.a == 0) return;
    for (const TextPiece& piece : Layout(text, frame).pieces) {
        Color color = piece.color.WithAlphaScaled(text.color.a);
        if (piece.text.empty() || color.a == 0) continue;
        // Colour is left out because glyphs are rendered white. The separator after the size keeps
        // size 2 with "4 x" ("2 4 x") apart from size 24 with "x" ("24 x").
        std::string key = std::to_string(piece.size) + (piece.bold ? "b " : " ") + piece.text;
        const CachedTexture* glyphs = glyphs_.Find(key, frame);
        if (!glyphs) {
            TTF_Font* font = fonts_.Get(piece.size, piece.bold);
            SDL_Surface* surface =
                font ? TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
            // A null surface is stored too, so a failed piece is not rendered again each frame,
            // only after its entry expires.
            glyphs = glyphs_.Add(renderer, key, surface, frame);
            if (surface) SDL_FreeSurface(surface);
            ++renders_;
        }
        if (!glyphs->texture) continue;
        if (glyphs_.KeepsPixels() && color != Color::White()) {
            SDL_Rect whole{0, 0, glyphs->w, glyphs->h};
            if (const CachedTexture* tinted =
                    glyphs_.Derived(renderer, key, whole, glyphs->w, glyphs->h, color, frame)) {
                SDL_FRect dst{text.rect.x + piece.x, text.rect.y + piece.y, static_cast<float>(tinted->w),
                              static_cast<float>(tinted->h)};
                SDL_RenderCopyF(renderer, tinted->texture, nullptr, &dst);
                continue;
            }
        }
        // Pieces of other colours share this texture and modulation stays set on it, so both
        // values are set before each copy.
        SDL_SetTextureColorMod(glyphs->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(glyphs->texture, color.a);
        SDL_FRect dst{text.rect.x + piece.x, text.rect.y + piece.y, static_cast<float>(glyphs->w),
                      static_cast<float>(glyphs->h)};
        SDL_RenderCopyF(renderer, glyphs->texture, nullptr, &dst);
    }
}

SizeF TextPainter::Measure(std::string_view text, int fontSize, bool richText, float wrapWidth) const {
    auto runs = richText ? ParseRichText(text, Color::Black(), fontSize) : PlainText(text, Color::Black(), fontSize);
    TextBox box{wrapWidth, 0, HAlign::Left, VAlign::Top, wrapWidth > 0};
    return LayoutText(runs, box, fonts_).size;
}

void TextPainter::Evict(std::uint64_t now) {
    glyphs_.Evict(now);
    // With 600 frames kept, a layout last used at frame 100 survives Evict(700) and goes at 701.
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = it->second.lastUsed + keepFrames_ < now ? layouts_.erase(it) : std::next(it);
}

}  // namespace engine::sdl
