#pragma once
// Atlases: JSON files listing sprites, each with a name, a size in pixels, the colour it shows as
// while it has no picture, and optionally a PNG file (relative to the atlas file's folder) and the
// sprite's pixels in that file:
//   {"sprites": [{"name": "btn_green", "size": [200, 80], "color": "#3CB371",
//                 "png": "btn_green.png", "rect": [0, 0, 200, 80]}]}
// Atlases are loaded through the asset manager and kept once asked for.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

struct AtlasSprite {
    Sprite sprite;
    std::string picturePath;  // resolved file of the PNG; empty without one
    std::optional<RectF> source;
};

struct AtlasAsset {
    std::string path;
    std::map<std::string, AtlasSprite> sprites;
};

class Atlases {
public:
    // Loads the atlas (once) and keeps it. Null (logged) when it cannot be loaded.
    static const AtlasAsset* Get(std::string_view atlasPath);
    // The sprite of that name, or nothing.
    static std::optional<Sprite> GetSprite(std::string_view atlasPath, std::string_view name);
    // The renderer's sprite resolver: the PNG of an atlas sprite, false without one.
    static bool ResolvePicture(const SpriteRef& ref, SpriteImage& image);
    // Parses atlas JSON text; `path` names the atlas file (for its PNG files).
    static std::optional<AtlasAsset> Parse(std::string_view path, std::string_view text);
};

}  // namespace engine
