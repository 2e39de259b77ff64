#pragma once
// A PNG written by a screenshot, read back as RGBA pixels for checks at known spots.
// Header-only: the tests that use it link SDL2_image themselves.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <string>

#include "engine/render/color.h"

namespace test_support {

class PngPicture {
public:
    explicit PngPicture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~PngPicture() { SDL_FreeSurface(surface_); }
    PngPicture(const PngPicture&) = delete;
    PngPicture& operator=(const PngPicture&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int W() const { return surface_->w; }
    int H() const { return surface_->h; }
    engine::Color At(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels of the box [x0, x1) x [y0, y1) pass `test`.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace test_support
