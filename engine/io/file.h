#pragma once
// Whole-file reads and writes of UTF-8 text and bytes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::file {

std::optional<std::string> ReadAll(const std::filesystem::path& path);
// Replaces the file's content; creates missing parent folders. False when it cannot be written.
bool WriteAll(const std::filesystem::path& path, std::string_view content);
bool Exists(const std::filesystem::path& path);
bool CreateDirectories(const std::filesystem::path& path);

}  // namespace engine::file
