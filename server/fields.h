#pragma once
// Reading what a request carries: URL-encoded forms and queries, numbers, UTF-8 text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/route.h"

namespace GameServer {

// Splits "a=1&b=%E4%B8%AD" into decoded pairs ("+" is a space).
Fields ParseForm(std::string_view text);

// Only decimal digits, at least one and at most maxLength.
bool AllDigits(std::string_view s, std::size_t maxLength);
// A field of at most nine digits as a number; nothing when absent or anything else.
std::optional<int> SmallNumber(const Fields& fields, const std::string& name);

// The code point of the valid UTF-8 sequence at the start of s, and its length in bytes;
// nothing for a stray, cut, overlong or surrogate sequence.
std::optional<std::uint32_t> DecodeUtf8(std::string_view s, std::size_t& length);

}  // namespace GameServer
