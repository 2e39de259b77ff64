#pragma once
// Small file and folder helpers kept for development tools; the game itself does not call them.
#include <string>

namespace Framework {

struct IOTool {
    static bool FileExists(const std::string& path);
    static bool PathExists(const std::string& path);
    static bool WriteFile(const std::string& path, const std::string& content);
    // Whether the folder existed; creates it when it did not.
    static bool CheckAndCreateFloder(const std::string& path);
    // The folder with everything in it.
    static void DeleteDirectory(const std::string& path);
    // The files directly in the folder; sub-folders stay.
    static void DeleteFolderFiles(const std::string& path);

    static std::string FrameWorkFolderPath();
    static std::string GameAssetsFolderPath();
};

}  // namespace Framework
