#pragma once
// The game's CJK font at every size the UI asks for, and its metrics for text layout.
#include <map>
#include <string>
#include <utility>

#include "engine/render/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class FontSet final : public TextMeasure {
public:
    // Sizes beyond this are drawn at this size: a glyph surface must stay reasonable.
    static constexpr int kMaxSize = 400;
    // The font of Debian's fonts-wqy-microhei package.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    FontSet();  // initialises SDL_ttf
    ~FontSet() override;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Uses `path`, else the default font, else the first font under /usr/share/fonts that has
    // Chinese glyphs. False, with an error logged, when there is none.
    bool Open(const std::string& path = {});
    bool IsOpen() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

    // The font at `size` pixels; null when no font is open.
    TTF_Font* Get(int size, bool bold) const;

    float Advance(std::string_view utf8, int size, bool bold) const override;
    float Ascent(int size) const override;
    float LineHeight(int size) const override;

private:
    static bool HasChinese(const std::string& path);

    bool ttfReady_ = false;
    std::string path_;
    mutable std::map<std::pair<int, bool>, TTF_Font*> fonts_;  // opened on first use
};

}  // namespace engine::sdl
