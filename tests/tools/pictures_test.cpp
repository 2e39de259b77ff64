// The picture tool: a recipe becomes an atlas sheet whose sprites hold what the layers say
// (fills, gradients, outlines, colour emoji, outlined labels), the atlas JSON that places them,
// templates that show them, single pictures; a bad layer is reported and the rest still drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/png_picture.h"
#include "tools/art/recipe.h"

namespace {

namespace fs = std::filesystem;
using Picture = test_support::PngPicture;

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("pictures_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    art::RecipeResult Build(const nlohmann::json& recipe) {
        std::ofstream(dir_ / "recipe.json") << recipe.dump();
        return art::BuildRecipe(dir_ / "recipe.json", dir_ / "content", glyphs_);
    }
    // The sprite's top-left on the sheet, from the written atlas.
    std::pair<int, int> Place(const std::string& name) {
        std::ifstream in(dir_ / "content/Assets/GameAssets/Atlas/T.json");
        const auto atlas = nlohmann::json::parse(in);
        for (const auto& s : atlas["sprites"])
            if (s["name"] == name) return {s["rect"][0].get<int>(), s["rect"][1].get<int>()};
        ADD_FAILURE() << name << " is not in the atlas";
        return {0, 0};
    }

    fs::path dir_;
    art::GlyphSource glyphs_{"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                             "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
};

bool Near(engine::Color c, engine::Color want, int tolerance = 12) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance && std::abs(c.a - want.a) <= tolerance;
}

TEST_F(PicturesTest, SpritesAreDrawnFromTheirLayersOntoOneSheet) {
    const auto result = Build(
        {{"atlas", "Assets/GameAssets/Atlas/T.json"},
         {"size", {60, 60}},
         {"bases", {{"disc", {{{"shape", "circle"}, {"fill", "$tint"}, {"outline", "#000000"}, {"line", 4}}}}}},
         {"sprites",
          {{{"name", "red"}, {"base", "disc"}, {"tint", "#FF0000"}, {"template", "Assets/GameAssets/Spine/Red.json"}},
           {{"name", "fade"},
            {"size", {40, 100}},
            {"color", "#123456"},
            {"layers", {{{"shape", "rect"}, {"fill", {"#0000FF", "#00FF00"}}}}}},
           {{"name", "apple"}, {"emoji", "🍎"}},
           {{"name", "sign"}, {"size", {120, 60}}, {"label", "村"}, {"labelBox", {0, 0, 1, 1}}}}}});
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    Picture sheet((dir_ / "content/Assets/GameAssets/Atlas/T.png").string());
    ASSERT_TRUE(sheet.Loaded());

    auto [rx, ry] = Place("red");
    EXPECT_TRUE(Near(sheet.At(rx + 30, ry + 30), {255, 0, 0, 255}));   // the fill
    EXPECT_TRUE(Near(sheet.At(rx + 30, ry + 1), {0, 0, 0, 255}, 40));  // the outline at the edge
    EXPECT_EQ(sheet.At(rx + 2, ry + 2).a, 0);                          // outside the circle
    auto [fx, fy] = Place("fade");
    EXPECT_TRUE(Near(sheet.At(fx + 20, fy + 1), {0, 0, 255, 255}, 10));   // gradient top
    EXPECT_TRUE(Near(sheet.At(fx + 20, fy + 98), {0, 255, 0, 255}, 10));  // and bottom
    auto [ax, ay] = Place("apple");
    const int red =
        sheet.Count(ax, ay, ax + 60, ay + 60, [](engine::Color c) { return c.a > 200 && c.r > 180 && c.g < 90; });
    EXPECT_GT(red, 400) << "the apple emoji is drawn in colour";
    auto [sx, sy] = Place("sign");
    EXPECT_GT(
        sheet.Count(sx, sy, sx + 120, sy + 60, [](engine::Color c) { return c.a > 200 && c.r > 230 && c.g > 230; }),
        50);

    std::ifstream in(dir_ / "content/Assets/GameAssets/Atlas/T.json");
    const auto atlas = nlohmann::json::parse(in);
    for (const auto& s : atlas["sprites"]) {
        EXPECT_EQ(s["png"], "T.png");
        if (s["name"] == "fade") {
            EXPECT_EQ(s["size"], nlohmann::json({40, 100}));
            EXPECT_EQ(s["color"], "#123456");  // the recipe's placeholder colour
        }
        if (s["name"] == "red") {
            EXPECT_EQ(s["color"], "#C00000") << "the average of its picture, outline included";
        }
    }
    std::ifstream t(dir_ / "content/Assets/GameAssets/Spine/Red.json");
    const auto stand = nlohmann::json::parse(t);
    EXPECT_EQ(stand["components"][0]["sprite"]["name"], "red");
}

// Many tall sprites go side by side rather than into one column taller than a texture may be
// (the renderer could not load such a sheet and every sprite would show as its flat colour).
TEST_F(PicturesTest, ASheetOfTallSpritesStaysWithinOneTexture) {
    nlohmann::json sprites = nlohmann::json::array();
    for (int k = 0; k < 10; ++k)
        sprites.push_back(
            {{"name", "tall" + std::to_string(k)}, {"layers", {{{"shape", "rect"}, {"fill", "#808080"}}}}});
    const auto result =
        Build({{"atlas", "Assets/GameAssets/Atlas/T.json"}, {"size", {400, 1000}}, {"sprites", sprites}});
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    Picture sheet((dir_ / "content/Assets/GameAssets/Atlas/T.png").string());
    ASSERT_TRUE(sheet.Loaded());
    EXPECT_LE(sheet.H(), 8192);
    EXPECT_LE(sheet.W(), 8192);
    auto [x, y] = Place("tall9");
    EXPECT_TRUE(Near(sheet.At(x + 200, y + 500), {128, 128, 128, 255}));
}

TEST_F(PicturesTest, PicturesShareTheirBaseAndBadLayersAreReported) {
    const auto result =
        Build({{"size", {80, 40}},
               {"bases", {{"ground", {{{"shape", "rect"}, {"fill", "#00AA00"}}}}}},
               {"pictures",
                {{{"file", "Assets/P/one.png"}, {"base", "ground"}},
                 {{"file", "Assets/P/two.png"},
                  {"base", "ground"},
                  {"layers", {{{"shape", "ellipse"}, {"box", {0.5, 0, 0.5, 1}}, {"fill", "#FFFFFF"}}}}},
                 {{"file", "Assets/P/bad.png"}, {"layers", {{{"shape", "hexagon"}, {"fill", "#FFFFFF"}}}}}}}});
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("unknown shape \"hexagon\""), std::string::npos) << result.errors[0];
    Picture one((dir_ / "content/Assets/P/one.png").string()), two((dir_ / "content/Assets/P/two.png").string());
    ASSERT_TRUE(one.Loaded() && two.Loaded());
    EXPECT_EQ(one.At(60, 20), (engine::Color{0, 0xAA, 0, 255}));  // the shared base is not drawn over
    EXPECT_EQ(two.At(60, 20), (engine::Color{255, 255, 255, 255}));
    EXPECT_EQ(two.At(10, 20), (engine::Color{0, 0xAA, 0, 255}));
    EXPECT_FALSE(fs::exists(dir_ / "content/Assets/P/bad.png"));
}

}  // namespace

// The build copies the source content and draws the recipes into the same folder, in no fixed
// order: a file that both make would be whichever came last. No recipe may draw a path that the
// source content already holds.
TEST_F(PicturesTest, NoRecipeDrawsAFileTheSourceContentHolds) {
    const fs::path source = fs::path(VILLAGE_ROOT_DIR) / "content";
    for (const auto& entry : fs::directory_iterator(source / "atlases")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto result = art::BuildRecipe(entry.path(), dir_ / "content", glyphs_);
        EXPECT_TRUE(result.errors.empty());
        for (const auto& written : result.written) EXPECT_FALSE(fs::exists(source / written)) << written;
    }
}
