#pragma once
// Many content files in one archive file (the content delivered as a single download):
//
//   "VRES" count                       count: u32
//   count times: nameLength name offset length md5
//                                      nameLength: u32, name: UTF-8 asset path ("/" between
//                                      folders), offset and length: u64 from the file's start,
//                                      md5: the 16 bytes of the file's MD5
//   the files' bytes
//
// Numbers are little-endian. Opening reads only the directory; a file's bytes are read when asked.
// An archive whose directory is cut short, names a path that would leave the content, lists a
// name twice or points past its own end is refused as a whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::assets {

class ContentArchive {
public:
    struct Entry {
        std::string name;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        std::string md5;  // lowercase hexadecimal, as the version list writes it
    };

    // The archive at `path`; nothing (and `error` set) when it is missing or malformed.
    static std::optional<ContentArchive> Open(const std::filesystem::path& path, std::string* error = nullptr);
    // Writes `files` (name, bytes) as an archive; false when it cannot be written.
    static bool Write(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& files);

    const Entry* Find(std::string_view name) const;
    // A file's bytes; nothing when the archive does not hold it or can no longer be read.
    std::optional<std::string> Read(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::vector<Entry> entries_;  // sorted by name
};

}  // namespace engine::assets
