#include "tests/support/headless_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "engine/ui/ui_host.h"

namespace test_support {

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
