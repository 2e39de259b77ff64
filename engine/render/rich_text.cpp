/*
 * Splits tagged text into runs of one style in a single pass from left to right. Colours and sizes
 * are stacks with the caller's values at the bottom, and bold is a depth count, so tags of
 * different kinds may overlap and a closing tag undoes the latest opening of its own kind. Text
 * before a recognised tag is added in the style that held until then; unrecognised tags stay in
 * the text.
 */
#include "engine/render/rich_text.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

// Font sizes a tag may ask for; a larger number is taken as ordinary text.
constexpr int kMaxTagSize = 1000;

struct Style {
    Color color;
    int size;
    bool bold;
};

class Builder {
public:
    // Text in the same style as the last run is appended to it, so a tag that changes nothing does
    // not split a run.
    void Add(std::string_view text, const Style& s) {
        if (text.empty()) return;
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (last.color == s.color && last.size == s.size && last.bold == s.bold) {
                last.text.append(text);
                return;
            }
        }
        runs_.push_back({std::string(text), s.color, s.size, s.bold});
    }
    std::vector<TextRun> Take() { return std::move(runs_); }

private:
    std::vector<TextRun> runs_;
};

std::optional<int> ParseSize(std::string_view digits) {
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end is checked too: "12px" is refused. A number too large for int sets ec.
    if (ec != std::errc() || end != digits.data() + digits.size() || value <= 0 || value > kMaxTagSize)
        return std::nullopt;
    return value;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color color, int size) {
    Builder out;
    std::vector<Color> colors{color};
    std::vector<int> sizes{size};
    int boldDepth = 0;
    auto style = [&] { return Style{colors.back(), sizes.back(), boldDepth > 0}; };

    std::size_t plainStart = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find('<', pos);
        if (open == std::string_view::npos) break;
        std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) break;
        // A '<' inside the candidate tag means the first '<' was plain text.
        std::size_t inner = text.find('<', open + 1);
        // When there is no further '<', inner is npos, the largest value, and the test fails.
        if (inner < close) {
            pos = inner;
            continue;
        }
        std::string_view tag = text.substr(open + 1, close - open - 1);
        bool known = true;
        if (tag == "b") {
            out.Add(text.substr(plainStart, open - plainStart), style());
            ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
            out.Add(text.substr(plainStart, open - plainStart), style());
            --boldDepth;
        } else if (tag.starts_with("color=") && Color::FromHex(tag.substr(6))) {
            out.Add(text.substr(plainStart, open - plainStart), style());
            Color c = *Color::FromHex(tag.substr(6));
            // The text's own alpha carries over to tagged colours: with a base alpha of 128, an
            // opaque tag colour also gets 128.
            colors.push_back(c.WithAlphaScaled(color.a));
        } else if (tag == "/color" && colors.size() > 1) {
            // The size test keeps the base colour on the stack, so style can always read back(); a
            // surplus closing tag is shown as text.
            out.Add(text.substr(plainStart, open - plainStart), style());
            colors.pop_back();
        } else if (tag.starts_with("size=") && ParseSize(tag.substr(5))) {
            out.Add(text.substr(plainStart, open - plainStart), style());
            sizes.push_back(*ParseSize(tag.substr(5)));
        } else if (tag == "/size" && sizes.size() > 1) {
            out.Add(text.substr(plainStart, open - plainStart), style());
            sizes.pop_back();
        } else {
            known = false;
        }
        pos = close + 1;
        // After an unknown tag plainStart stays put, so the tag is added along with the text
        // around it.
        if (known) plainStart = pos;
    }
    // Adds what is left, including a '<' that is never closed. Tags still open simply last to the
    // end.
    out.Add(text.substr(plainStart), style());
    return out.Take();
}

std::vector<TextRun> PlainText(std::string_view text, Color color, int size) {
    if (text.empty()) return {};
    return {TextRun{std::string(text), color, size, false}};
}

}  // namespace engine
