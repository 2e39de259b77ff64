/*
 * Mixes colours into a float picture layer by layer and turns the result into bytes at the end.
 * Paint and Blit both clip their area to the picture and then lay the new colour over what px_
 * already holds, so the order of calls decides what covers what. The colours stay premultiplied in
 * between, and ToRgba8 divides the alpha out again. ParseColor stands apart and gives the straight
 * colours that Paint expects.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

// Two hex digits make a channel: "#FF800080" gives r 1, g 128/255, b 0 and a 128/255, and six
// digits leave a at 1. One bad digit makes the whole colour transparent black, not just its
// channel.
Rgba ParseColor(std::string_view text) {
    auto hex = [&](std::size_t i) -> int {
        if (i + 2 > text.size()) return -1;
        int v = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char c = text[k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    };
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return {};
    int r = hex(1), g = hex(3), b = hex(5), a = text.size() == 9 ? hex(7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return {};
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

// Sizes below 1 become 1, so px_ holds at least one pixel; the zeros make the new picture fully
// transparent.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), px_(std::size_t(width_) * height_ * 4, 0.f) {}

void Canvas::Paint(const Box& bounds, const std::function<float(float, float)>& coverage,
                   const std::function<Rgba(float, float)>& colorAt) {
    const int x0 = std::max(0, int(std::floor(bounds.x))), y0 = std::max(0, int(std::floor(bounds.y)));
    const int x1 = std::min(width_, int(std::ceil(bounds.x + bounds.w)));
    const int y1 = std::min(height_, int(std::ceil(bounds.y + bounds.h)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const float cov = std::clamp(coverage(cx, cy), 0.f, 1.f);
            if (cov <= 0.f) continue;
            const Rgba c = colorAt(cx, cy);
            // The colour is straight, so it is multiplied by its alpha here. White with a at 0.25
            // over opaque black leaves 0.25 in r, g and b, and p[3] stays 0.25 + 0.75 = 1.
            const float a = c.a * cov;
            float* p = &px_[(std::size_t(y) * width_ + x) * 4];
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    }
}

void Canvas::Blit(const std::uint8_t* pixels, int w, int h, int pitch, const Box& dest, float alpha, bool gray) {
    if (w <= 0 || h <= 0 || dest.w <= 0 || dest.h <= 0) return;
    const float sx = w / dest.w, sy = h / dest.h;  // source pixels per destination pixel
    const int x0 = std::max(0, int(std::floor(dest.x))), y0 = std::max(0, int(std::floor(dest.y)));
    const int x1 = std::min(width_, int(std::ceil(dest.x + dest.w)));
    const int y1 = std::min(height_, int(std::ceil(dest.y + dest.h)));
    for (int y = y0; y < y1; ++y) {
        const float fy0 = (y - dest.y) * sy, fy1 = fy0 + sy;
        for (int x = x0; x < x1; ++x) {
            // Shrinking 100 source columns into a box 25 wide at x 0 makes sx 4, so column 2
            // averages the source columns 8 to 11.
            const float fx0 = (x - dest.x) * sx, fx1 = fx0 + sx;
            // Box filter over the source pixels this destination pixel covers (at least one).
            const int ix0 = std::clamp(int(std::floor(fx0)), 0, w - 1),
                      ix1 = std::clamp(int(std::ceil(fx1)), ix0 + 1, w);
            const int iy0 = std::clamp(int(std::floor(fy0)), 0, h - 1),
                      iy1 = std::clamp(int(std::ceil(fy1)), iy0 + 1, h);
            float r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int j = iy0; j < iy1; ++j) {
                const std::uint8_t* row = pixels + std::size_t(j) * pitch;
                for (int i = ix0; i < ix1; ++i) {
                    const std::uint8_t* s = row + i * 4;
                    // Weighting by alpha keeps the hidden colour of transparent pixels out of the
                    // average. They still count in n, so they thin the result.
                    const float sa = s[3] / 255.f;
                    r += s[0] / 255.f * sa, g += s[1] / 255.f * sa, b += s[2] / 255.f * sa, a += sa, n += 1;
                }
            }
            // Edge pixels of the destination box are only partly covered.
            const float cover = std::clamp(std::min(x + 1.f, dest.x + dest.w) - std::max(float(x), dest.x), 0.f, 1.f) *
                                std::clamp(std::min(y + 1.f, dest.y + dest.h) - std::max(float(y), dest.y), 0.f, 1.f);
            if (a <= 0 || n <= 0) continue;
            r /= n, g /= n, b /= n, a /= n;
            if (gray) {
                // r, g and b already carry the alpha, and so does their weighted sum, which is why
                // a stays as it is.
                const float l = 0.3f * r + 0.59f * g + 0.11f * b;
                r = g = b = l;
            }
            const float k = alpha * cover;
            float* p = &px_[(std::size_t(y) * width_ + x) * 4];
            // The source is premultiplied, so its colour takes k alone, while the old pixel fades
            // by the full ta.
            const float ta = a * k;
            p[0] = r * k + p[0] * (1 - ta);
            p[1] = g * k + p[1] * (1 - ta);
            p[2] = b * k + p[2] * (1 - ta);
            p[3] = ta + p[3] * (1 - ta);
        }
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        // A pixel with no alpha becomes black instead of dividing by zero, and clamping before the
        // rounding keeps each value within a byte.
        const float a = px_[i + 3];
        for (int c = 0; c < 3; ++c)
            out[i + c] = std::uint8_t(std::lround(std::clamp(a > 0 ? px_[i + c] / a : 0.f, 0.f, 1.f) * 255));
        out[i + 3] = std::uint8_t(std::lround(std::clamp(a, 0.f, 1.f) * 255));
    }
    return out;
}

}  // namespace art
