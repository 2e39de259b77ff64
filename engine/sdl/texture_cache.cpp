#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>

#include <string>

namespace engine::sdl {

namespace {

// Derived copies unused for this many frames go (a fade makes one per step).
constexpr std::uint64_t kDerivedKeepFrames = 90;
// A derived copy is never larger than this many pixels (a picture zoomed far past the screen is
// drawn by scaling on the way, as before).
constexpr long kMaxDerivedPixels = 4096L * 4096L;

bool AllOpaque(const SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        const auto* p = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + 3;
        for (int x = 0; x < s.w; ++x, p += 4)
            if (*p != 255) return false;
    }
    return true;
}

// SDL's own colour and alpha modulation, c * m / 255 per channel, on RGBA32 pixels.
void Tint(SDL_Surface& s, Color tint) {
    if (tint == Color::White()) return;
    const std::uint8_t m[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int y = 0; y < s.h; ++y) {
        auto* p = static_cast<std::uint8_t*>(s.pixels) + y * s.pitch;
        for (int x = 0; x < s.w * 4; ++x) p[x] = static_cast<std::uint8_t>(p[x] * m[x & 3] / 255);
    }
}

CachedTexture MakeEntry(SDL_Renderer* renderer, SDL_Surface* surface, std::uint64_t frame, bool keepPixels) {
    CachedTexture entry;
    entry.lastUsed = frame;
    if (!surface) return entry;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer, rgba);
    entry.w = rgba->w;
    entry.h = rgba->h;
    SDL_LockSurface(rgba);
    entry.opaque = AllOpaque(*rgba);
    SDL_UnlockSurface(rgba);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (keepPixels && entry.texture) {
        if (rgba == surface) ++rgba->refcount;
        entry.pixels = rgba;
        SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);  // derived copies take its pixels as they are
    } else if (rgba != surface) {
        SDL_FreeSurface(rgba);
    }
    return entry;
}

}  // namespace

const CachedTexture* TextureCache::Find(const std::string& key, std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (it->second.texture) it->second.lastUsed = frame;
    return &it->second;
}

const CachedTexture* TextureCache::Add(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface,
                                       std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it != entries_.end()) Drop(it->second);
    auto [at, inserted] = entries_.insert_or_assign(key, MakeEntry(renderer, surface, frame, keepPixels_));
    return &at->second;
}

const CachedTexture* TextureCache::Derived(SDL_Renderer* renderer, const std::string& key, const SDL_Rect& part, int w,
                                           int h, Color tint, std::uint64_t frame) {
    if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxDerivedPixels) return nullptr;
    auto base = entries_.find(key);
    if (base == entries_.end() || !base->second.pixels) return nullptr;
    base->second.lastUsed = frame;
    std::string derivedKey = key;
    derivedKey += '\n';
    for (int v : {part.x, part.y, part.w, part.h, w, h, int(tint.r), int(tint.g), int(tint.b), int(tint.a)})
        derivedKey += std::to_string(v) + ',';
    if (auto it = derived_.find(derivedKey); it != derived_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    // A size or tint asked for in one frame only (a tween's step) gets a copy for that frame
    // alone; asked for again in a later frame, its copy is kept. Either way the picture is drawn
    // the same way, so a part of a frame painted again matches the whole frame.
    auto [seen, first] = seen_.try_emplace(derivedKey, frame);
    const bool keep = !first && seen->second != frame;
    if (keep) {
        seen_.erase(seen);
    } else {
        seen->second = frame;
        if (auto it = transient_.find(derivedKey); it != transient_.end())
            return it->second.texture ? &it->second : nullptr;
    }
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool made = copy != nullptr;
    if (made) {
        SDL_Rect from = part, to{0, 0, w, h};
        made = (w == part.w && h == part.h ? SDL_BlitSurface(base->second.pixels, &from, copy, &to)
                                           : SDL_BlitScaled(base->second.pixels, &from, copy, &to)) == 0;
    }
    if (made) {
        SDL_LockSurface(copy);
        Tint(*copy, tint);
        SDL_UnlockSurface(copy);
    }
    CachedTexture entry = MakeEntry(renderer, made ? copy : nullptr, frame, false);
    if (copy) SDL_FreeSurface(copy);
    Entries& into = keep ? derived_ : transient_;
    if (auto old = into.find(derivedKey); old != into.end()) Drop(old->second);
    auto [at, inserted] = into.insert_or_assign(std::move(derivedKey), entry);
    return at->second.texture ? &at->second : nullptr;
}

void TextureCache::EndFrame() {
    for (auto& [key, entry] : transient_) Drop(entry);
    transient_.clear();
}

void TextureCache::Drop(CachedTexture& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
    entry.texture = nullptr;
    entry.pixels = nullptr;
}

void TextureCache::EvictFrom(Entries& entries, std::uint64_t keep, std::uint64_t now) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.lastUsed + keep < now) {
            Drop(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Evict(std::uint64_t now) {
    EvictFrom(entries_, keepFrames_, now);
    EvictFrom(derived_, kDerivedKeepFrames, now);
    std::erase_if(seen_, [now](const auto& entry) { return entry.second + kDerivedKeepFrames < now; });
}

void TextureCache::Clear() {
    for (Entries* entries : {&entries_, &derived_, &transient_}) {
        for (auto& [key, entry] : *entries) Drop(entry);
        entries->clear();
    }
    seen_.clear();
}

}  // namespace engine::sdl
