#pragma once
// Reader of the table-data file: little-endian values, tagged fields and length-prefixed structs.
// It knows values, tags and bounds, never tables or records. Every read is checked against the
// bound of the reader in use, and a child reader's bound never passes its parent's, so a damaged
// or hostile file ends in a TableFormatError instead of a read past the buffer.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace TableData {

// Kinds of a tag (high 16 bits); the low 16 bits are the field index.
enum class FieldType : std::int32_t {
    None = 0,
    Int32 = 1,
    Int64 = 2,
    UInt32 = 3,
    UInt64 = 4,
    Float = 5,
    String = 6,
    Bool = 7,
    Enum = 8,
    Struct = 9,
};
// Kind 10, one above Struct, marks a table row at the top level of the file (the table holder's
// business, not the reader's).

constexpr std::int32_t MakeTag(std::int32_t kind, std::int32_t index) { return kind * 65536 + index; }
constexpr std::int32_t MakeTag(FieldType kind, std::int32_t index) {
    return MakeTag(static_cast<std::int32_t>(kind), index);
}

// Result of the header check.
enum class FileState : std::int32_t { OK = 0, InvalidTag = 1, InvalidVersion = 2, InvalidType = 3, InvalidData = 4 };
std::string_view FileStateName(FileState state);

// A read that would pass a bound, or a length that cannot be right. what() is the game's fixed
// text "Out of struct bound"; detail() says what was read where.
class TableFormatError : public std::runtime_error {
public:
    explicit TableFormatError(std::string detail);
    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
};

class DataReader;
template <class T>
using DeserializeHandler = void (*)(T& ins, DataReader& reader);

class DataReader {
public:
    static constexpr std::int32_t CombineFileVersion = 4;

    // A top-level reader over the whole buffer, or bounded earlier.
    explicit DataReader(std::span<const std::uint8_t> data);
    DataReader(std::span<const std::uint8_t> data, std::int64_t boundpos);
    // A child over the parent's buffer and position; its bound never passes the parent's.
    DataReader(DataReader& parent, std::int64_t boundpos);
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    // When set, every backslash-n pair in a decoded string becomes a newline.
    bool ConvertNewLine = false;

    // Checks the "TT" tag, the version, the build id (only when one is expected) and the MD5
    // digest of every byte after it; on OK the position is the first body byte.
    FileState ReadHeader(std::optional<std::string_view> expectBuildID = std::nullopt);
    // The same checks without the digest: on OK, `digest` holds the file's digest text and the
    // position is the first body byte; DigestMatches(Remaining(), digest) completes the check.
    FileState ReadHeaderFields(std::optional<std::string_view> expectBuildID, std::string& digest);
    static bool DigestMatches(std::span<const std::uint8_t> body, std::string_view digest);

    // The next tag, or -1 when fewer than 4 bytes remain before the bound (nothing consumed).
    std::int32_t ReadTag() { return IsDataEnough(4) ? ReadRaw<std::int32_t>("tag") : -1; }
    std::int32_t ReadInt32() { return ReadRaw<std::int32_t>("int32"); }
    std::int64_t ReadInt64() { return ReadRaw<std::int64_t>("int64"); }
    std::uint32_t ReadUInt32() { return ReadRaw<std::uint32_t>("uint32"); }
    std::uint64_t ReadUInt64() { return ReadRaw<std::uint64_t>("uint64"); }
    float ReadFloat() { return ReadRaw<float>("float"); }
    bool ReadBool() { return ReadRaw<std::uint8_t>("bool") != 0; }
    std::vector<std::uint8_t> ReadBytes();
    // UTF-8 text; invalid byte sequences become U+FFFD.
    std::string ReadString();
    template <class E>
    E ReadEnum() {
        return static_cast<E>(ReadInt32());
    }

    // Reads a struct length L and hands a child bounded at the struct's end to `read`.
    // A negative L, or one that passes this reader's bound, is malformed.
    template <class Fn>
    void ReadStructWith(Fn&& read) {
        DataReader child(*this, StructEnd());
        read(child);
    }
    template <class T>
    T ReadStruct(DeserializeHandler<T> handler) {
        T ins{};
        ReadStructWith([&](DataReader& child) { handler(ins, child); });
        return ins;
    }

    // Fails with "Out of struct bound" unless `size` more bytes lie within the bound.
    void ConsumeData(std::int64_t size, const char* what = "value") {
        if (!IsDataEnough(size)) [[unlikely]]
            FailBound(size, what);
    }
    bool IsDataEnough(std::int64_t size) const { return size >= 0 && cur_->pos + size <= bound_; }

    std::int64_t Position() const { return cur_->pos; }
    // The bytes from the position to the bound, for a look ahead that reads nothing.
    std::span<const std::uint8_t> Remaining() const {
        return {cur_->data + cur_->pos, static_cast<std::size_t>(bound_ - cur_->pos)};
    }
    std::int64_t Bound() const { return bound_; }

private:
    struct Cursor {
        const std::uint8_t* data = nullptr;
        std::int64_t size = 0;
        std::int64_t pos = 0;
    };
    template <class T>
    T ReadRaw(const char* what) {
        ConsumeData(sizeof(T), what);
        T value;
        std::memcpy(&value, cur_->data + cur_->pos, sizeof(T));  // the file is little-endian, as are we
        cur_->pos += sizeof(T);
        return value;
    }
    [[noreturn]] void FailBound(std::int64_t size, const char* what) const;
    std::int64_t StructEnd();
    std::int32_t ReadLength(const char* what);

    Cursor own_;
    Cursor* cur_;
    std::int64_t bound_;
};

// Decodes UTF-8, replacing every invalid sequence with U+FFFD.
std::string DecodeUtf8(std::string_view bytes);

}  // namespace TableData
