/*
 * Fills one table, shared by the whole process, from a text asset and looks texts up in it.
 * Constructing a Localization loads the asset through AddEntries; the static methods then work on
 * the same table without an instance. Loading again only adds keys not yet present, unless Clear
 * ran in between. The table has no lock.
 */
#include "framework/localization.h"

#include <cstdio>

#include "engine/assets/text_asset.h"
#include "framework/const_define.h"
#include "framework/my_log.h"

namespace Framework {
namespace {

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string for each lookup.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Content = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

Content& content() {
    static Content table;
    return table;
}

// Length of the white-space character at the start of `s` (0 when there is none): ASCII white
// space and the Unicode spaces, the ideographic space included.
std::size_t LeadingSpace(std::string_view s) {
    if (s.empty()) return 0;
    unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    auto is = [&](std::string_view seq) { return s.starts_with(seq) ? seq.size() : 0; };
    // No sequence is a prefix of another, so at most one term is not zero and the sum is the
    // length of the match, such as 3 for the ideographic space.
    if (auto n = is("\xC2\x85") + is("\xC2\xA0") + is("\xE1\x9A\x80") + is("\xE3\x80\x80") + is("\xE2\x80\xA8") +
                 is("\xE2\x80\xA9") + is("\xE2\x80\xAF") + is("\xE2\x81\x9F"))
        return n;
    if (s.size() >= 3 && c == 0xE2 && static_cast<unsigned char>(s[1]) == 0x80) {
        unsigned char third = static_cast<unsigned char>(s[2]);
        if (third >= 0x80 && third <= 0x8A) return 3;  // U+2000..U+200A
    }
    return 0;
}

std::size_t TrailingSpace(std::string_view s) {
    if (s.empty()) return 0;
    unsigned char c = static_cast<unsigned char>(s.back());
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // The whole tail must be one space character. Without the comparison with n, the three bytes
    // of " é" would count as white space, because they begin with a space, and the letter would be
    // cut off.
    for (std::size_t n : {2u, 3u})
        if (s.size() >= n && LeadingSpace(s.substr(s.size() - n)) == n) return n;
    return 0;
}

std::string_view Trim(std::string_view s) {
    while (std::size_t n = LeadingSpace(s)) s.remove_prefix(n);
    while (std::size_t n = TrailingSpace(s)) s.remove_suffix(n);
    return s;
}

}  // namespace

Localization::Localization() : separator('=') { LoadChinseTxt(); }

void Localization::LoadChinseTxt() {
    auto text = engine::assets::LoadText(ConstDefine::Chinese_Txt);
    if (!text) {
        MyLog::LogError("The localisation text " + std::string(ConstDefine::Chinese_Txt) + " is missing");
        return;
    }
    AddEntries(*text, separator);
}

void Localization::AddEntries(std::string_view text, char separator) {
    auto& table = content();
    while (!text.empty()) {
        auto bar = text.find('|');
        std::string_view piece = Trim(text.substr(0, bar));
        text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
        auto equals = piece.find(separator);
        if (piece.empty() || equals == std::string_view::npos) continue;  // a piece without "=" has no text
        // Only the whole piece was trimmed, so spaces beside the separator stay: "a = b" gives the
        // key "a " and the text " b". Later separators belong to the text: "a=b=c" maps "a" to
        // "b=c".
        std::string_view key = piece.substr(0, equals);
        // Known texts are never replaced, so references returned by Get stay valid until Clear.
        if (table.find(key) != table.end()) continue;
        table.emplace(std::string(key), std::string(piece.substr(equals + 1)));
    }
}

const std::string& Localization::Get(std::string_view key) {
    static const std::string kNone;
    auto& table = content();
    auto it = table.find(key);
    if (it != table.end()) return it->second;
    // Room for the 20 digits of the largest 64-bit size and the terminator.
    char count[24];
    std::snprintf(count, sizeof count, "%zu", table.size());
    MyLog::LogError("本地化文本中 没有找到key 对应的value  key:" + std::string(key) + " content 长度" + count);
    return kNone;
}

std::size_t Localization::Count() { return content().size(); }

void Localization::Clear() { content().clear(); }

}  // namespace Framework
