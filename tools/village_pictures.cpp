// village-pictures: draws the game's pictures from the recipes into the build's content.
//   village-pictures RECIPE CONTENT_FOLDER
// RECIPE is one recipe file or a folder of them (*.json): each is one atlas and/or single
// pictures. The build runs one per recipe, so they draw in parallel. Fonts come from the
// system (colour emoji and the Chinese font) unless VILLAGE_EMOJI_FONT / VILLAGE_TEXT_FONT say.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tools/art/recipe.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: village-pictures RECIPE CONTENT_FOLDER\n");
        return 2;
    }
    const char* emoji = std::getenv("VILLAGE_EMOJI_FONT");
    const char* text = std::getenv("VILLAGE_TEXT_FONT");
    art::GlyphSource glyphs(emoji ? emoji : "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                            text ? text : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    std::vector<std::filesystem::path> recipes;
    if (std::filesystem::is_directory(argv[1])) {
        for (const auto& e : std::filesystem::directory_iterator(argv[1]))
            if (e.path().extension() == ".json") recipes.push_back(e.path());
    } else {
        recipes.push_back(argv[1]);
    }
    std::sort(recipes.begin(), recipes.end());
    int failures = 0;
    for (const auto& r : recipes) {
        auto result = art::BuildRecipe(r, argv[2], glyphs);
        for (const auto& e : result.errors) std::fprintf(stderr, "village-pictures: %s\n", e.c_str());
        failures += int(result.errors.size());
    }
    return failures ? 1 : 0;
}
