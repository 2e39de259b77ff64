#pragma once
// The rich-text tags our texts carry:
//   <color=#RRGGBB> … </color>, <color=#RRGGBBAA> … </color>, <size=N> … </size>, <b> … </b>
// Tags nest. Anything else between angle brackets, a malformed tag or a closing tag with no
// opening one is ordinary text and shows as written. A tag left open runs to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits `text` into runs of one style, in order; neighbouring runs of the same style merge
// and empty runs are dropped. A tag colour replaces the base colour's RGB and its alpha is
// multiplied by the base alpha, so fading a whole text fades its coloured words too.
std::vector<TextRun> ParseRichText(std::string_view text, Color color, int size);

// The whole text as one run, tags and all.
std::vector<TextRun> PlainText(std::string_view text, Color color, int size);

}  // namespace engine
