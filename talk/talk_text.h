#pragma once
// The typewriter's view of a line: how many characters a reader sees, and the line cut after the
// first n of them with its rich-text tags kept whole (a colour tag is never shown half typed).
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/tween.h"
#include "engine/ui/graphic.h"

namespace Game::TalkText {

// Visible characters (UTF-8 code points outside <...> tags).
int VisibleLength(std::string_view text);
// The text up to its first `visible` characters (all of it when negative): the tags before the
// cut are kept, and of those after it only the closing ones.
std::string Prefix(std::string_view text, int visible);

// Types `text` into `line` over `seconds` with `ease`, then shows it whole and calls `done`. The
// tween belongs to the line (or to `owner` when there is no line) and stops with it.
engine::TweenPtr Typewrite(engine::Text* line, const std::string& text, float seconds, engine::Ease ease,
                           const engine::Object* owner, std::function<void()> done);

}  // namespace Game::TalkText
