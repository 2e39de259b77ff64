/*
 * Renders the UI into picture files without a window and measures the pixels that come back.
 * HeadlessScreen lends its platform and renderer to the UI host for its lifetime, and Shoot draws,
 * saves and reloads one frame. The free functions work on such pictures, turning node corners into
 * pixel boxes and examining frames by colour.
 */
#include "tests/support/headless_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/node.h"
#include "engine/ui/ui_host.h"

namespace test_support {

// Corner 0 is the bottom left and corner 2 the top right, so y swaps ends when flipped. Corners
// (100, 200) and (300, 260) at height 1280 give x 100 to 300 and y 1020 to 1080.
PixelBox BoxOf(const engine::Node* node, int height) {
    const auto c = node->rect().GetWorldCorners();
    return {static_cast<int>(c[0].x), height - static_cast<int>(c[2].y), static_cast<int>(c[2].x),
            height - static_cast<int>(c[0].y)};
}

int ChangedIn(const Screenshot& a, const Screenshot& b, PixelBox box) {
    int changed = 0;
    for (int y = std::max(0, box.y0); y < std::min(a.H(), box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(a.W(), box.x1); ++x)
            changed += a.Picture().At(x, y) == b.Picture().At(x, y) ? 0 : 1;
    return changed;
}

FrameMargins MarginsInside(const PngPicture& picture, int y, int innerLeft, int innerRight) {
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
    };
    // One side: the brightest pixel near the line must stand out of the face; then the face's run.
    auto side = [&](int line, int inward, bool& seen, int& run) {
        // `inward` is 1 on the left and -1 on the right, so one routine serves both sides. With
        // the line at 100 on the left, the face is read at 95 and the line sought from 98 to 102,
        // by its blue.
        const engine::Color face = picture.At(line - 5 * inward, y);
        int x = line - 2 * inward, peak = x;
        for (int i = 0; i <= 4; ++i, x += inward)
            if (picture.At(x, y).b > picture.At(peak, y).b) peak = x;
        seen = picture.At(peak, y).b >= face.b + 10;
        x = peak;
        while (x != peak + 3 * inward && !near(picture.At(x, y), face)) x += inward;  // the line's own pixels
        run = 0;
        for (; x >= 0 && x < picture.W() && near(picture.At(x, y), face); x += inward) ++run;
    };
    FrameMargins m;
    side(innerLeft, 1, m.leftLine, m.left);
    side(innerRight, -1, m.rightLine, m.right);
    return m;
}

bool NotFrameOrScreen(engine::Color c) {
    const bool face = c.r > 235 && c.g > 220 && c.b > 190;
    // The last condition asks for a clear brown: a greyish (150, 140, 130) passes the ranges but
    // not r > b + 40, so it counts as foreign.
    const bool border = c.r > 120 && c.r < 215 && c.g > 80 && c.g < 175 && c.b < 140 && c.r > c.b + 40;
    const bool screen = c.r < 70 && c.g < 70 && c.b < 70;
    return !face && !border && !screen;
}

HeadlessScreen::HeadlessScreen(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), renderer_(engine::sdl::SdlRenderer::CreateHeadless()) {
    if (renderer_) engine::UiHost::Attach(&platform_, renderer_.get());
}

HeadlessScreen::~HeadlessScreen() {
    // Runs before the members are destroyed, while the host's pointers to them are still valid.
    if (renderer_) engine::UiHost::Detach();
}

Screenshot HeadlessScreen::Shoot(const std::string& name, const char* keepVariable) {
    if (!renderer_) {
        ADD_FAILURE() << "no headless renderer to shoot " << name;
        return Screenshot("");
    }
    engine::UiHost::RenderFrame();
    std::string path = (dataDir_ / (name + ".png")).string();
    // A test's own variable holds the whole path, so repeated shots overwrite one file. The shared
    // one is a prefix, and each name gets its own file.
    if (const char* keep = std::getenv(keepVariable ? keepVariable : "VILLAGE_KEEP_SCREENSHOT"))
        path = keepVariable ? std::string(keep) : std::string(keep) + "." + name + ".png";
    if (!renderer_->SaveScreenshot(path)) {
        ADD_FAILURE() << "could not save the screenshot " << path;
        return Screenshot("");
    }
    return Screenshot(path);
}

}  // namespace test_support
