/*
 * Answers size and safe-area queries from one shared state: an injected value wins over the
 * attached platform, and without either a default size applies.
 */
#include "engine/ui/screen.h"

#include "engine/core/reset.h"
#include "engine/render/null_platform.h"
#include "engine/render/platform.h"

namespace engine {
namespace {

struct ScreenState {
    const Platform* platform = nullptr;
    std::optional<SizeF> size;
    std::optional<Rect> safeArea;
};

ScreenState& S() {
    static ScreenState state;
    Resets::Register(&state, [] { state = ScreenState{}; });
    return state;
}

SizeF CurrentSize() {
    auto& s = S();
    if (s.size) return *s.size;
    if (s.platform) return s.platform->WindowSize();
    return NullPlatform::kDefaultSize;
}

}  // namespace

float Screen::Width() { return CurrentSize().w; }
float Screen::Height() { return CurrentSize().h; }

Rect Screen::SafeArea() {
    auto& s = S();
    if (s.safeArea) return *s.safeArea;
    SizeF size = CurrentSize();
    // The platform's safe area belongs to its own window, so with an injected size the whole of
    // that size counts as safe.
    if (s.platform && !s.size) {
        RectF a = s.platform->SafeArea();  // top-left origin
        // Turns y around: in a window 1000 high, an area from 40 to 940 below the top starts 60
        // above the bottom.
        return {a.x, size.h - a.Bottom(), a.w, a.h};
    }
    return {0, 0, size.w, size.h};
}

void Screen::AttachPlatform(const Platform* platform) { S().platform = platform; }
void Screen::SetSize(std::optional<SizeF> size) { S().size = size; }
void Screen::SetSafeArea(std::optional<Rect> area) { S().safeArea = area; }
void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
