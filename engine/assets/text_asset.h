#pragma once
// Finding content by its asset path ("Assets/GameAssets/Language/chinese.txt") and loading text.
// An asset path is relative to the content: an updated copy under the persistent data path's
// "Bundles" folder is used first, then the built-in content root. A path that would leave the
// content (absolute, "..", a drive or backslash form) is refused and logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::assets {

// Whether the path stays inside the folder it is looked up in.
bool IsContentPath(std::string_view assetPath);

// The file an asset path names, or nothing when it is refused or exists nowhere.
std::optional<std::filesystem::path> Resolve(std::string_view assetPath);

// The whole text of a text asset (a leading UTF-8 byte-order mark removed), or nothing.
std::optional<std::string> LoadText(std::string_view assetPath);

// A built-in resource under the content root's "Resources" folder, named without its extension
// ("Address"); the plain name is tried first, then ".txt", ".json" and ".bytes".
std::optional<std::string> LoadResourceText(std::string_view resourcePath);

}  // namespace engine::assets
