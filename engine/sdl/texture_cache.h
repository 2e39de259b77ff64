#pragma once
// Textures by key, owned by the cache and dropped once unused for a while, so a UI that keeps
// showing the same pictures and texts creates no texture after its first frame.
//
// For the software renderer the cache can also keep each texture's pixels and make derived
// copies: a part of a texture already scaled to the size it is drawn at and multiplied by its
// tint. SDL's software blitter copies an unscaled, unmodulated picture about ten times faster than
// it scales or tints one on the way, so a picture drawn at the same size and tint frame after frame
// is scaled and tinted once.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/color.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

struct CachedTexture {
    SDL_Texture* texture = nullptr;  // null: making it failed
    int w = 0;
    int h = 0;
    std::uint64_t lastUsed = 0;
    bool opaque = false;            // every pixel fully opaque: drawn without blending
    SDL_Surface* pixels = nullptr;  // RGBA32, kept when the cache keeps pixels
};

class TextureCache {
public:
    // Entries unused for `keepFrames` frames go at the next Evict; derived copies sooner, so a
    // fade or a size tween leaves no long trail of them.
    explicit TextureCache(std::uint64_t keepFrames) : keepFrames_(keepFrames) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Whether entries added from now on keep their pixels (and so can have derived copies).
    void KeepPixels(bool keep) { keepPixels_ = keep; }
    bool KeepsPixels() const { return keepPixels_; }

    // The entry for `key`, or null when there is none. Finding a texture marks it used at
    // `frame`; a failed entry is not kept alive by use, so it expires and is tried again.
    const CachedTexture* Find(const std::string& key, std::uint64_t frame);
    // Makes the texture of `surface` (kept by the caller; null records a failure).
    const CachedTexture* Add(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface, std::uint64_t frame);
    // `part` of the entry `key` (which kept its pixels) scaled to w x h and multiplied by `tint`.
    // Kept once it is asked for in a second frame; before that it lasts until EndFrame. Null when
    // the entry kept no pixels or the size is out of bounds: the caller then draws the entry itself.
    const CachedTexture* Derived(SDL_Renderer* renderer, const std::string& key, const SDL_Rect& part, int w, int h,
                                 Color tint, std::uint64_t frame);
    // Drops the copies made for this frame alone (after the frame is drawn).
    void EndFrame();

    void Evict(std::uint64_t now);
    void Clear();
    std::size_t Size() const { return entries_.size(); }
    std::size_t DerivedSize() const { return derived_.size(); }

private:
    using Entries = std::unordered_map<std::string, CachedTexture>;
    static void Drop(CachedTexture& entry);
    static void EvictFrom(Entries& entries, std::uint64_t keep, std::uint64_t now);

    std::uint64_t keepFrames_;
    bool keepPixels_ = false;
    Entries entries_;
    Entries derived_;
    Entries transient_;
    std::unordered_map<std::string, std::uint64_t> seen_;  // derived copies asked for once, by frame
};

}  // namespace engine::sdl
