#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>

namespace engine::sdl {

const CachedTexture* TextureCache::Find(const std::string& key, std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (it->second.texture) it->second.lastUsed = frame;
    return &it->second;
}

const CachedTexture* TextureCache::Add(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface,
                                       std::uint64_t frame) {
    CachedTexture entry;
    entry.lastUsed = frame;
    if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
        entry.w = surface->w;
        entry.h = surface->h;
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    auto [it, inserted] = entries_.insert_or_assign(key, entry);
    return &it->second;
}

void TextureCache::Evict(std::uint64_t now) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed + keepFrames_ < now) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

}  // namespace engine::sdl
