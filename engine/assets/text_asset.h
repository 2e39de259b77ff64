#pragma once
// Finding content by its asset path ("Assets/GameAssets/Language/chinese.txt") and loading text.
// An asset path is relative to the content: an updated copy under the persistent data path's
// "Bundles" folder is used first, then the content archive when one is mounted, then the built-in
// content root. A path that would leave the content (absolute, "..", a drive or backslash form)
// is refused and logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::assets {

class ContentArchive;

// Whether the path stays inside the folder it is looked up in.
bool IsContentPath(std::string_view assetPath);

// The file an asset path names, or nothing when it is refused or exists nowhere. A file of the
// archive is taken out of it into the persistent data path's "ArchiveFiles" folder the first
// time, for readers that open files by path (pictures, sounds).
std::optional<std::filesystem::path> Resolve(std::string_view assetPath);

// The content archive searched between the updated files and the built-in content. Mounting
// another replaces it and throws away the files taken out of the earlier one.
void MountArchive(ContentArchive archive);
void UnmountArchive();
const ContentArchive* MountedArchive();

// The whole text of a text asset (a leading UTF-8 byte-order mark removed), or nothing.
std::optional<std::string> LoadText(std::string_view assetPath);

// A built-in resource under the content root's "Resources" folder, named without its extension
// ("Address"); the plain name is tried first, then ".txt", ".json" and ".bytes".
std::optional<std::string> LoadResourceText(std::string_view resourcePath);

}  // namespace engine::assets
