#pragma once
// The little UTF-8 handling that text layout needs.
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at `pos` and moves `pos` past it. A malformed byte decodes as
// U+FFFD and advances by one, so a bad string never stalls or overruns a loop.
char32_t Next(std::string_view text, std::size_t& pos);

// Chinese, Japanese and Korean ideographs, kana, CJK punctuation and full-width forms:
// a line may break before or after any of them.
bool IsCjk(char32_t c);

// CJK closing punctuation (，。、！？ and the like) never starts a line.
bool IsClosingPunctuation(char32_t c);

}  // namespace engine::utf8
