#pragma once
// File operations beyond whole reads and writes: copying with progress, replacing a file so that
// a crash never leaves it half written, and setting a file aside.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine::file {

// Called with the bytes copied so far and the total.
using CopyProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Copies `from` over `to` (creating its folder) in chunks, reporting after each one.
bool CopyWithProgress(const std::filesystem::path& from, const std::filesystem::path& to,
                      const CopyProgress& progress = {});

struct ReplaceOptions {
    // Keep the previous content as path + ".bak" (one backup, replaced each time).
    bool keepBackup = true;
    // Also wait until the data is on the storage device (fsync) before renaming; without it the
    // file still survives a crash of the program, but not necessarily a power loss.
    bool syncToDevice = false;
};

// Writes `content` to path + ".tmp", flushes it, and renames it over `path`: at every moment
// `path` holds either the old or the new content in full. Creates missing folders. False (and
// `path` untouched) when any step fails.
bool ReplaceAtomically(const std::filesystem::path& path, std::string_view content, ReplaceOptions options = {});

// Renames `path` to path + suffix, replacing an older file of that name. False when it fails.
bool MoveAside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace engine::file
