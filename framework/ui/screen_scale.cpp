/*
 * Reads the screen size once, when Instance is first called, and derives the scale from it; later
 * size changes go unnoticed until a reset drops the instance.
 */
#include "framework/ui/screen_scale.h"

#include <cmath>
#include <memory>

#include "engine/core/reset.h"
#include "engine/ui/screen.h"

namespace Framework {

ScreenScale::ScreenScale()
    : curScreenWidth(engine::Screen::Width()),
      curScreenHeight(engine::Screen::Height()),
      scale(ScaleFor(curScreenWidth, curScreenHeight)) {}

ScreenScale& ScreenScale::Instance() {
    static std::unique_ptr<ScreenScale> instance;
    if (!instance) {
        instance.reset(new ScreenScale());
        engine::Resets::Register(&instance, [] { instance.reset(); });
    }
    return *instance;
}

float ScreenScale::ScaleFor(float width, float height) {
    // A 1080 x 2400 screen passes this test: 720 / 1080 * 2400 is 1600, and 1600 / 1280 gives
    // 1.25.
    if (width <= 0 || height / width <= 1280.0f / 720.0f) return 1;
    return std::round(720.0f / width * height) / 1280.0f;
}

}  // namespace Framework
