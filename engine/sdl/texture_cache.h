#pragma once
// Textures by key, owned by the cache and dropped once unused for a while, so a UI that keeps
// showing the same pictures and texts creates no texture after its first frame.
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

struct CachedTexture {
    SDL_Texture* texture = nullptr;  // null: making it failed
    int w = 0;
    int h = 0;
    std::uint64_t lastUsed = 0;
};

class TextureCache {
public:
    // Entries unused for `keepFrames` frames go at the next Evict.
    explicit TextureCache(std::uint64_t keepFrames) : keepFrames_(keepFrames) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for `key`, or null when there is none. Finding a texture marks it used at
    // `frame`; a failed entry is not kept alive by use, so it expires and is tried again.
    const CachedTexture* Find(const std::string& key, std::uint64_t frame);
    // Makes the texture of `surface` (kept by the caller; null records a failure).
    const CachedTexture* Add(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface, std::uint64_t frame);

    void Evict(std::uint64_t now);
    void Clear();
    std::size_t Size() const { return entries_.size(); }

private:
    std::uint64_t keepFrames_;
    std::unordered_map<std::string, CachedTexture> entries_;
};

}  // namespace engine::sdl
