#pragma once
// Whole-file reads and writes of UTF-8 text and bytes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::file {

// Reads are bounded so that a huge or endless file cannot exhaust memory.
inline constexpr std::uint64_t kDefaultReadLimit = 256ull << 20;

// The whole content of a regular file (symbolic links followed). Nothing for a folder, a FIFO, a
// device or a socket (none is opened in a way that could block), for a file larger than
// `maxBytes`, or when it cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path, std::uint64_t maxBytes = kDefaultReadLimit);
// Whether a regular file (symbolic links followed) is at `path`.
bool IsRegularFile(const std::filesystem::path& path);
// Replaces the file's content; creates missing parent folders. False when it cannot be written.
bool WriteAll(const std::filesystem::path& path, std::string_view content);
bool Exists(const std::filesystem::path& path);
bool CreateDirectories(const std::filesystem::path& path);

}  // namespace engine::file
