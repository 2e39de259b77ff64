#pragma once
// The content check: what the tables and templates name must be in the built content.
//   - every sprite a template or table names (atlas + sprite name) has a picture;
//   - every clip of the audio clip list has a file;
//   - every asset path ("Assets/…" with an extension) named by a table or a content file exists.
// Later windows bring new names; this check is what keeps any of them from being left behind.
#include <filesystem>
#include <string>
#include <vector>

namespace ContentTools {

struct ContentProblems {
    std::vector<std::string> spritesWithoutPicture;  // "atlas path: sprite name (named by file)"
    std::vector<std::string> clipsWithoutFile;       // clip asset paths
    std::vector<std::string> missingAssets;          // "asset path (named by file)"

    bool Empty() const { return spritesWithoutPicture.empty() && clipsWithoutFile.empty() && missingAssets.empty(); }
};

// `contentRoot`: the built content (the build's content folder); `tableSources`: the folder of
// the table source files (content/tables).
ContentProblems CheckContent(const std::filesystem::path& contentRoot, const std::filesystem::path& tableSources);

}  // namespace ContentTools
