#pragma once
// The folder served to the content update at "/update/": the version list "ver" and the files it
// lists. Only plain relative names inside the folder are served.
#include <filesystem>
#include <optional>
#include <string_view>

namespace GameServer {

class UpdateFolder {
public:
    explicit UpdateFolder(std::filesystem::path root);
    // The file a request names, or nothing for an empty, absolute or "..", "." or "\" name, a
    // name that leaves the folder through a link, or anything that is not a regular file.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace GameServer
