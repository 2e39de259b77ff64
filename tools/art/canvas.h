#pragma once
// A picture being painted by the art tool: premultiplied RGBA floats, painted layer over layer.
// Shapes are drawn from signed distances, so their edges are smooth at any size and their soft
// shadows and outlines come from the same distance.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace art {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied) 0..1
};

// "#RRGGBB" or "#RRGGBBAA"; transparent black when malformed.
Rgba ParseColor(const std::string_view text);

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints `coverage` (0..1 per pixel centre, from the distance function) in `colorAt` over the
    // picture, within `bounds` (clipped to the picture).
    void Paint(const Box& bounds, const std::function<float(float x, float y)>& coverage,
               const std::function<Rgba(float x, float y)>& colorAt);
    // Draws straight-alpha RGBA8 pixels (w x h) into `dest`, area-averaged when shrinking.
    void Blit(const std::uint8_t* pixels, int w, int h, int pitch, const Box& dest, float alpha, bool gray);
    // Straight-alpha RGBA8 of the whole picture.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int width_, height_;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace art
