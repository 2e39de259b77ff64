/*
 * Types rich text out by animating a number of visible characters. Typewrite runs a tween from
 * zero to VisibleLength, and at each update Prefix rebuilds the line for the current number. Both
 * functions walk the text the same way, skipping tags and stepping by whole UTF-8 code points, so
 * their counts agree.
 */
#include "talk/talk_text.h"

#include <memory>

namespace Game::TalkText {
namespace {

// The byte length of the UTF-8 code point that starts with `lead`.
std::size_t CodePointLength(unsigned char lead) {
    // The lead byte alone decides: 0xE5 gives 3, while ASCII gives 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The end of a tag starting at `at` ('<'), or npos when it is not one.
std::size_t TagEnd(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at);
    // npos is passed on unchanged, since adding 1 would wrap it to 0.
    return close == std::string_view::npos ? close : close + 1;
}

}  // namespace

// A '<' with no '>' after it counts as an ordinary character: "<b>Hi</b>" gives 2 and "a<b" gives
// 3.
int VisibleLength(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t end = TagEnd(text, i);
            if (end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        i += CodePointLength(static_cast<unsigned char>(text[i]));
        ++count;
    }
    return count;
}

// With "<b>Hi</b>" and visible 1, the opening tag and H are kept, i is dropped, and the closing
// tag is still added because one tag is open, giving "<b>H</b>".
std::string Prefix(std::string_view text, int visible) {
    std::string out;
    int shown = 0;
    int open = 0;  // tags kept and not yet closed
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t end = TagEnd(text, i);
            if (end != std::string_view::npos) {
                const bool closing = i + 1 < text.size() && text[i + 1] == '/';
                const bool cut = visible >= 0 && shown >= visible;
                // Past the cut only the closing tags of tags kept are added, so every tag opened
                // is closed.
                if (!cut || (closing && open > 0)) {
                    out.append(text.substr(i, end - i));
                    open += closing ? -1 : 1;
                }
                i = end;
                continue;
            }
        }
        const std::size_t len = CodePointLength(static_cast<unsigned char>(text[i]));
        if (!(visible >= 0 && shown >= visible)) out.append(text.substr(i, len));
        i += len;
        // Counts dropped characters too; the cut depends only on shown having reached visible.
        ++shown;
    }
    return out;
}

engine::TweenPtr Typewrite(engine::Text* line, const std::string& text, float seconds, engine::Ease ease,
                           const engine::Object* owner, std::function<void()> done) {
    if (line) line->text.clear();
    auto shown = std::make_shared<float>(0.0f);
    // The tween's callbacks can run after the text object is gone, so they reach it through a
    // handle and check it each time.
    engine::Handle<engine::Text> target(line);
    auto tween = engine::Tweens::Float([shown] { return *shown; },
                                       [shown, target, text](float v) {
                                           *shown = v;
                                           // The cast rounds down, so at 4.9 four characters show.
                                           if (auto* t = target.Get()) t->text = Prefix(text, static_cast<int>(v));
                                       },
                                       static_cast<float>(VisibleLength(text)), seconds);
    tween->SetEase(ease)
        .SetTarget(line ? static_cast<const engine::Object*>(line) : owner)
        .OnComplete([target, text, done = std::move(done)] {
            // Writes the original text, whatever the last update left in the line.
            if (auto* t = target.Get()) t->text = text;
            if (done) done();
        });
    return tween;
}

}  // namespace Game::TalkText
