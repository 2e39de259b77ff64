/*
 * Copies, replaces and renames files. ReplaceAtomically writes the new content to a neighbouring
 * temporary file and renames it over the target only once it is complete, so a failure before that
 * leaves the old file in place. Syncing to the device and keeping a backup are optional steps
 * around that rename.
 */
#include "engine/io/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/io/file.h"

namespace engine::file {
namespace fs = std::filesystem;
namespace {

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// Loops because write may accept only part of the data, and retries when a signal interrupts it.
bool WriteFd(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is recorded in the folder, so the folder needs its own fsync to make it durable. This
// is best effort: errors are ignored.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool CopyWithProgress(const fs::path& from, const fs::path& to, const CopyProgress& progress) {
    std::error_code ec;
    auto total = fs::file_size(from, ec);
    if (ec) return false;
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    if (to.has_parent_path() && !CreateDirectories(to.parent_path())) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::vector<char> chunk(64 * 1024);
    std::uint64_t done = 0;
    if (progress) progress(0, total);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        auto got = in.gcount();
        // The final short read sets the stream's fail state but still delivers bytes, so the count
        // decides, not the state. For the same reason the result tests only bad() on the input.
        if (got <= 0) break;
        out.write(chunk.data(), got);
        if (!out) return false;
        done += static_cast<std::uint64_t>(got);
        if (progress) progress(done, total);
    }
    out.flush();
    return !in.bad() && static_cast<bool>(out);
}

bool ReplaceAtomically(const fs::path& path, std::string_view content, ReplaceOptions options) {
    fs::path folder = path.parent_path();
    if (!folder.empty() && !CreateDirectories(folder)) return false;
    // The temporary file sits beside the target because rename cannot cross file systems:
    // "save.dat" uses "save.dat.tmp".
    fs::path tmp = WithSuffix(path, ".tmp");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteFd(fd, content);
    if (ok && options.syncToDevice) ok = ::fsync(fd) == 0;
    // close comes first in the expression so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    if (options.keepBackup && fs::exists(path, ec)) {
        // A hard link keeps `path` in place while the backup is made; copy where links fail.
        fs::path backup = WithSuffix(path, ".bak");
        // Creating a link fails if the name exists, so the previous backup goes first. A failed
        // backup does not stop the replacement.
        fs::remove(backup, ec);
        fs::create_hard_link(path, backup, ec);
        if (ec) fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        fs::remove(tmp, ec);
        return false;
    }
    if (options.syncToDevice) SyncFolder(folder);
    return true;
}

// On success, rename replaces a file that already has the suffixed name.
bool MoveAside(const fs::path& path, std::string_view suffix) {
    return ::rename(path.c_str(), WithSuffix(path, suffix).c_str()) == 0;
}

}  // namespace engine::file
