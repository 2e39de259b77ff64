#include "engine/sdl/sdl_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdl/text_painter.h"
#include "engine/sdl/texture_cache.h"

namespace engine::sdl {

namespace {

// Cached entries unused for this many frames are dropped (checked every kEvictEvery frames).
constexpr std::uint64_t kKeepFrames = 600;
constexpr std::uint64_t kEvictEvery = 120;

std::uint8_t Luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
}

Color Gray(Color c) {
    std::uint8_t l = Luminance(c.r, c.g, c.b);
    return {l, l, l, c.a};
}

// A parallelogram's corners (top-left, top-right, bottom-left, bottom-right) as two triangles.
constexpr int kFirstTriangle[3] = {0, 1, 2};
constexpr int kSecondTriangle[3] = {1, 3, 2};

SDL_Rect PixelRect(const RectF& r) {
    int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    int right = static_cast<int>(std::lround(r.Right())), bottom = static_cast<int>(std::lround(r.Bottom()));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// A PNG as RGBA pixels, in shades of gray when asked; null when it cannot be read.
SDL_Surface* LoadPicture(const std::string& path, bool gray) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (rgba && gray) {
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            auto* p = static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x, p += 4) p[0] = p[1] = p[2] = Luminance(p[0], p[1], p[2]);
        }
        SDL_UnlockSurface(rgba);
    }
    return rgba;
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless: the frame itself
    SDL_Texture* frame = nullptr;    // in a window: the frame, scaled to the window at EndFrame
    int width = 0;
    int height = 0;
    std::uint64_t frameCount = 0;
    TextureCache pictures{kKeepFrames};  // by path, "\n gray" appended for gray
    TextPainter texts{kKeepFrames};
    std::unordered_set<std::string> warned;  // pictures whose failure was logged
    std::vector<RectF> clips;
    std::optional<RectF> frameClip;  // a partial frame: the part being painted again
    std::vector<RectF> areas;        // a partial frame: every part painted again
    bool clippedOut = false;
    bool kept = false;  // a finished frame of width x height is kept

    ~Impl() {
        DropTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // Textures belong to one SDL renderer.
    void DropTextures() {
        pictures.Clear();
        texts.DropTextures();
        if (frame) SDL_DestroyTexture(frame);
        frame = nullptr;
    }

    // Headless: a surface (and a software renderer on it) the size of the frame.
    bool EnsureSurface(int w, int h) {
        if (surface && surface->w == w && surface->h == h) return true;
        DropTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            Log::Error(std::string("software renderer failed: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    // In a window: a target texture the size of the frame.
    bool EnsureFrameTexture(int w, int h) {
        if (frame && width == w && height == h) return true;
        if (frame) SDL_DestroyTexture(frame);
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!frame) {
            Log::Error(std::string("frame texture failed: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    void ApplyClip() {
        if (clips.empty() && !frameClip) {
            clippedOut = false;
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        SDL_Rect r = PixelRect(clips.empty() ? *frameClip : clips.back());
        clippedOut = r.w == 0 || r.h == 0;
        if (!clippedOut) SDL_RenderSetClipRect(renderer, &r);
    }

    void PushClip(const RectF& rect) {
        const RectF outer = !clips.empty() ? clips.back() : frameClip.value_or(rect);
        clips.push_back(outer.Intersect(rect));
        ApplyClip();
    }

    void PopClip() {
        if (clips.empty()) return;  // an unmatched pop changes nothing
        clips.pop_back();
        ApplyClip();
    }

    void Fill(const RectF& rect, Color c) {
        if (c.a == 0) return;
        if (c.a < 255 && surface && BlendOnSurface(rect, c)) return;
        // An opaque fill replaces what is under it: no blending needed.
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRectF(renderer, &r);
    }

    // Headless, a translucent fill (a window's dimming layer is the whole screen) is blended here
    // with SDL's own arithmetic, several times faster than its general blending of one pixel at a
    // time; the commands queued before it are drawn first.
    bool BlendOnSurface(const RectF& rect, Color c) {
        // The software renderer's own rounding of a float rect: each value cut to an integer.
        SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
                   static_cast<int>(rect.h)};
        SDL_Rect bounds{0, 0, surface->w, surface->h}, clip{};
        if (SDL_RenderIsClipEnabled(renderer)) {
            SDL_RenderGetClipRect(renderer, &clip);
            if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
        }
        SDL_Rect area{};
        if (!SDL_IntersectRect(&r, &bounds, &area)) return true;
        SDL_RenderFlush(renderer);
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        // Per channel: colour * a / 255 + pixel * (255 - a) / 255, each cut to an integer, with
        // (v + 1 + (v >> 8)) >> 8 for v / 255 (exact up to 255 * 255); eight pixels at a time in
        // a loop of fixed length the compiler turns into vector instructions.
        const unsigned a = c.a;
        const std::uint16_t keep = static_cast<std::uint16_t>(255 - a);
        const std::uint8_t add[4] = {static_cast<std::uint8_t>(c.r * a / 255), static_cast<std::uint8_t>(c.g * a / 255),
                                     static_cast<std::uint8_t>(c.b * a / 255), c.a};
        std::uint8_t pattern[32];
        for (int k = 0; k < 32; ++k) pattern[k] = add[k & 3];
        auto blend = [keep](std::uint8_t& byte, std::uint8_t plus) {
            const std::uint16_t v = static_cast<std::uint16_t>(byte * keep);
            byte = static_cast<std::uint8_t>(plus + ((v + 1 + (v >> 8)) >> 8));
        };
        for (int y = area.y; y < area.y + area.h; ++y) {
            auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + area.x * 4;
            int x = 0;
            for (; x + 8 <= area.w; x += 8, row += 32)
                for (int k = 0; k < 32; ++k) blend(row[k], pattern[k]);
            for (; x < area.w; ++x, row += 4)
                for (int k = 0; k < 4; ++k) blend(row[k], add[k]);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return true;
    }

    const CachedTexture* Picture(const std::string& path, bool gray, std::string& key) {
        key = gray ? path + "\n gray" : path;
        if (const CachedTexture* cached = pictures.Find(key, frameCount)) return cached;
        SDL_Surface* pixels = LoadPicture(path, gray);
        if (!pixels && warned.insert(path).second)
            Log::Warning("picture " + path + " could not be loaded (" + IMG_GetError() + "); drawing a placeholder");
        const CachedTexture* made = pictures.Add(renderer, key, pixels, frameCount);
        if (pixels) SDL_FreeSurface(pixels);
        return made;
    }

    // The texture of a reference and the pixels of it that `source` (the sprite's own part) names:
    // null when it has no picture (it then draws as its placeholder); an empty part draws nothing.
    const CachedTexture* Resolve(const SpriteRef& ref, const std::optional<RectF>& source, bool gray,
                                 const SpriteResolver& resolver, RectF& part, std::string& key) {
        SpriteImage picture;
        bool found = false;
        if (!ref.path.empty()) {
            picture.path = ref.path;
            found = true;
        } else if (!ref.Empty() && resolver) {
            found = resolver(ref, picture) && !picture.path.empty();
        }
        const CachedTexture* texture = found ? Picture(picture.path, gray, key) : nullptr;
        if (!texture || !texture->texture) return nullptr;
        // The sprite's pixels in the file, then the command's part of the sprite.
        RectF whole{0, 0, static_cast<float>(texture->w), static_cast<float>(texture->h)};
        RectF sprite = picture.source ? picture.source->Intersect(whole) : whole;
        part = sprite;
        if (source) part = RectF{sprite.x + source->x, sprite.y + source->y, source->w, source->h}.Intersect(sprite);
        return texture;
    }

    void DrawImage(const ImageCommand& image, const SpriteResolver& resolver) {
        RectF part;
        std::string key;
        const CachedTexture* texture = Resolve(image.sprite, image.source, image.gray, resolver, part, key);
        if (!texture) {
            Fill(image.dest, image.gray ? Gray(image.tint) : image.tint);
            return;
        }
        if (part.Empty()) return;
        SDL_Rect src = PixelRect(part);
        // Scaled or tinted, the picture is drawn from its copy made at that size and tint (the
        // software renderer's own rounding of the size: each value cut to an integer).
        const int w = static_cast<int>(image.dest.w), h = static_cast<int>(image.dest.h);
        if ((w != src.w || h != src.h || image.tint != Color::White()) && pictures.KeepsPixels()) {
            if (w <= 0 || h <= 0) return;
            if (const CachedTexture* copy = pictures.Derived(renderer, key, src, w, h, image.tint, frameCount)) {
                SDL_FRect dst{image.dest.x, image.dest.y, static_cast<float>(w), static_cast<float>(h)};
                SDL_RenderCopyF(renderer, copy->texture, nullptr, &dst);
                return;
            }
        }
        SDL_FRect dst{image.dest.x, image.dest.y, image.dest.w, image.dest.h};
        SDL_SetTextureBlendMode(texture->texture,
                                texture->opaque && image.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture->texture, image.tint.r, image.tint.g, image.tint.b);
        SDL_SetTextureAlphaMod(texture->texture, image.tint.a);
        SDL_RenderCopyF(renderer, texture->texture, &src, &dst);
    }

    // A turned (and maybe mirrored) rectangle is a rotated copy; a slanted one two triangles with
    // the texture's part spread across them; a missing picture fills them with the tint. Each
    // triangle is drawn on its own: SDL's software renderer takes a pair that lies square to the
    // screen for an upright rectangle and copies the picture unturned into it.
    void DrawTransformedImage(const TransformedImageCommand& image, const SpriteResolver& resolver) {
        RectF part;
        std::string key;
        const CachedTexture* texture = Resolve(image.sprite, image.source, image.gray, resolver, part, key);
        if (texture && part.Empty()) return;
        const Color c = !texture && image.gray ? Gray(image.tint) : image.tint;
        if (c.a == 0) return;
        const PointF br = image.BottomRight();
        const float ex = image.topRight.x - image.topLeft.x, ey = image.topRight.y - image.topLeft.y;
        const float fx = image.bottomLeft.x - image.topLeft.x, fy = image.bottomLeft.y - image.topLeft.y;
        const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
        if (w <= 0 || h <= 0) return;
        // A turned picture leaves the corners of its box to what lies under it: always blended.
        if (texture) SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_BLEND);
        // Square corners: the software renderer's rotation samples the picture more exactly.
        if (texture && std::abs(ex * fx + ey * fy) <= 1e-3f * w * h) {
            SDL_SetTextureColorMod(texture->texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture->texture, c.a);
            const SDL_Rect src = PixelRect(part);
            const float cx = (image.topLeft.x + br.x) / 2, cy = (image.topLeft.y + br.y) / 2;
            const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
            const double degrees = std::atan2(ey, ex) * 180.0 / 3.14159265358979;
            const bool mirrored = ex * fy - ey * fx < 0;
            SDL_RenderCopyExF(renderer, texture->texture, &src, &dst, degrees, nullptr,
                              mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            return;
        }
        const PointF corners[4] = {image.topLeft, image.topRight, image.bottomLeft, br};
        const float u0 = texture ? part.x / static_cast<float>(texture->w) : 0;
        const float v0 = texture ? part.y / static_cast<float>(texture->h) : 0;
        const float u1 = texture ? part.Right() / static_cast<float>(texture->w) : 1;
        const float v1 = texture ? part.Bottom() / static_cast<float>(texture->h) : 1;
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        // The tint rides on the vertices; the texture's own modulation is left neutral.
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, {c.r, c.g, c.b, c.a}, uv[i]};
        if (texture) {
            SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture->texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
        SDL_Texture* t = texture ? texture->texture : nullptr;
        for (const int* triangle : {kFirstTriangle, kSecondTriangle})
            SDL_RenderGeometry(renderer, t, vertices, 4, triangle, 3);
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateHeadless(const SdlRendererOptions& options) {
    auto impl = std::make_unique<Impl>();
    if (!impl->EnsureSurface(720, 1280)) return nullptr;
    // The software renderer draws scaled and tinted pictures and texts from copies it makes once.
    impl->pictures.KeepPixels(true);
    impl->texts.KeepPixels(true);
    impl->texts.Open(options.fontPath);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, const SdlRendererOptions& options) {
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    impl->texts.Open(options.fontPath);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

void SdlRenderer::BeginFrame(int width, int height, Color clear) {
    Impl& m = *impl_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    ++m.frameCount;
    if (m.window) {
        if (m.EnsureFrameTexture(width, height)) SDL_SetRenderTarget(m.renderer, m.frame);
    } else if (!m.EnsureSurface(width, height)) {
        return;
    }
    m.width = width;
    m.height = height;
    m.kept = false;
    m.frameClip.reset();
    m.areas.clear();
    m.clips.clear();
    m.ApplyClip();
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m.renderer);
}

bool SdlRenderer::BeginPartialFrame(int width, int height, Color clear, const std::vector<RectF>& areas) {
    Impl& m = *impl_;
    if (!m.renderer || !m.kept || m.width != width || m.height != height || (m.window && !m.frame)) return false;
    ++m.frameCount;
    if (m.window) SDL_SetRenderTarget(m.renderer, m.frame);
    m.clips.clear();
    m.areas = areas;
    // Each part's clip holds its fill (a clear would take the whole target).
    for (const RectF& area : m.areas) {
        m.frameClip = area;
        m.ApplyClip();
        if (m.clippedOut) continue;
        SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m.renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_FRect r{area.x, area.y, area.w, area.h};
        SDL_RenderFillRectF(m.renderer, &r);
    }
    return true;
}

void SdlRenderer::Draw(const DrawList& list) {
    Impl& m = *impl_;
    if (!m.renderer) return;
    // A whole frame draws the list once; a partial one once into each part.
    const std::size_t passes = m.areas.empty() ? 1 : m.areas.size();
    for (std::size_t pass = 0; pass < passes; ++pass) {
        if (!m.areas.empty()) m.frameClip = m.areas[pass];
        m.clips.clear();
        m.ApplyClip();
        if (m.clippedOut && !m.areas.empty()) continue;
        for (const DrawCommand& command : list.Commands()) {
            if (const auto* push = std::get_if<PushClipCommand>(&command)) {
                m.PushClip(push->rect);
            } else if (std::holds_alternative<PopClipCommand>(command)) {
                m.PopClip();
            } else if (m.clippedOut) {
                continue;
            } else if (const auto* fill = std::get_if<FillRectCommand>(&command)) {
                m.Fill(fill->rect, fill->color);
            } else if (const auto* image = std::get_if<ImageCommand>(&command)) {
                m.DrawImage(*image, resolver_);
            } else if (const auto* turned = std::get_if<TransformedImageCommand>(&command)) {
                m.DrawTransformedImage(*turned, resolver_);
            } else if (const auto* text = std::get_if<TextCommand>(&command)) {
                m.texts.Draw(m.renderer, *text, m.frameCount);
            }
        }
    }
    // A list never leaves its clips on the lists drawn after it.
    m.clips.clear();
    m.ApplyClip();
}

void SdlRenderer::EndFrame() {
    Impl& m = *impl_;
    if (!m.renderer) return;
    m.frameClip.reset();
    m.areas.clear();
    m.ApplyClip();
    m.kept = m.width > 0 && (!m.window || m.frame);
    if (m.window) {
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_RenderSetClipRect(m.renderer, nullptr);
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        if (m.frame) SDL_RenderCopy(m.renderer, m.frame, nullptr, nullptr);
    }
    SDL_RenderPresent(m.renderer);
    m.pictures.EndFrame();
    m.texts.EndFrame();
    if (m.frameCount % kEvictEvery == 0) {
        m.pictures.Evict(m.frameCount);
        m.texts.Evict(m.frameCount);
    }
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    if (!m.renderer || m.width == 0 || (m.window && !m.frame)) {
        Log::Error("screenshot " + path + " not written: no frame has been drawn");
        return false;
    }
    SDL_Texture* target = SDL_GetRenderTarget(m.renderer);
    if (m.window) SDL_SetRenderTarget(m.renderer, m.frame);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_RGBA32);
    bool read =
        shot && SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (m.window) SDL_SetRenderTarget(m.renderer, target);

    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool saved = read && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved) Log::Error("screenshot " + path + " not written: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

SizeF SdlRenderer::MeasureText(std::string_view text, int fontSize, bool richText, float wrapWidth) {
    return impl_->texts.Measure(text, fontSize, richText, wrapWidth);
}

bool SdlRenderer::HasFont() const { return impl_->texts.HasFont(); }

std::size_t SdlRenderer::CachedTextTextures() const { return impl_->texts.CachedTextures(); }

std::size_t SdlRenderer::TextRenders() const { return impl_->texts.Renders(); }

std::size_t SdlRenderer::DerivedPictures() const { return impl_->pictures.DerivedSize(); }

}  // namespace engine::sdl
