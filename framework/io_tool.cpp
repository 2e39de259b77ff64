/*
 * Wraps std::filesystem and the engine's file calls in small static helpers that keep no state;
 * the path checks answer false on an error instead of throwing.
 */
#include "framework/io_tool.h"

#include <filesystem>
#include <system_error>

#include "engine/core/paths.h"
#include "engine/io/file.h"

namespace Framework {
namespace fs = std::filesystem;

bool IOTool::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// True for a folder only; a regular file at this path gives false.
bool IOTool::PathExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IOTool::WriteFile(const std::string& path, const std::string& content) {
    return engine::file::WriteAll(path, content);
}

// The result tells the state before the call, so false does not say whether creating the folder
// succeeded.
bool IOTool::CheckAndCreateFloder(const std::string& path) {
    if (PathExists(path)) return true;
    engine::file::CreateDirectories(path);
    return false;
}

void IOTool::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    if (PathExists(path)) fs::remove_all(path, ec);
}

void IOTool::DeleteFolderFiles(const std::string& path) {
    if (!PathExists(path)) return;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // Some platforms refuse to delete a read-only file, so write permission is added first.
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(entry.path(), ec);
    }
}

std::string IOTool::FrameWorkFolderPath() { return engine::Paths::ContentRoot() + "/FrameWork"; }
std::string IOTool::GameAssetsFolderPath() { return engine::Paths::ContentRoot() + "/GameAssets"; }

}  // namespace Framework
