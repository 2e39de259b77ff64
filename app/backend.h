#pragma once
// The window and renderer the host runs on:
//  - a desktop window (SDL) with its renderer, unless headless;
//  - headless: no window and nothing drawn, or SDL's software renderer when a screenshot is
//    wanted (no display needed).
// A desktop run on a machine without a display logs the failure and runs headless.
#include <memory>
#include <string>

#include "engine/render/platform.h"
#include "engine/render/renderer.h"

namespace Game {

struct Backend {
    std::unique_ptr<engine::Platform> platform;  // declared first: the renderer goes first
    std::unique_ptr<engine::Renderer> renderer;
    bool windowed = false;
};

Backend MakeBackend(bool headless, bool wantPictures);

}  // namespace Game
