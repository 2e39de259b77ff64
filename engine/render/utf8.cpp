/*
 * Decodes UTF-8 one code point at a time and classifies code points for line breaking. The
 * functions keep no state: the caller holds the position and passes the decoded value to the
 * tests. Next needs pos below the text's size, since it reads the lead byte without a check.
 */
#include "engine/render/utf8.h"

namespace engine::utf8 {

char32_t Next(std::string_view text, std::size_t& pos) {
    constexpr char32_t kBad = 0xFFFD;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return kBad;
    }
    // Keeps the lead byte's payload, 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9, 3
    // shifted left by 6 and joined with hex 29 gives E9.
    char32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kBad;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // A value below the minimum for its length is an overlong form, rejected like surrogates and
    // values past 10FFFF.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kBad;
    }
    pos += extra + 1;
    return c;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF)     // radicals, CJK punctuation, kana, ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)  // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)  // compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)  // full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsClosingPunctuation(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'；':
        case U'：':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U'〉':
        case U'】':
        case U'…':
        case U'～':
        case U'·':
            return true;
        default:
            return false;
    }
}

}  // namespace engine::utf8
