#pragma once
// The typewriter's view of a line: how many characters a reader sees, and the line cut after the
// first n of them with its rich-text tags kept whole (a colour tag is never shown half typed).
#include <string>
#include <string_view>

namespace Game::TalkText {

// Visible characters (UTF-8 code points outside <...> tags).
int VisibleLength(std::string_view text);
// The text up to its first `visible` characters (all of it when negative): the tags before the
// cut are kept, and of those after it only the closing ones.
std::string Prefix(std::string_view text, int visible);

}  // namespace Game::TalkText
