/*
 * Turns a JSON list of layers into paint on a Canvas. PaintLayers walks the list in order and
 * sends each layer to PaintGlyphs when it has an emoji or a text, otherwise to PaintShape. Shapes
 * become a signed distance function, from which shadow, fill and outline all take their coverage.
 * Glyphs are drawn once by SDL_ttf through GlyphSource, which caches fonts and finished pictures,
 * and are then scaled into place with Blit. Failures travel back as false with a message in error,
 * and malformed JSON values arrive there as exceptions.
 */
#include "tools/art/painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace art {
namespace {

using nlohmann::json;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distance (pixels, negative inside) of a rounded box centred at (cx, cy).
float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // A radius beyond half the shorter side would bend the box out of shape, so it is cut to that.
    // For hw and hh 10 and r 4 the centre gives qx = qy = -6, so the distance is -6 - 4 = -10.
    r = std::min({r, hw, hh});
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    // t is the nearest place along the segment, held between its ends. When both ends coincide, t
    // is 0 and the result is the distance to that point.
    const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.f, 1.f) : 0.f;
    return Length(px - ax - t * dx, py - ay - t * dy);
}

struct Point {
    float x, y;
};

// The size of the distance comes from the nearest edge and its sign from counting the edges
// crossed to the right of the point: an odd count is inside. j starts at the last point, which
// closes the outline. pts must not be empty; PaintShape sees to that.
float Polygon(float x, float y, const std::vector<Point>& pts) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        d = std::min(d, Segment(x, y, pts[j].x, pts[j].y, pts[i].x, pts[i].y));
        // The first test skips level edges, so the division below it has no zero divisor.
        if ((pts[i].y > y) != (pts[j].y > y) &&
            x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// A small hash for repeatable speckles and scattering.
float Hash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 374761393u + b * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends possible.
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

// The box is given in fractions of the picture: [0.25, 0.5, 0.5, 0.25] on 200 x 100 gives x 50, y
// 50, w 100, h 25. Without a list of four the layer covers the whole picture.
Box LayerBox(const json& layer, const Canvas& c) {
    Box b{0, 0, float(c.Width()), float(c.Height())};
    if (auto it = layer.find("box"); it != layer.end() && it->is_array() && it->size() == 4)
        b = {(*it)[0].get<float>() * c.Width(), (*it)[1].get<float>() * c.Height(), (*it)[2].get<float>() * c.Width(),
             (*it)[3].get<float>() * c.Height()};
    return b;
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A fill: one colour, or a top-to-bottom (or left-to-right with "gradient": "x") gradient.
std::function<Rgba(float, float)> Fill(const json& layer, const Box& box) {
    const json& f = layer.at("fill");
    Rgba top = ParseColor(f.is_array() ? f.at(0).get<std::string>() : f.get<std::string>());
    Rgba bottom = f.is_array() && f.size() > 1 ? ParseColor(f.at(1).get<std::string>()) : top;
    const bool across = layer.value("gradient", "y") == "x";
    const float noise = layer.value("noise", 0.f);
    const float alpha = layer.value("alpha", 1.f);
    // Captures by value, because the function is used after Fill has returned.
    return [=](float x, float y) {
        float t = across ? (x - box.x) / std::max(box.w, 1.f) : (y - box.y) / std::max(box.h, 1.f);
        Rgba c = Mix(top, bottom, std::clamp(t, 0.f, 1.f));
        if (noise > 0) {
            // Dividing by 3 gives speckles of 3 x 3 pixels. With noise 0.2 the shift lies between
            // -0.1 and 0.1 and is the same for r, g and b, so it changes the brightness.
            const float n = (Hash(std::uint32_t(x / 3), std::uint32_t(y / 3)) - 0.5f) * noise;
            c.r = std::clamp(c.r + n, 0.f, 1.f), c.g = std::clamp(c.g + n, 0.f, 1.f),
            c.b = std::clamp(c.b + n, 0.f, 1.f);
        }
        c.a *= alpha;
        return c;
    };
}

// Builds the distance function sd first, then paints shadow, fill and outline in that order, so
// that each lies over the one before. A layer may leave out any of the three.
bool PaintShape(Canvas& canvas, const json& layer, std::string& error) {
    const std::string shape = layer.value("shape", "rect");
    const Box box = LayerBox(layer, canvas);
    const float cx = box.x + box.w / 2, cy = box.y + box.h / 2, hw = box.w / 2, hh = box.h / 2;
    std::function<float(float, float)> sd;
    if (shape == "rect" || shape == "round" || shape == "circle") {
        // "circle" rounds by half the shorter side, so in a box that is not square it becomes a
        // capsule.
        float r = shape == "rect"     ? 0.f
                  : shape == "circle" ? std::min(hw, hh)
                                      : layer.value("radius", 0.2f) * std::min(box.w, box.h);
        sd = [=](float x, float y) { return RoundBox(x, y, cx, cy, hw, hh, r); };
    } else if (shape == "ellipse") {
        const float m = std::min(hw, hh);
        // An approximate distance, scaled by the shorter half: the zero line is the true ellipse,
        // but in a long box the edge is softer at the far ends.
        sd = [=](float x, float y) { return (Length((x - cx) / hw, (y - cy) / hh) - 1.f) * m; };
    } else if (shape == "polygon" || shape == "line") {
        std::vector<Point> pts;
        for (const auto& p : layer.value("points", json::array()))
            pts.push_back({box.x + p.at(0).get<float>() * box.w, box.y + p.at(1).get<float>() * box.h});
        if (pts.size() < 2) {
            error = "a " + shape + " needs at least two points";
            return false;
        }
        if (shape == "polygon") {
            sd = [pts](float x, float y) { return Polygon(x, y, pts); };
        } else {
            const float half = layer.value("width", 4.f) / 2;
            sd = [pts, half](float x, float y) {
                float d = 1e9f;
                // Starts at 1, so the last point is not joined to the first. Taking half the width
                // off the distance gives the line round ends.
                for (std::size_t i = 1; i < pts.size(); ++i)
                    d = std::min(d, Segment(x, y, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y));
                return d - half;
            };
        }
    } else {
        error = "unknown shape \"" + shape + "\"";
        return false;
    }
    const float line = layer.value("line", 0.f);
    // Only the pixels the shape can reach are visited.
    Box reach = box;
    // Room for the outline and for the smooth edge, which reaches half a pixel past the shape.
    float pad = line + 2;
    // Points may lie outside 0..1 and so outside the box, hence the reach is measured from the
    // points themselves.
    if (shape == "line" || shape == "polygon") {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : layer["points"]) {
            const float px = box.x + p.at(0).get<float>() * box.w, py = box.y + p.at(1).get<float>() * box.h;
            x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
        }
        reach = {x0, y0, x1 - x0, y1 - y0};
        if (shape == "line") pad += layer.value("width", 4.f) / 2;
    }
    reach = {reach.x - pad, reach.y - pad, reach.w + 2 * pad, reach.h + 2 * pad};
    if (layer.contains("shadow")) {
        const Rgba shade = ParseColor(layer["shadow"].get<std::string>());
        // The lower limit keeps the division by 2 * blur away from zero.
        const float blur = std::max(layer.value("blur", 4.f), 0.5f);
        float dx = 0, dy = blur / 2;
        if (auto o = layer.find("shadowOffset"); o != layer.end() && o->size() == 2) dx = (*o)[0], dy = (*o)[1];
        Box r{reach.x - blur + dx, reach.y - blur + dy, reach.w + 2 * blur, reach.h + 2 * blur};
        // Coverage falls evenly across the edge: with blur 4 it is 1 at 4 pixels inside, 0.5 on
        // the edge and 0 at 4 pixels outside. Sampling at x - dx, y - dy moves the shadow by dx,
        // dy, and r is moved and widened to match.
        canvas.Paint(
            r, [&](float x, float y) { return (blur - sd(x - dx, y - dy)) / (2 * blur); },
            [&](float, float) { return shade; });
    }
    if (layer.contains("fill")) {
        auto color = Fill(layer, box);
        // A ramp one pixel wide: half a pixel inside gives 1, the edge itself 0.5, half a pixel
        // outside 0.
        canvas.Paint(
            reach, [&](float x, float y) { return 0.5f - sd(x, y); }, color);
    }
    if (line > 0 && layer.contains("outline")) {
        const Rgba ink = ParseColor(layer["outline"].get<std::string>());
        canvas.Paint(
            reach, [&](float x, float y) { return 0.5f - (std::abs(sd(x, y) + line / 2) - line / 2); },
            [&](float, float) { return ink; });
    }
    return true;
}

// Fits a glyph into `box` keeping its shape, centred.
Box Fit(const GlyphSource::Glyph& g, const Box& box) {
    // The smaller ratio wins: a 100 x 50 glyph in a 50 x 50 box gets k 0.5, becomes 50 x 25 and
    // moves down by 12.5.
    const float k = std::min(box.w / g.w, box.h / g.h);
    const float w = g.w * k, h = g.h * k;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

bool PaintGlyphs(Canvas& canvas, const json& layer, GlyphSource& glyphs, std::string& error) {
    const Box box = LayerBox(layer, canvas);
    const float alpha = layer.value("alpha", 1.f);
    const bool gray = layer.value("gray", false);
    const GlyphSource::Glyph* g = nullptr;
    if (layer.contains("emoji")) {
        g = glyphs.Emoji(layer["emoji"].get<std::string>());
    } else {
        // This sets how finely the text is drawn; Fit then scales the picture to the box. A box
        // 100 high gives size 80 and, if an outline colour is set, a default outline of 80 / 12 =
        // 6.
        const int size = std::max(8, int(box.h * layer.value("scale", 0.8f)));
        const int outline = layer.value("line", layer.contains("outline") ? std::max(1, size / 12) : 0);
        g = glyphs.Text(layer["text"].get<std::string>(), size, layer.value("color", "#FFFFFF"),
                        layer.value("outline", ""), outline);
    }
    if (!g) {
        error = glyphs.Error();
        return false;
    }
    if (auto rep = layer.find("repeat"); rep != layer.end()) {
        // Scattered copies (trees, flowers): repeatable positions from the seed.
        const int count = rep->value("count", 10);
        const std::uint32_t seed = rep->value("seed", 1u);
        const float lo = rep->value("min", 0.05f), hi = rep->value("max", 0.1f);
        for (int i = 0; i < count; ++i) {
            // Each copy uses three hash numbers of its own, for size, x and y, so raising count
            // leaves the earlier copies where they were. Sizes are fractions of the picture's
            // width: 0.05 to 0.1 of 200 gives 10 to 20 pixels.
            const float s = (lo + (hi - lo) * Hash(seed, 3 * i)) * canvas.Width();
            const float x = box.x + Hash(seed, 3 * i + 1) * std::max(box.w - s, 0.f);
            const float y = box.y + Hash(seed, 3 * i + 2) * std::max(box.h - s, 0.f);
            canvas.Blit(g->rgba.data(), g->w, g->h, g->w * 4, Fit(*g, {x, y, s, s}), alpha, gray);
        }
        return true;
    }
    Box dest = Fit(*g, box);
    if (layer.value("stretch", false)) dest = box;
    canvas.Blit(g->rgba.data(), g->w, g->h, g->w * 4, dest, alpha, gray);
    return true;
}

}  // namespace

GlyphSource::GlyphSource(std::string emojiFont, std::string textFont)
    : emojiFont_(std::move(emojiFont)), textFont_(std::move(textFont)) {
    if (!TTF_WasInit()) TTF_Init();
}

GlyphSource::~GlyphSource() {
    // A font that failed to open is kept as null in the map, so it is skipped here.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

// The outline is a setting of the font itself, so it belongs in the key: sharing one font would
// put the outline on the plain face too. A failed open is remembered and not tried again.
TTF_Font* GlyphSource::Font(const std::string& path, int size, int outline) {
    const std::string key = path + "#" + std::to_string(size) + "#" + std::to_string(outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

namespace {

// Takes over the surface and frees it on each path; null in gives null out.
std::unique_ptr<GlyphSource::Glyph> ToGlyph(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    auto g = std::make_unique<GlyphSource::Glyph>();
    g->w = rgba->w, g->h = rgba->h;
    g->rgba.resize(std::size_t(g->w) * g->h * 4);
    // Row by row, since the surface's pitch may be wider than its pixels while Glyph packs its
    // rows tightly.
    for (int y = 0; y < g->h; ++y)
        std::memcpy(&g->rgba[std::size_t(y) * g->w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(g->w) * 4);
    SDL_FreeSurface(rgba);
    return g;
}

SDL_Color ToSdl(const std::string& hex) {
    Rgba c = ParseColor(hex);
    return {Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), Uint8(c.a * 255)};
}

}  // namespace

const GlyphSource::Glyph* GlyphSource::Emoji(const std::string& text) {
    const std::string key = "emoji:" + text;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.get();
    // The colour emoji font holds bitmaps of one size only.
    TTF_Font* font = Font(emojiFont_, 109, 0);
    if (!font) {
        error_ = "no emoji font at " + emojiFont_ + ": " + TTF_GetError();
        return nullptr;
    }
    auto g = ToGlyph(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!g) {
        error_ = "emoji \"" + text + "\" could not be drawn: " + TTF_GetError();
        return nullptr;
    }
    // The cache owns the glyph. The pointer stays good as the map grows, because the map holds
    // pointers and not the glyphs themselves.
    return (glyphs_[key] = std::move(g)).get();
}

const GlyphSource::Glyph* GlyphSource::Text(const std::string& text, int pixelSize, const std::string& color,
                                            const std::string& outline, int outlineWidth) {
    // Everything that changes the picture is in the key: "Hi" at 80 in white with a black outline
    // of 6 gives "text:Hi#80#FFFFFF#0000006".
    const std::string key =
        "text:" + text + "#" + std::to_string(pixelSize) + color + outline + std::to_string(outlineWidth);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.get();
    TTF_Font* inner = Font(textFont_, pixelSize, 0);
    if (!inner) {
        error_ = "no text font at " + textFont_ + ": " + TTF_GetError();
        return nullptr;
    }
    SDL_Surface* face = TTF_RenderUTF8_Blended(inner, text.c_str(), ToSdl(color));
    if (!face) {
        error_ = "text \"" + text + "\" could not be drawn: " + TTF_GetError();
        return nullptr;
    }
    if (!outline.empty() && outlineWidth > 0) {
        // The outlined glyphs first, the face centred on them.
        TTF_Font* outer = Font(textFont_, pixelSize, outlineWidth);
        // If the outlined glyphs can't be made, the plain face is used and no error is reported.
        if (SDL_Surface* back = outer ? TTF_RenderUTF8_Blended(outer, text.c_str(), ToSdl(outline)) : nullptr) {
            // The outline widens the picture by outlineWidth on each side, so the face starts that
            // far in. Blending lets the outline show through the face's transparent pixels.
            SDL_Rect at{outlineWidth, outlineWidth, face->w, face->h};
            SDL_SetSurfaceBlendMode(face, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(face, nullptr, back, &at);
            SDL_FreeSurface(face);
            face = back;
        }
    }
    auto g = ToGlyph(face);
    if (!g) {
        error_ = "text \"" + text + "\" could not be converted";
        return nullptr;
    }
    return (glyphs_[key] = std::move(g)).get();
}

// Stops at the first layer that fails; the layers before it stay on the canvas. An empty list
// succeeds and paints nothing.
bool PaintLayers(Canvas& canvas, const json& layers, GlyphSource& glyphs, std::string& error) {
    if (!layers.is_array()) {
        error = "layers are not a list";
        return false;
    }
    for (const auto& layer : layers) {
        if (!layer.is_object()) {
            error = "a layer is not an object";
            return false;
        }
        // The painters read values without checking their types, so a wrong type or a missing
        // element throws and becomes an error message here.
        try {
            const bool ok = layer.contains("emoji") || layer.contains("text")
                                ? PaintGlyphs(canvas, layer, glyphs, error)
                                : PaintShape(canvas, layer, error);
            if (!ok) return false;
        } catch (const json::exception& e) {
            error = std::string("malformed layer: ") + e.what();
            return false;
        }
    }
    return true;
}

}  // namespace art
