#pragma once
// The version list of the content update ("ver"): a version number and, per file, its name,
// length and MD5. The text form, one item a line:
//   the version number
//   name length md5        (name relative to the content folder, "/" between folders)
// Blank lines are skipped. A list with a name that could leave its folder ("..", an absolute path,
// a drive letter), a bad length or a bad hash is refused as a whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

struct VersionEntry {
    std::string name;
    std::uint64_t len = 0;
    std::string hash;  // lowercase hexadecimal MD5
};

struct VersionList {
    int version = 0;
    std::vector<VersionEntry> entries;

    // Nothing (and `error` set) when the text is not a well-formed list.
    static std::optional<VersionList> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<VersionList> Load(const std::filesystem::path& path, std::string* error = nullptr);
    // The version number of the list at `path`, -1 when there is no readable list.
    static int LoadVersion(const std::filesystem::path& path);
    std::string ToText() const;
};

// Whether the local copy of `entry` under `folder` must be fetched: missing, or its length or MD5
// differs from the entry.
bool IsNew(const std::filesystem::path& folder, const VersionEntry& entry);

}  // namespace Framework
