/*
 * Holds one C stream at a time: Open closes the previous one first, and a null handle marks the
 * closed state, so Close can be repeated.
 */
#include "engine/io/line_writer.h"

#include "engine/io/file.h"

namespace engine::file {

bool LineWriter::Open(const std::filesystem::path& path, Mode mode) {
    Close();
    if (path.has_parent_path() && !CreateDirectories(path.parent_path())) return false;
    file_ = std::fopen(path.c_str(), mode == Mode::Append ? "ab" : "wb");
    return file_ != nullptr;
}

bool LineWriter::WriteLine(std::string_view text) {
    if (!file_) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    // The line feed and flush are attempted even after a short write; ok carries the failure to
    // the result.
    ok = std::fputc('\n', file_) != EOF && ok;
    return std::fflush(file_) == 0 && ok;
}

void LineWriter::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine::file
