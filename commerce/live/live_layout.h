#pragma once
// How a comment line of the live window is broken: the viewer's name, a separator and the start
// of the comment fill the first line, every further line holds `changeLines` characters.
#include <string>

namespace Game {

// Break positions counted in UTF-16 units of the comment (one per Chinese character).
std::u16string BreakComment(const std::u16string& name, std::u16string content, int changeLines);
// The rich text of one comment line, broken as above.
std::string CommentRichText(const std::string& usrName, const std::string& content, const std::string& nameColor,
                            const std::string& contentColor, int changeLines);
// Characters of a UTF-8 line, and the line cut after its first `count` characters (as the anchor
// types it).
int CharacterCount(const std::string& line);
std::string TypedPrefix(const std::string& line, int count);

}  // namespace Game
