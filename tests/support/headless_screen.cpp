#include "tests/support/headless_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/node.h"
#include "engine/ui/ui_host.h"

namespace test_support {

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

HeadlessScreen::HeadlessScreen(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), renderer_(engine::sdl::SdlRenderer::CreateHeadless()) {
    if (renderer_) engine::UiHost::Attach(&platform_, renderer_.get());
}

HeadlessScreen::~HeadlessScreen() {
    if (renderer_) engine::UiHost::Detach();
}

Screenshot HeadlessScreen::Shoot(const std::string& name, const char* keepVariable) {
    if (!renderer_) {
        ADD_FAILURE() << "no headless renderer to shoot " << name;
        return Screenshot("");
    }
    engine::UiHost::RenderFrame();
    std::string path = (dataDir_ / (name + ".png")).string();
    if (const char* keep = std::getenv(keepVariable ? keepVariable : "VILLAGE_KEEP_SCREENSHOT"))
        path = keepVariable ? std::string(keep) : std::string(keep) + "." + name + ".png";
    if (!renderer_->SaveScreenshot(path)) {
        ADD_FAILURE() << "could not save the screenshot " << path;
        return Screenshot("");
    }
    return Screenshot(path);
}

}  // namespace test_support
