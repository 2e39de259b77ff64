/*
 * Decodes length-prefixed values from a byte buffer, checks the header in front of them and turns
 * text into valid UTF-8. A top-level reader holds the cursor and child readers borrow it, so a
 * read through a child also moves the parent; only their bounds differ. Variable-length reads take
 * the length first, then check the bound, then copy and advance. The header comes first because
 * the digest check starts at the position where the header fields end. A bad length or a crossed
 * bound throws, while a header mismatch is returned as a FileState.
 */
#include "config/data_reader.h"

#include <algorithm>
#include <cstring>

#include "engine/crypto/crypto.h"

namespace TableData {

std::string_view FileStateName(FileState state) {
    switch (state) {
        case FileState::OK:
            return "OK";
        case FileState::InvalidTag:
            return "InvalidTag";
        case FileState::InvalidVersion:
            return "InvalidVersion";
        case FileState::InvalidType:
            return "InvalidType";
        case FileState::InvalidData:
            return "InvalidData";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "Unknown";
}

TableFormatError::TableFormatError(std::string detail)
    : std::runtime_error("Out of struct bound"), detail_(std::move(detail)) {}

DataReader::DataReader(std::span<const std::uint8_t> data) : DataReader(data, static_cast<std::int64_t>(data.size())) {}

// own_ keeps the full buffer size even when boundpos is smaller: reads stop at bound_, but the
// digest in ReadHeader runs to own_.size. cur_ points into this very object, so a member-wise copy
// would still use the original's cursor.
DataReader::DataReader(std::span<const std::uint8_t> data, std::int64_t boundpos)
    : own_{data.data(), static_cast<std::int64_t>(data.size()), 0},
      cur_(&own_),
      bound_(std::clamp<std::int64_t>(boundpos, 0, static_cast<std::int64_t>(data.size()))) {}

// Shares the parent's cursor and leaves own_ empty, so the top-level reader must outlive the
// child. The lower clamp limit is the current position, which keeps Remaining() from getting a
// negative size. ConvertNewLine is copied once; a later change on the parent does not reach this
// child.
DataReader::DataReader(DataReader& parent, std::int64_t boundpos)
    : ConvertNewLine(parent.ConvertNewLine),
      cur_(parent.cur_),
      bound_(std::clamp<std::int64_t>(boundpos, parent.cur_->pos, parent.bound_)) {}

void DataReader::FailBound(std::int64_t size, const char* what) const {
    throw TableFormatError(std::string(what) + " of " + std::to_string(size) + " bytes at byte " +
                           std::to_string(cur_->pos) + " passes the bound at byte " + std::to_string(bound_));
}

std::int32_t DataReader::ReadLength(const char* what) {
    // Taken before the read moves the cursor, so the error names the byte where the length itself
    // starts.
    const std::int64_t at = cur_->pos;
    const std::int32_t length = ReadRaw<std::int32_t>(what);
    if (length < 0)
        throw TableFormatError(std::string("negative ") + what + " " + std::to_string(length) + " at byte " +
                               std::to_string(at));
    return length;
}

std::vector<std::uint8_t> DataReader::ReadBytes() {
    const std::int32_t count = ReadLength("byte count");
    // Only checks the bound and does not advance, which is why the position is moved separately
    // below. It must come before the pointer is formed and the bytes are copied.
    ConsumeData(count, "byte run");
    const auto* begin = cur_->data + cur_->pos;
    cur_->pos += count;
    return {begin, begin + count};
}

std::string DataReader::ReadString() {
    const std::int32_t count = ReadLength("string length");
    ConsumeData(count, "string");
    std::string text = DecodeUtf8({reinterpret_cast<const char*>(cur_->data + cur_->pos), std::size_t(count)});
    // Advances by the stored byte count, not by text.size(), which differs once a broken sequence
    // has been replaced.
    cur_->pos += count;
    if (ConvertNewLine) {
        // The search resumes after each inserted newline. In the four characters a, backslash, n,
        // b the pair is found at 1, the text shrinks to three characters and the search goes on at
        // 2.
        std::size_t at = 0;
        while ((at = text.find("\\n", at)) != std::string::npos) text.replace(at, 2, "\n"), ++at;
    }
    return text;
}

std::int64_t DataReader::StructEnd() {
    const std::int64_t at = cur_->pos;
    const std::int32_t length = ReadLength("struct length");
    // The length counts from the byte after its own four. A length of 20 stored at byte 10 leaves
    // the position at 14 and puts the end at 34.
    const std::int64_t end = cur_->pos + length;
    if (end > bound_)
        throw TableFormatError("struct length " + std::to_string(length) + " at byte " + std::to_string(at) +
                               " passes the end of its parent at byte " + std::to_string(bound_));
    return end;
}

// An early return leaves the position just past the field that failed and does not touch digest. A
// header cut short throws TableFormatError instead of returning a state.
FileState DataReader::ReadHeaderFields(std::optional<std::string_view> expectBuildID, std::string& digest) {
    if (ReadString() != "TT") return FileState::InvalidTag;
    if (ReadInt32() != CombineFileVersion) return FileState::InvalidVersion;
    // Read even when no build id is expected, because the digest text follows it.
    const std::string buildId = ReadString();
    if (expectBuildID && buildId != *expectBuildID) return FileState::InvalidType;
    digest = ReadString();
    return FileState::OK;
}

bool DataReader::DigestMatches(std::span<const std::uint8_t> body, std::string_view digest) {
    return engine::crypto::Md5Hex(body) == digest;
}

FileState DataReader::ReadHeader(std::optional<std::string_view> expectBuildID) {
    std::string digest;
    const FileState state = ReadHeaderFields(expectBuildID, digest);
    if (state != FileState::OK) return state;
    // The digest covers every byte after it, to the very end of the buffer.
    const std::span<const std::uint8_t> body(cur_->data + cur_->pos, std::size_t(cur_->size - cur_->pos));
    return DigestMatches(body, digest) ? FileState::OK : FileState::InvalidData;
}

namespace {

// Length of the valid UTF-8 sequence starting at s[i] (1 to 4), or 0 when it is not valid;
// `got` is how many bytes belong to the broken sequence then (at least 1).
inline int SequenceLength(const unsigned char* s, std::size_t n, std::size_t i, int& got) {
    const unsigned char c = s[i];
    int len = 0;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 are left out as lead bytes: they could only encode ASCII in two bytes, which
    // UTF-8 forbids.
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        // After 0xE0 a second byte below 0xA0 would be an overlong form of a character under
        // U+0800; after 0xED one above 0x9F would be a UTF-16 surrogate.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        // The same idea for four bytes: 0xF0 needs at least 0x90 to reach U+10000, and 0xF4 may
        // not pass 0x8F, which ends at U+10FFFF.
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    }
    got = 1;
    if (len == 0) return 0;
    // Stops at the first byte that does not fit or at the end of the text. For E4 BD 41 it accepts
    // BD, rejects 41 and leaves got at 2, so the caller resumes at 41.
    while (got < len && i + got < n) {
        const unsigned char b = s[i + got];
        if (b < (got == 1 ? lo : 0x80u) || b > (got == 1 ? hi : 0xBFu)) break;
        ++got;
    }
    return got == len ? len : 0;
}

}  // namespace

std::string DecodeUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Fast path: valid text (all of a sound file) is taken as it stands.
    std::size_t i = 0;
    int got = 0;
    unsigned char c3 = 0;
    while (i < n) {
        // The mask tests the top bit of eight bytes at once; memcpy allows the load from an
        // unaligned address. When a word holds a non-ASCII byte, or fewer than eight bytes remain,
        // the single-byte loop finishes the run.
        if (s[i] < 0x80) {
            // Eight plain ASCII bytes at a time.
            std::uint64_t word;
            while (i + 8 <= n && (std::memcpy(&word, s + i, 8), (word & 0x8080808080808080ull) == 0)) i += 8;
            while (i < n && s[i] < 0x80) ++i;
            continue;
        }
        // The common three-byte characters (most Chinese text) without the general rules.
        if (((c3 = s[i]) >= 0xE1 && c3 <= 0xEC) || c3 == 0xEE || c3 == 0xEF) {
            // Lead bytes 0xE0 and 0xED are kept out of this branch because their second byte has a
            // narrower range. A failed test here falls through to SequenceLength, which decides.
            if (i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
                i += 3;
                continue;
            }
        }
        const int len = SequenceLength(s, n, i, got);
        if (len == 0) break;
        i += len;
    }
    if (i == n) return std::string(bytes);

    // Otherwise every broken sequence (its longest valid prefix) becomes one U+FFFD.
    std::string out(bytes.substr(0, i));
    // Goes on from the broken sequence where the first loop stopped, since everything before it is
    // already in out.
    while (i < n) {
        const int len = SequenceLength(s, n, i, got);
        if (len > 0) {
            out.append(bytes.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // got is at least 1, so the loop advances even on a stray byte.
            i += got;
        }
    }
    return out;
}

}  // namespace TableData
