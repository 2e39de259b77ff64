/*
 * Turns a JSON recipe into image files and JSON below the content directory. BuildRecipe paints
 * each entry in two passes, base layers first and the entry's own layers over them, and collects
 * failures as messages, so one malformed layer costs only its own entry. Sprites must all be
 * painted before Pack can place them, and their pixels are copied to the sheet only after that.
 * Pictures skip the packing and go straight to files on worker threads, which are joined before
 * the result is returned.
 */
#include "tools/art/recipe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <sstream>

namespace art {
namespace {

using nlohmann::json;

// One painted entry on its way to disk. Sprites use every field, while pictures leave the template
// fields and the sheet position at their defaults.
struct Painted {
    std::string name;
    int w = 0, h = 0;
    std::string color;
    // Empty means that no template file is written for the sprite.
    std::string templatePath;  // a template that shows the sprite (a building's or a person's stand-in)
    json templateComponents;   // further components of that template (e.g. an effect's skeleton)
    // Rows run from the top without gaps, w * 4 bytes each, which is what the sheet copy and the
    // PNG writer count on.
    std::vector<std::uint8_t> rgba;
    int x = 0, y = 0;  // place on the sheet
};

// A sprite's or picture's layers: its base's (with "$tint" fills replaced by its tint), then its
// own, then the shorthand emoji / label.
json BaseLayers(const json& entry, const json& recipe) {
    json layers = json::array();
    if (auto b = entry.find("base"); b != entry.end()) {
        const json& bases = recipe.value("bases", json::object());
        // The exception ends up in the catch block of BuildRecipe's paint step, where it becomes
        // an error message for this entry alone.
        if (!bases.contains(b->get<std::string>()))
            throw std::runtime_error("unknown base \"" + b->get<std::string>() + "\"");
        // Each layer is taken by value because the tint is written into it.
        for (json layer : bases[b->get<std::string>()]) {
            // Only a fill that is exactly the string "$tint" is replaced; a marker nested deeper
            // in a gradient stays as it is.
            if (layer.value("fill", json()) == "$tint") {
                if (!entry.contains("tint"))
                    throw std::runtime_error("base \"" + b->get<std::string>() + "\" needs a tint");
                layer["fill"] = entry["tint"];
            }
            layers.push_back(std::move(layer));
        }
    }
    return layers;
}

// Layers paint in array order, so the emoji covers the entry's own layers and the label covers the
// emoji.
json OwnLayers(const json& entry, const json& recipe) {
    json layers = json::array();
    for (const auto& layer : entry.value("layers", json::array())) layers.push_back(layer);
    if (entry.contains("emoji")) {
        // The box is looked up in the entry, then in the recipe, then in the built-in default,
        // which centres the emoji: 0.14 + 0.72 + 0.14 = 1.
        json box = entry.value("emojiBox", recipe.value("emojiBox", json::array({0.14, 0.14, 0.72, 0.72})));
        json layer{{"emoji", entry["emoji"]}, {"box", box}};
        if (entry.value("gray", false)) layer["gray"] = true;
        layers.push_back(layer);
    }
    if (entry.contains("label")) {
        // Same lookup order as the emoji box; the default is a strip near the bottom, from 0.62 to
        // 0.96 of the height.
        json box = entry.value("labelBox", recipe.value("labelBox", json::array({0.05, 0.62, 0.9, 0.34})));
        layers.push_back({{"text", entry["label"]},
                          {"box", box},
                          {"color", recipe.value("labelColor", "#FFFFFF")},
                          {"outline", recipe.value("labelOutline", "#5A3A1A")}});
    }
    return layers;
}

// The buffer holds exactly "#RRGGBB" and its terminating zero, 8 bytes.
std::string Hex(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r, g, b);
    return buf;
}

// The placeholder colour of a sprite without a recipe colour: the average of its opaque pixels.
std::string AverageColor(const std::vector<std::uint8_t>& rgba) {
    double r = 0, g = 0, b = 0, n = 0;
    // Pixels with alpha 128 or less are left out, so soft shadows and smoothed edges do not pull
    // the average towards their colour.
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i + 3] > 128) r += rgba[i], g += rgba[i + 1], b += rgba[i + 2], n += 1;
    // Without this a fully transparent sprite would divide by zero.
    if (n == 0) return "#FFFFFF";
    // The casts truncate: red values 255 and 0 average 127.5 and give 7F.
    return Hex(std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n));
}

// The entry's own size wins over the recipe's, and 64 by 64 applies when neither is given.
std::pair<int, int> SizeOf(const json& entry, const json& recipe) {
    const json s = entry.value("size", recipe.value("size", json::array({64, 64})));
    return {s.at(0).get<int>(), s.at(1).get<int>()};
}

// Shelf packing, tallest first, at the sheet width (up to 2048) that wastes the least: a smaller
// sheet decodes faster when the game first draws from it. A sheet stays within the side a
// renderer takes as one texture (a taller one would not load and every sprite would show flat).
std::pair<int, int> Pack(std::vector<Painted>& sprites) {
    // Empty pixels kept to the right of and below each sprite, so neighbours do not touch.
    constexpr int kPad = 2;
    constexpr int kMaxSide = 8192;
    int widest = 0;
    for (const auto& s : sprites) widest = std::max(widest, s.w + kPad);
    // Sorting pointers leaves the sprites themselves in recipe order, which is the order the atlas
    // JSON lists them in.
    std::vector<Painted*> order;
    for (auto& s : sprites) order.push_back(&s);
    // A stable sort keeps sprites of equal height in recipe order, so the same recipe packs the
    // same way each time.
    std::stable_sort(order.begin(), order.end(), [](const Painted* a, const Painted* b) { return a->h > b->h; });
    // Runs the layout for one width and returns its height; positions are stored only with
    // `commit`, so trial widths leave the sprites untouched.
    auto place = [&](int width, bool commit) {
        int x = 0, y = 0, shelf = 0;
        for (Painted* s : order) {
            // Because heights fall along the order, the first sprite of a shelf sets its height.
            // The width is at least `widest`, so a sprite always fits on an empty shelf.
            if (x + s->w + kPad > width) x = 0, y += shelf, shelf = 0;
            if (commit) s->x = x, s->y = y;
            x += s->w + kPad;
            shelf = std::max(shelf, s->h + kPad);
        }
        // With no sprites the height is still 1, and the search below settles on a 1 by 1 sheet.
        return std::max(y + shelf, 1);
    };
    int best = std::max(widest, 1);
    double bestArea = 1e18;
    bool bestFits = false;
    // Widths go up in steps of 16 from the widest sprite; if that is already beyond 2048, it is
    // the only width tried.
    for (int width = std::max(widest, 1); width <= std::max(widest, 2048); width += 16) {
        const int height = place(width, false);
        const double area = double(width) * height;
        const bool fits = height <= kMaxSide;
        // A width that fits beats one that does not, whatever the area; otherwise the smaller area
        // wins, and the narrower sheet on a tie. Three 64 by 64 sprites give 66 * 198 = 13068
        // stacked and 210 * 66 = 13860 side by side, so they are stacked.
        if ((fits && !bestFits) || (fits == bestFits && area < bestArea))
            bestArea = area, best = width, bestFits = fits;
    }
    // The second run stores the positions for the chosen width.
    return {best, place(best, true)};
}

// Creates missing folders and replaces an existing file. Binary mode keeps line ends identical on
// all platforms.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    // The surface borrows the pixels instead of copying them, so `rgba` must outlive it and hold w
    // * h * 4 bytes. RGBA32 means the byte order R, G, B, A on any endianness.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool WritePicture(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int w, int h) {
    const std::string ext = file.extension().string();
    // The comparison is case-sensitive, and any other extension also gets PNG data.
    if (ext != ".jpg" && ext != ".jpeg") return WritePng(file, rgba, w, h);
    // Full-screen backgrounds are photos in the game's content: JPEG, no alpha.
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SaveJPG(s, file.string().c_str(), 90) == 0;
    SDL_FreeSurface(s);
    return ok;
}

RecipeResult BuildRecipe(const std::filesystem::path& recipeFile, const std::filesystem::path& contentDir,
                         GlyphSource& glyphs) {
    RecipeResult result;
    const std::string where = recipeFile.filename().string();
    json recipe;
    {
        std::ifstream in(recipeFile, std::ios::binary);
        // With exceptions switched off, a missing or malformed file yields a discarded value,
        // which the object check below turns into an error.
        recipe = json::parse(in, nullptr, false);
    }
    if (!recipe.is_object()) {
        result.errors.push_back(where + ": not a JSON object");
        return result;
    }
    // Finished bases of this recipe by name and size, kept for the length of this call.
    std::map<std::string, Canvas> bases;
    // Paints one entry into `out`; on false the error has already been recorded and the caller
    // just skips the entry.
    auto paint = [&](const json& entry, const std::string& name, Painted& out) {
        auto [w, h] = SizeOf(entry, recipe);
        std::string error;
        try {
            // An untinted base (a map's ground) is painted once and shared by the pictures on it.
            const std::string key =
                entry.contains("base") && !entry.contains("tint")
                    ? entry["base"].get<std::string>() + "#" + std::to_string(w) + "x" + std::to_string(h)
                    : "";
            // The size is part of the key, as in "meadow#1024x512", because layer boxes are
            // fractions of the picture. An empty key means the entry is not cacheable.
            auto cached = key.empty() ? bases.end() : bases.find(key);
            Canvas canvas = cached != bases.end() ? cached->second : Canvas(w, h);
            if (cached == bases.end()) {
                if (!PaintLayers(canvas, BaseLayers(entry, recipe), glyphs, error)) {
                    result.errors.push_back(where + ": " + name + ": " + error);
                    return false;
                }
                // The base must be stored before the entry's own layers go on, or they would show
                // up in every later picture that shares it.
                if (!key.empty()) bases.emplace(key, canvas);
            }
            if (!PaintLayers(canvas, OwnLayers(entry, recipe), glyphs, error)) {
                result.errors.push_back(where + ": " + name + ": " + error);
                return false;
            }
            out.name = name, out.w = canvas.Width(), out.h = canvas.Height();
            out.rgba = canvas.ToRgba8();
        } catch (const std::exception& e) {
            result.errors.push_back(where + ": " + name + ": " + e.what());
            return false;
        }
        // A colour given in the recipe wins over the computed average.
        out.color = entry.value("color", AverageColor(out.rgba));
        return true;
    };

    if (recipe.contains("atlas")) {
        const std::string atlasPath = recipe["atlas"].get<std::string>();
        std::vector<Painted> sprites;
        for (const auto& entry : recipe.value("sprites", json::array())) {
            Painted p;
            // A failed sprite is left out, and the sheet is still built from the others.
            if (!paint(entry, entry.value("name", ""), p)) continue;
            p.templatePath = entry.value("template", "");
            p.templateComponents = entry.value("templateComponents", json::array());
            sprites.push_back(std::move(p));
        }
        auto [sw, sh] = Pack(sprites);
        // Starts fully transparent, so padding and unused shelf ends stay clear.
        std::vector<std::uint8_t> sheet(std::size_t(sw) * sh * 4, 0);
        json list = json::array();
        // The sheet lies beside the atlas JSON under the same stem: "ui/icons.json" goes with
        // "ui/icons.png".
        const std::string png = std::filesystem::path(atlasPath).stem().string() + ".png";
        for (const auto& s : sprites) {
            // Copies row by row, since a sheet row is `sw` pixels long and a sprite row only s.w.
            for (int y = 0; y < s.h; ++y)
                std::copy_n(&s.rgba[std::size_t(y) * s.w * 4], std::size_t(s.w) * 4,
                            &sheet[(std::size_t(s.y + y) * sw + s.x) * 4]);
            list.push_back({{"name", s.name},
                            {"size", {s.w, s.h}},
                            {"color", s.color},
                            {"png", png},
                            {"rect", {s.x, s.y, s.w, s.h}}});
        }
        const auto atlasFile = contentDir / atlasPath;
        // The PNG goes first, and the JSON that refers to it is written only if that worked.
        if (!WritePng(atlasFile.parent_path() / png, sheet, sw, sh))
            result.errors.push_back(where + ": cannot write " + png + ": " + IMG_GetError());
        else if (!WriteText(atlasFile, json{{"sprites", list}}.dump(1)))
            result.errors.push_back(where + ": cannot write " + atlasPath);
        else
            result.written.push_back(atlasPath);
        for (const auto& s : sprites) {
            if (s.templatePath.empty()) continue;
            // The template's first component shows the sprite by atlas path and name; the entry's
            // further components follow it.
            json components = json::array(
                {{{"type", "Image"}, {"sprite", {{"atlas", atlasPath}, {"name", s.name}}}, {"raycastTarget", false}}});
            for (const auto& c : s.templateComponents) components.push_back(c);
            const json node{{"name", std::filesystem::path(s.templatePath).stem().string()},
                            {"rect", {{"size", {s.w, s.h}}}},
                            {"components", components}};
            if (WriteText(contentDir / s.templatePath, node.dump(1)))
                result.written.push_back(s.templatePath);
            else
                result.errors.push_back(where + ": cannot write " + s.templatePath);
        }
    }
    std::vector<std::future<std::string>> writes;
    std::vector<std::string> writeNames;
    for (const auto& entry : recipe.value("pictures", json::array())) {
        const std::string file = entry.value("file", "");
        Painted p;
        if (file.empty()) {
            result.errors.push_back(where + ": a picture without a file");
            continue;
        }
        if (!paint(entry, file, p)) continue;
        // Large pictures compress while the next one is painted.
        writes.push_back(std::async(std::launch::async, [&contentDir, file, p = std::move(p)] {
            return WritePicture(contentDir / file, p.rgba, p.w, p.h) ? std::string() : std::string(IMG_GetError());
        }));
        writeNames.push_back(file);
    }
    // Waiting in recipe order keeps the result lists in that order, whichever write finishes
    // first.
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const std::string error = writes[i].get();
        if (!error.empty())
            result.errors.push_back(where + ": cannot write " + writeNames[i] + ": " + error);
        else
            result.written.push_back(writeNames[i]);
    }
    return result;
}

}  // namespace art
