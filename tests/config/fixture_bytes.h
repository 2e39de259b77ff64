/*
 * Builds table files piece by piece, so that a test can get any length, tag or value wrong on
 * purpose. Field entries are joined with + into the content of a Row, rows into a body, and File
 * puts the header before it.
 */
#pragma once
// Hand-written table-data bytes for the tests: little-endian values, tags and structs.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/crypto/crypto.h"

namespace fixture {

inline std::string I32(std::int32_t v) {
    std::string b(4, '\0');
    std::memcpy(b.data(), &v, 4);
    return b;
}
inline std::string F32(float v) {
    std::string b(4, '\0');
    std::memcpy(b.data(), &v, 4);
    return b;
}
inline std::string Str(std::string_view text) { return I32(std::int32_t(text.size())) + std::string(text); }
// The kind fills the upper 16 bits and the index the lower: Tag(6, 1) is 0x00060001.
inline std::string Tag(int kind, int index) { return I32(kind * 65536 + index); }
inline std::string Struct(const std::string& content) { return I32(std::int32_t(content.size())) + content; }

// Field entries: tag and value.
inline std::string Int(int index, std::int32_t v) { return Tag(1, index) + I32(v); }
inline std::string Float(int index, float v) { return Tag(5, index) + F32(v); }
inline std::string Text(int index, std::string_view v) { return Tag(6, index) + Str(v); }
inline std::string Bool(int index, std::uint8_t raw) { return Tag(7, index) + std::string(1, char(raw)); }
inline std::string Enum(int index, std::int32_t v) { return Tag(8, index) + I32(v); }
inline std::string Nested(int index, const std::string& content) { return Tag(9, index) + Struct(content); }
inline std::string Row(int table, const std::string& content) { return I32(0x000A0000 + table) + Struct(content); }

// A whole file: header with a correct digest, then the body.
inline std::string File(const std::string& body, std::string_view buildId = "fixture") {
    // The digest covers the body alone, so damage built into the body before this call still
    // passes the digest check and reaches the row reader.
    return Str("TT") + I32(4) + Str(buildId) + Str(engine::crypto::Md5Hex(engine::crypto::AsBytes(body))) + body;
}

}  // namespace fixture
