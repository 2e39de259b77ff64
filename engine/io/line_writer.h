#pragma once
// A text file written line by line; every line reaches the operating system before WriteLine
// returns, so a crash loses no line already written. UTF-8 without byte-order mark, "\n" endings.
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace engine::file {

class LineWriter {
public:
    enum class Mode { Truncate, Append };

    LineWriter() = default;
    ~LineWriter() { Close(); }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Creates missing parent folders. False when the file cannot be opened.
    bool Open(const std::filesystem::path& path, Mode mode = Mode::Append);
    bool IsOpen() const { return file_ != nullptr; }
    // Writes the text and a line feed, then flushes. False when closed or the write failed.
    bool WriteLine(std::string_view text);
    void Close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace engine::file
