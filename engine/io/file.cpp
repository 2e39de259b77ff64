/*
 * Reads and writes whole files, reporting failure through the return value. ReadAll works on one
 * descriptor from the checks to the last read, while WriteAll truncates the target in place and
 * first makes its parent folders through CreateDirectories.
 */
#include "engine/io/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace engine::file {
namespace fs = std::filesystem;

std::optional<std::string> ReadAll(const fs::path& path, std::uint64_t maxBytes) {
    // Non-blocking open: opening a FIFO for reading would otherwise wait for a writer for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Checking the open descriptor rather than the path ensures that the file tested is the file
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    bool ok = true;
    // A read may return fewer bytes than asked, so repeat until the size from fstat is reached;
    // bytes appended later are not read.
    while (got < content.size()) {
        ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;  // shrank since fstat
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    content.resize(got);
    return content;
}

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool WriteAll(const fs::path& path, std::string_view content) {
    if (path.has_parent_path() && !CreateDirectories(path.parent_path())) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flush before testing the stream, so that a failed write of buffered data shows in the
    // result.
    out.flush();
    return static_cast<bool>(out);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // A folder that is already there counts as success, even if creation reported an error.
    return !ec || fs::is_directory(path, ec);
}

}  // namespace engine::file
