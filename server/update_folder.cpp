/*
 * Maps a requested name to a regular file under one root: the name is checked as text first, then
 * the resolved path is compared with the root.
 */
#include "server/update_folder.h"

namespace GameServer {

namespace fs = std::filesystem;

UpdateFolder::UpdateFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    // Resolve compares canonical file paths with the root, so the root must be canonical too; one
    // that cannot be resolved stays as given.
    auto canonical = fs::canonical(root_, ec);
    if (!ec) root_ = canonical;
}

std::optional<fs::path> UpdateFolder::Resolve(std::string_view name) const {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return std::nullopt;
    fs::path relative(name);
    for (const auto& part : relative)
        if (part == ".." || part == "." || part.empty()) return std::nullopt;
    std::error_code ec;
    auto file = fs::canonical(root_ / relative, ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    // A link inside the folder may still point outside it.
    auto [rootEnd, fileIt] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    // The comparison goes by path components, not characters: with the root /srv/update, the file
    // /srv/update2/a differs at "update2" and is refused.
    if (rootEnd != root_.end()) return std::nullopt;
    return file;
}

}  // namespace GameServer
