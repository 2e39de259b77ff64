#pragma once
// Turns one recipe file into content: the atlas it names (a PNG sheet of every sprite and the
// atlas JSON listing each sprite's size, placeholder colour and place on the sheet) and its
// single pictures (map grounds, backgrounds). See content/atlases/README.md.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/painter.h"

namespace art {

struct RecipeResult {
    std::vector<std::string> written;  // asset paths
    std::vector<std::string> errors;
};

RecipeResult BuildRecipe(const std::filesystem::path& recipeFile, const std::filesystem::path& contentDir,
                         GlyphSource& glyphs);

// Writes straight-alpha RGBA8 pixels as a PNG; false on failure.
bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int w, int h);
// The same as a PNG, or as a JPEG when the file ends in .jpg or .jpeg.
bool WritePicture(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int w, int h);

}  // namespace art
