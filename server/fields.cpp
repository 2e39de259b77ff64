/*
 * Turns raw request text into values the handlers can use, and refuses what does not fit instead
 * of guessing. ParseForm cuts a form into pairs and decodes each half; SmallNumber then reads a
 * field through AllDigits, and DecodeUtf8 lets a caller walk a text one code point at a time.
 */
#include "server/fields.h"

namespace GameServer {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%E4" becomes 14 * 16 + 4 = 228, one raw byte; bytes are not checked as UTF-8 here.
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            // A "%" without two hex digits after it lands here too and stays as written.
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

Fields ParseForm(std::string_view text) {
    Fields out;
    while (!text.empty()) {
        auto amp = text.find('&');
        auto pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (pair.empty()) continue;
        // Splitting comes before decoding, so an encoded "%26" or "%3D" stays part of the name or
        // value. Only the first "=" divides: "a=b=c" gives "a" and "b=c".
        auto eq = pair.find('=');
        if (eq == std::string_view::npos)
            out.emplace(Decode(pair), "");
        else
            out.emplace(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
    }
    return out;
}

bool AllDigits(std::string_view s, std::size_t maxLength) {
    if (s.empty() || s.size() > maxLength) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<int> SmallNumber(const Fields& fields, const std::string& name) {
    auto it = fields.find(name);
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so stoi cannot throw here.
    if (it == fields.end() || !AllDigits(it->second, 9)) return std::nullopt;
    return std::stoi(it->second);
}

std::optional<std::uint32_t> DecodeUtf8(std::string_view s, std::size_t& length) {
    if (s.empty()) return std::nullopt;
    auto c = static_cast<unsigned char>(s[0]);
    length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || length > s.size()) return std::nullopt;
    // Drops the length bits of the lead byte. For E4 B8 AD the length is 3 and the mask 0x0F,
    // leaving 4; the loop then makes 0x138 and 0x4E2D.
    std::uint32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(s[k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length and catches overlong forms: C0 80 decodes to 0, below the 0x80
    // that two bytes must reach.
    if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

}  // namespace GameServer
