#pragma once
// A sprite as images hold it: where its picture is (atlas + name, or a file), its size in
// pixels, and the flat colour it shows as while it has no picture.
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"

namespace engine {

struct Sprite {
    SpriteRef ref;
    Vec2 size{0, 0};
    Color placeholder = Color::White();
    bool hasPicture = false;

    bool Empty() const { return ref.Empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
