#pragma once
// Where the game keeps its own files and where it finds its content.
//  - persistent data path: saves, preferences, logs, downloaded content;
//    $XDG_DATA_HOME/village-game (default ~/.local/share/village-game) unless the host sets another;
//  - content root: the built-in content (content/ of the build), next to the executables by default;
//  - streaming path: the content root's StreamingAssets folder.
#include <filesystem>
#include <string>

namespace engine::Paths {

const std::string& PersistentDataPath();
void SetPersistentDataPath(const std::filesystem::path& path);

const std::string& ContentRoot();
void SetContentRoot(const std::filesystem::path& path);

std::string StreamingAssetsPath();

// The folder holding the running executable.
std::filesystem::path ExecutableDir();

}  // namespace engine::Paths
