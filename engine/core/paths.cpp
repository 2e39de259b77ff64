/*
 * Works out the persistent data folder and the content root, each computed on first use and kept
 * in a function-local static that its setter overwrites. The getters return references to those
 * statics, so a later setter call changes what a held reference reads. The streaming path is
 * rebuilt on each call and so follows SetContentRoot.
 */
#include "engine/core/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine::Paths {
namespace fs = std::filesystem;
namespace {

std::string DefaultPersistentPath() {
    // A variable that is set but empty counts as unset, here and for HOME below.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "village-game").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local/share/village-game").string();
}

std::string DefaultContentRoot() {
    // build/bin/<exe> -> build/content
    return (ExecutableDir().parent_path() / "content").lexically_normal().string();
}

std::string& Persistent() {
    static std::string path = DefaultPersistentPath();
    return path;
}

std::string& Content() {
    static std::string path = DefaultContentRoot();
    return path;
}

}  // namespace

const std::string& PersistentDataPath() { return Persistent(); }

void SetPersistentDataPath(const fs::path& path) {
    std::error_code ec;
    // Resolved against the current directory now, so a later change of directory does not move it.
    auto absolute = fs::absolute(path, ec);
    Persistent() = (ec ? path : absolute).lexically_normal().string();
}

const std::string& ContentRoot() { return Content(); }

void SetContentRoot(const fs::path& path) {
    std::error_code ec;
    auto absolute = fs::absolute(path, ec);
    Content() = (ec ? path : absolute).lexically_normal().string();
}

std::string StreamingAssetsPath() { return (fs::path(ContentRoot()) / "StreamingAssets").string(); }

fs::path ExecutableDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path();
    return exe.parent_path();
}

}  // namespace engine::Paths
