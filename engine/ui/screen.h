#pragma once
// The screen as the UI sees it: its size in pixels and its safe area. Read from the host's
// platform when one is attached; tests (and odd devices) inject either value.
// Unlike the platform, the safe area here is measured from the bottom-left corner (y up), the way
// the UI's rect transforms measure.
#include <optional>

#include "engine/core/rect_transform.h"
#include "engine/render/rect.h"

namespace engine {

class Platform;

class Screen {
public:
    static float Width();
    static float Height();
    // x, y from the bottom-left corner, in pixels.
    static Rect SafeArea();

    static void AttachPlatform(const Platform* platform);
    static void SetSize(std::optional<SizeF> size);
    static void SetSafeArea(std::optional<Rect> area);

    static void Reset();
};

}  // namespace engine
