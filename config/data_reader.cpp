#include "config/data_reader.h"

#include <algorithm>
#include <cstring>

#include "engine/crypto/crypto.h"

namespace TableData {

std::string_view FileStateName(FileState state) {
    switch (state) {
        case FileState::OK: return "OK";
        case FileState::InvalidTag: return "InvalidTag";
        case FileState::InvalidVersion: return "InvalidVersion";
        case FileState::InvalidType: return "InvalidType";
        case FileState::InvalidData: return "InvalidData";
    }
    return "Unknown";
}

TableFormatError::TableFormatError(std::string detail)
    : std::runtime_error("Out of struct bound"), detail_(std::move(detail)) {}

DataReader::DataReader(std::span<const std::uint8_t> data)
    : DataReader(data, static_cast<std::int64_t>(data.size())) {}

DataReader::DataReader(std::span<const std::uint8_t> data, std::int64_t boundpos)
    : own_{data.data(), static_cast<std::int64_t>(data.size()), 0},
      cur_(&own_),
      bound_(std::clamp<std::int64_t>(boundpos, 0, static_cast<std::int64_t>(data.size()))) {}

DataReader::DataReader(DataReader& parent, std::int64_t boundpos)
    : ConvertNewLine(parent.ConvertNewLine),
      cur_(parent.cur_),
      bound_(std::clamp<std::int64_t>(boundpos, parent.cur_->pos, parent.bound_)) {}

void DataReader::ConsumeData(std::int64_t size, const char* what) {
    if (!IsDataEnough(size))
        throw TableFormatError(std::string(what) + " of " + std::to_string(size) + " bytes at byte " +
                               std::to_string(cur_->pos) + " passes the bound at byte " +
                               std::to_string(bound_));
}

template <class T>
T DataReader::ReadRaw(const char* what) {
    ConsumeData(sizeof(T), what);
    T value;
    std::memcpy(&value, cur_->data + cur_->pos, sizeof(T));  // the file is little-endian, as are we
    cur_->pos += sizeof(T);
    return value;
}

std::int32_t DataReader::ReadTag() {
    if (!IsDataEnough(4)) return -1;
    return ReadRaw<std::int32_t>("tag");
}
std::int32_t DataReader::ReadInt32() { return ReadRaw<std::int32_t>("int32"); }
std::int64_t DataReader::ReadInt64() { return ReadRaw<std::int64_t>("int64"); }
std::uint32_t DataReader::ReadUInt32() { return ReadRaw<std::uint32_t>("uint32"); }
std::uint64_t DataReader::ReadUInt64() { return ReadRaw<std::uint64_t>("uint64"); }
float DataReader::ReadFloat() { return ReadRaw<float>("float"); }
bool DataReader::ReadBool() { return ReadRaw<std::uint8_t>("bool") != 0; }

std::int32_t DataReader::ReadLength(const char* what) {
    const std::int64_t at = cur_->pos;
    const std::int32_t length = ReadRaw<std::int32_t>(what);
    if (length < 0)
        throw TableFormatError(std::string("negative ") + what + " " + std::to_string(length) + " at byte " +
                               std::to_string(at));
    return length;
}

std::vector<std::uint8_t> DataReader::ReadBytes() {
    const std::int32_t count = ReadLength("byte count");
    ConsumeData(count, "byte run");
    const auto* begin = cur_->data + cur_->pos;
    cur_->pos += count;
    return {begin, begin + count};
}

std::string DataReader::ReadString() {
    const std::int32_t count = ReadLength("string length");
    ConsumeData(count, "string");
    std::string text = DecodeUtf8({reinterpret_cast<const char*>(cur_->data + cur_->pos), std::size_t(count)});
    cur_->pos += count;
    if (ConvertNewLine) {
        std::size_t at = 0;
        while ((at = text.find("\\n", at)) != std::string::npos) text.replace(at, 2, "\n"), ++at;
    }
    return text;
}

std::int64_t DataReader::StructEnd() {
    const std::int64_t at = cur_->pos;
    const std::int32_t length = ReadLength("struct length");
    const std::int64_t end = cur_->pos + length;
    if (end > bound_)
        throw TableFormatError("struct length " + std::to_string(length) + " at byte " + std::to_string(at) +
                               " passes the end of its parent at byte " + std::to_string(bound_));
    return end;
}

FileState DataReader::ReadHeader(std::optional<std::string_view> expectBuildID) {
    if (ReadString() != "TT") return FileState::InvalidTag;
    if (ReadInt32() != CombineFileVersion) return FileState::InvalidVersion;
    const std::string buildId = ReadString();
    if (expectBuildID && buildId != *expectBuildID) return FileState::InvalidType;
    const std::string digest = ReadString();
    // The digest covers every byte after it, to the very end of the buffer.
    const std::span<const std::uint8_t> body(cur_->data + cur_->pos, std::size_t(cur_->size - cur_->pos));
    if (engine::crypto::Md5Hex(body) != digest) return FileState::InvalidData;
    return FileState::OK;
}

std::string DecodeUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Fast path: plain ASCII (most keys, paths and numbers).
    std::size_t i = 0;
    while (i < n && s[i] < 0x80) ++i;
    if (i == n) return std::string(bytes);

    std::string out(bytes.substr(0, i));
    out.reserve(n + 8);
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) { out.push_back(char(c)); ++i; continue; }
        int len = 0;
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; if (c == 0xE0) lo = 0xA0; if (c == 0xED) hi = 0x9F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; if (c == 0xF0) lo = 0x90; if (c == 0xF4) hi = 0x8F; }
        if (len == 0) { out += kReplacement; ++i; continue; }
        // Take the longest valid prefix; an incomplete sequence becomes one replacement character.
        int got = 1;
        while (got < len && i + got < n) {
            const unsigned char b = s[i + got];
            const unsigned l = got == 1 ? lo : 0x80, h = got == 1 ? hi : 0xBF;
            if (b < l || b > h) break;
            ++got;
        }
        if (got == len) out.append(bytes.substr(i, len));
        else out += kReplacement;
        i += got;
    }
    return out;
}

}  // namespace TableData
