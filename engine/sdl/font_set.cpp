/*
 * Finds one font file that can draw Chinese and hands out SDL_ttf fonts of it by size and weight,
 * with the widths and heights that text layout needs. Open picks the file and stores its path;
 * until that succeeds Get answers null and the metrics fall back to plain numbers. Get opens a
 * size on first request and keeps it in fonts_ until the destructor, so the returned pointers
 * belong to this object and callers must not close them.
 */
#include "engine/sdl/font_set.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts";

int Clamp(int size) { return std::clamp(size, 1, FontSet::kMaxSize); }

// Font files under the system folder, likely CJK families first.
std::vector<std::string> Candidates() {
    std::vector<std::string> likely, others;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(kFontFolder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        std::string lower = name;
        // tolower needs a non-negative value, hence unsigned char for the bytes of non-ASCII file
        // names.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!(lower.ends_with(".ttf") || lower.ends_with(".ttc") || lower.ends_with(".otf"))) continue;
        bool cjk = false;
        for (const char* hint : {"wqy", "cjk", "droidsansfallback", "uming", "ukai", "hei", "song"})
            cjk = cjk || lower.find(hint) != std::string::npos;
        (cjk ? likely : others).push_back(it->path().string());
    }
    // Directory order is not fixed, so both groups are sorted to try the same files in the same
    // order on each run.
    std::sort(likely.begin(), likely.end());
    std::sort(others.begin(), others.end());
    likely.insert(likely.end(), others.begin(), others.end());
    return likely;
}

}  // namespace

FontSet::FontSet() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
}

FontSet::~FontSet() {
    // Fonts must be closed while SDL_ttf still runs, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

bool FontSet::HasChinese(const std::string& path) {
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, 0);
    if (!font) return false;
    // Two sample characters stand for the whole script: a font lacking either is passed over.
    bool has = TTF_GlyphIsProvided32(font, U'村') && TTF_GlyphIsProvided32(font, U'会');
    TTF_CloseFont(font);
    return has;
}

bool FontSet::Open(const std::string& path) {
    if (!ttfReady_) return false;
    std::vector<std::string> tried;
    auto attempt = [&](const std::string& p) {
        tried.push_back(p);
        if (!HasChinese(p)) return false;
        path_ = p;
        return true;
    };
    if (!path.empty() && attempt(path)) return true;
    if (attempt(kDefaultPath)) return true;
    for (const std::string& p : Candidates())
        if (attempt(p)) {
            Log::Warning("the default Chinese font is missing; texts use " + p);
            return true;
        }
    Log::Error(std::string("no font with Chinese glyphs found (looked for ") + (path.empty() ? "" : path + ", ") +
               kDefaultPath + " and under " + kFontFolder +
               "): texts will not be drawn; install the fonts-wqy-microhei package");
    return false;
}

TTF_Font* FontSet::Get(int size, bool bold) const {
    if (path_.empty()) return nullptr;
    size = Clamp(size);
    // The key holds the clamped size, so requests for 500 and 400 share one entry. A failed open
    // stays as null, which keeps the error from being logged again on every call.
    auto [it, inserted] = fonts_.try_emplace({size, bold}, nullptr);
    if (inserted) {
        it->second = TTF_OpenFontIndex(path_.c_str(), size, 0);
        if (!it->second) {
            Log::Error("font " + path_ + " failed at size " + std::to_string(size) + ": " + TTF_GetError());
        } else if (bold) {
            TTF_SetFontStyle(it->second, TTF_STYLE_BOLD);
        }
    }
    return it->second;
}

float FontSet::Advance(std::string_view utf8, int size, bool bold) const {
    TTF_Font* font = Get(size, bold);
    if (!font || utf8.empty()) return 0;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float FontSet::Ascent(int size) const {
    TTF_Font* font = Get(size, false);
    return font ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(Clamp(size));
}

float FontSet::LineHeight(int size) const {
    TTF_Font* font = Get(size, false);
    // Without a font, size 20 gives a line of 25, so layout still gets usable heights.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : Clamp(size) * 1.25f;
}

}  // namespace engine::sdl
