#pragma once
// An RGBA colour with 8 bits per channel, as the UI and the renderers use it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text);

    // This colour with its alpha multiplied by `alpha` / 255.
    constexpr Color WithAlphaScaled(std::uint8_t alpha) const {
        return {r, g, b, static_cast<std::uint8_t>((a * alpha + 127) / 255)};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
