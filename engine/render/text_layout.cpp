/*
 * Turns styled runs into positioned pieces in stages. LayoutText has Tokenize cut each run into
 * tokens, measures them, and has Group join those that must stay together into clusters. It then
 * fills lines cluster by cluster with fragments, which hold run indexes and byte ranges rather
 * than text. A last pass works out line heights and widths, aligns the lines and copies the
 * fragments out as pieces.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

#include "engine/render/utf8.h"

namespace engine {

namespace {

enum class Kind { Word, Space, Cjk, Newline };

// A word, a run of spaces, one CJK character or a line feed, inside one run.
struct Token {
    int run;
    std::size_t begin, end;  // bytes of the run's text
    Kind kind;
    char32_t first;
    float width = 0;
};

// Tokens with no break opportunity between them.
struct Cluster {
    std::size_t first, last;  // tokens [first, last)
    Kind kind;                // Space and Newline clusters hold one token
    float width = 0;
};

// Part of a line before alignment: x counts from the start of the line.
struct Fragment {
    int run;
    std::size_t begin, end;
    float x, width;
    bool space;
};

struct Line {
    std::vector<Fragment> fragments;
    float cursor = 0;
    int emptySize = 0;  // font size giving the height of a line with nothing on it
};

// Tolerance in pixels for rounding in summed advances: at width 100, a line reaching 100.005 still
// fits.
constexpr float kSlack = 0.01f;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

Kind KindOf(char32_t c) {
    if (c == U'\n') return Kind::Newline;
    if (IsSpace(c)) return Kind::Space;
    if (utf8::IsCjk(c)) return Kind::Cjk;
    return Kind::Word;
}

// Tokens never cross a run, so each can be measured in one size and weight. Widths stay 0 until
// LayoutText fills them in, which must happen before Group adds them up.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        std::string_view text = runs[r].text;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t begin = pos;
            char32_t c = utf8::Next(text, pos);
            // A carriage return yields no token, so CR LF breaks once. It also ends the token
            // before it, which keeps its byte out of the drawn text.
            if (c == U'\r') continue;
            // The two characters backslash and n, as table and localised texts write a line
            // break, break the line like a line feed.
            if (c == U'\\' && pos < text.size() && text[pos] == 'n') {
                ++pos;
                tokens.push_back({r, begin, pos, Kind::Newline, U'\n'});
                continue;
            }
            Kind kind = KindOf(c);
            if (kind == Kind::Word || kind == Kind::Space) {
                // Extend over the following characters of the same kind.
                for (std::size_t next = pos; next < text.size();) {
                    std::size_t at = next;
                    char32_t d = utf8::Next(text, next);
                    const bool lineBreak = d == U'\\' && next < text.size() && text[next] == 'n';
                    if (d == U'\r' || lineBreak || KindOf(d) != kind) {
                        // Step back to the start of the character that does not belong, so the
                        // outer loop decides what it is.
                        pos = at;
                        break;
                    }
                    pos = next;
                }
            }
            tokens.push_back({r, begin, pos, kind, c});
        }
    }
    return tokens;
}

// Two Word tokens give false, so a word whose second half is bold still wraps as one. A space on
// either side wins over the punctuation rule.
bool BreakBetween(const Token& a, const Token& b) {
    if (a.kind == Kind::Space || b.kind == Kind::Space) return true;
    if (b.kind == Kind::Cjk && utf8::IsClosingPunctuation(b.first)) return false;
    return a.kind == Kind::Cjk || b.kind == Kind::Cjk;
}

std::vector<Cluster> Group(const std::vector<Token>& tokens) {
    std::vector<Cluster> clusters;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // tokens[i - 1] is the last token of the newest cluster. Newlines are tested here because
        // BreakBetween does not look for them.
        bool join = !clusters.empty() && t.kind != Kind::Newline && clusters.back().kind != Kind::Newline &&
                    !BreakBetween(tokens[i - 1], t);
        if (join) {
            clusters.back().last = i + 1;
            clusters.back().width += t.width;
        } else {
            // CJK clusters become Word because lines are filled the same way for both.
            clusters.push_back({i, i + 1, t.kind == Kind::Cjk ? Kind::Word : t.kind, t.width});
        }
    }
    return clusters;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextBox& box, const TextMeasure& measure) {
    TextLayout layout;
    if (runs.empty()) return layout;

    std::vector<Token> tokens = Tokenize(runs);
    for (Token& t : tokens) {
        if (t.kind == Kind::Newline) continue;
        const TextRun& run = runs[t.run];
        t.width = measure.Advance(std::string_view(run.text).substr(t.begin, t.end - t.begin), run.size, run.bold);
    }
    std::vector<Cluster> clusters = Group(tokens);

    const bool wrap = box.wrap && box.width > 0;
    std::vector<Line> lines(1);
    lines.back().emptySize = runs.front().size;
    bool softStart = false;  // the current line began because the previous one was full
    auto newLine = [&](bool soft, int emptySize) {
        lines.emplace_back();
        lines.back().emptySize = emptySize;
        softStart = soft;
    };
    auto append = [&](int run, std::size_t begin, std::size_t end, float width, bool space) {
        Line& line = lines.back();
        line.fragments.push_back({run, begin, end, line.cursor, width, space});
        line.cursor += width;
    };

    for (const Cluster& cluster : clusters) {
        const Token& head = tokens[cluster.first];
        if (cluster.kind == Kind::Newline) {
            newLine(false, runs[head.run].size);
            continue;
        }
        if (cluster.kind == Kind::Space) {
            // Spaces that would open a wrapped line are dropped, while those at the start of the
            // text or after a line feed stay as indentation. Spaces never wrap themselves: they
            // may hang past the edge, and the next word moves down.
            if (!(softStart && lines.back().fragments.empty()))
                append(head.run, head.begin, head.end, head.width, true);
            continue;
        }
        Line* line = &lines.back();
        // With a box of 100, a cursor at 95 and a word of 20, 115 is over 100.01 and the word
        // starts a new line. On an empty line the cluster stays put whatever its width, so no
        // blank line comes before it.
        if (wrap && !line->fragments.empty() && line->cursor + cluster.width > box.width + kSlack) {
            newLine(true, runs[head.run].size);
            line = &lines.back();
        }
        if (!wrap || cluster.width <= box.width + kSlack) {
            for (std::size_t i = cluster.first; i < cluster.last; ++i)
                append(tokens[i].run, tokens[i].begin, tokens[i].end, tokens[i].width, false);
            continue;
        }
        // Wider than the box on its own: break between characters, at least one per line.
        for (std::size_t i = cluster.first; i < cluster.last; ++i) {
            const Token& t = tokens[i];
            const TextRun& run = runs[t.run];
            std::string_view text = run.text;
            for (std::size_t pos = t.begin; pos < t.end;) {
                std::size_t begin = pos;
                utf8::Next(text, pos);
                float w = measure.Advance(text.substr(begin, pos - begin), run.size, run.bold);
                if (!lines.back().fragments.empty() && lines.back().cursor + w > box.width + kSlack)
                    newLine(true, run.size);
                append(t.run, begin, pos, w, false);
            }
        }
    }

    // Metrics and placement, line by line.
    struct Metrics {
        float ascent = 0, height = 0, width = 0;
        std::size_t visible = 0;  // fragments before the trailing spaces
    };
    std::vector<Metrics> metrics(lines.size());
    float total = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        Metrics& m = metrics[l];
        for (const Fragment& f : line.fragments) {
            m.ascent = std::max(m.ascent, measure.Ascent(runs[f.run].size));
            m.height = std::max(m.height, measure.LineHeight(runs[f.run].size));
        }
        if (line.fragments.empty()) {
            m.ascent = measure.Ascent(line.emptySize);
            m.height = measure.LineHeight(line.emptySize);
        }
        // Trailing spaces count for the line's height but not its width, so a centred line is
        // centred on what can be seen. A line of spaces alone has width 0 and yields no pieces.
        m.visible = line.fragments.size();
        while (m.visible > 0 && line.fragments[m.visible - 1].space) --m.visible;
        if (m.visible > 0) m.width = line.fragments[m.visible - 1].x + line.fragments[m.visible - 1].width;
        total += m.height;
        layout.size.w = std::max(layout.size.w, m.width);
    }
    layout.size.h = total;
    layout.lines = static_cast<int>(lines.size());

    // Text taller than the box can start above it: with height 40 and a total of 60, Middle starts
    // at -10 and both ends overflow equally.
    float y = box.vAlign == VAlign::Top      ? 0
              : box.vAlign == VAlign::Middle ? (box.height - total) / 2
                                             : box.height - total;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const Metrics& m = metrics[l];
        float x = box.hAlign == HAlign::Left     ? 0
                  : box.hAlign == HAlign::Center ? (box.width - m.width) / 2
                                                 : box.width - m.width;
        for (std::size_t i = 0; i < m.visible; ++i) {
            const Fragment& f = line.fragments[i];
            const TextRun& run = runs[f.run];
            // Adjoining fragments of one run become one piece. A skipped carriage return leaves a
            // gap in the bytes and so starts a new piece, and i > 0 prevents a merge with the line
            // above.
            if (!layout.pieces.empty() && i > 0 && line.fragments[i - 1].run == f.run &&
                line.fragments[i - 1].end == f.begin) {
                TextPiece& last = layout.pieces.back();
                last.text.append(run.text, f.begin, f.end - f.begin);
                last.width += f.width;
                continue;
            }
            // Different sizes share a baseline: with a line ascent of 30 and a run ascent of 20,
            // the smaller piece sits 10 lower.
            layout.pieces.push_back({run.text.substr(f.begin, f.end - f.begin), run.color, run.size, run.bold, x + f.x,
                                     y + m.ascent - measure.Ascent(run.size), f.width});
        }
        y += m.height;
    }
    return layout;
}

}  // namespace engine
