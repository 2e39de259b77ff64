#include "commerce/live/live_layout.h"

#include <algorithm>
#include <codecvt>
#include <locale>

#include "engine/render/utf8.h"

namespace Game {

namespace {

std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t>& Utf16() {
    static std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t> convert;
    return convert;
}

}  // namespace

std::u16string BreakComment(const std::u16string& name, std::u16string content, int changeLines) {
    const int c = std::max(1, changeLines);
    const int length = static_cast<int>(content.size());
    // A name as long as a whole line puts the comment on the next line, never before its start.
    const int m = std::min(static_cast<int>(name.size()), c - 1);
    int breaks = length / c;
    if ((length - c * breaks) + m + 1 > c) ++breaks;
    int pos = c - (m + 1);
    int lineStart = 0;  // where the comment's current line starts
    auto size = [&] { return static_cast<int>(content.size()); };
    // The breaks of the rule, and one more should a break moved back below leave a line too long.
    for (int i = 0; (i < breaks && pos <= size()) || (i >= breaks && size() - lineStart > c && pos < size()); ++i) {
        // A line never starts with closing punctuation ("！", "，"): the character before it
        // goes down with it.
        int at = pos;
        while (at > lineStart + 1 && at < size() &&
               engine::utf8::IsClosingPunctuation(content[static_cast<std::size_t>(at)]))
            --at;
        content.insert(static_cast<std::size_t>(at), 1, u'\n');
        lineStart = at + 1;
        pos = lineStart + c;
    }
    return content;
}

std::string CommentRichText(const std::string& usrName, const std::string& content, const std::string& nameColor,
                            const std::string& contentColor, int changeLines) {
    std::u16string name16, content16;
    try {
        name16 = Utf16().from_bytes(usrName);
        content16 = Utf16().from_bytes(content);
    } catch (const std::range_error&) {
        return "<color=" + nameColor + ">" + usrName + "  </color><color=" + contentColor + ">" + content + "</color>";
    }
    const std::string broken = Utf16().to_bytes(BreakComment(name16, content16, changeLines));
    return "<color=" + nameColor + ">" + usrName + "  </color><color=" + contentColor + ">" + broken + "</color>";
}

namespace {

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int CharacterCount(const std::string& line) {
    return static_cast<int>(std::count_if(line.begin(), line.end(), [](char c) { return !Continuation(c); }));
}

std::string TypedPrefix(const std::string& line, int count) {
    if (count <= 0) return {};
    std::size_t end = 0;
    for (int seen = 0; end < line.size(); ++end) {
        if (Continuation(line[end])) continue;
        if (seen++ == count) break;
    }
    return line.substr(0, end);
}

}  // namespace Game
