#pragma once
// The software renderer and a null platform attached to the UI host for one test's pictures:
// created and attached on construction, detached on destruction (also when an ASSERT leaves the
// test early, so the host never keeps pointers to a gone renderer).
//
//   test_support::HeadlessScreen screen(DataDir());
//   ASSERT_TRUE(screen.Ready());
//   ... open windows, StepSeconds ...
//   const test_support::Screenshot shot = screen.Shoot("village");
//   ASSERT_TRUE(shot.Loaded());
//   EXPECT_EQ(shot.At(0, 320), ...);  // from the screen's centre, y up
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "tests/support/png_picture.h"

namespace engine {
class Node;
}

namespace test_support {

// A saved frame read back. Empty (not Loaded) when the frame could not be saved.
class Screenshot {
public:
    explicit Screenshot(const std::string& path) : picture_(std::make_unique<PngPicture>(path)) {}

    bool Loaded() const { return picture_->Loaded(); }
    int W() const { return picture_->W(); }
    int H() const { return picture_->H(); }
    // The pixel at canvas units from the screen's centre, x right and y up.
    engine::Color At(int x, int y) const { return picture_->At(W() / 2 + x, H() / 2 - y); }
    // The picture itself, in pixels from its top left corner.
    const PngPicture& Picture() const { return *picture_; }

private:
    std::unique_ptr<PngPicture> picture_;
};

// A node's box in a picture's pixels, y down: [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Area() const { return (x1 - x0) * (y1 - y0); }
};
// Where the node stands in a picture `height` pixels tall (its world corners are window pixels,
// y up).
PixelBox BoxOf(const engine::Node* node, int height = 1280);
// How many pixels of the box (clipped to the pictures) differ between two shots of one size.
int ChangedIn(const Screenshot& a, const Screenshot& b, PixelBox box);

// The margins of a framed pop-up beside what stands on it, along row `y` of a picture: whether
// the frame's light inner line shows near `innerLeft` and `innerRight` (within 2 pixels; a card
// drawn over it hides it), and how many pixels of the panel's bare face lie between that line and
// the first thing inward on each side. The face is read just outside the inner line, between it
// and the border.
struct FrameMargins {
    bool leftLine = false, rightLine = false;
    int left = 0, right = 0;
};
FrameMargins MarginsInside(const PngPicture& picture, int y, int innerLeft, int innerRight);
// A pixel that is none of a pop-up's cream face, its brown border and the dimmed screen round it:
// something drawn past the frame's inner line.
bool NotFrameOrScreen(engine::Color c);

class HeadlessScreen {
public:
    // Pictures go into `dataDir` unless a keep variable of the environment names a place to
    // look at them.
    explicit HeadlessScreen(std::filesystem::path dataDir);
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // Whether the renderer could be created (and the host attached).
    bool Ready() const { return renderer_ != nullptr; }
    engine::sdl::SdlRenderer& Renderer() { return *renderer_; }
    // The platform the host reads its input from: a test posts touches to it.
    engine::NullPlatform& Platform() { return platform_; }

    // Draws one frame now, saves it and reads it back. The picture is "<dataDir>/<name>.png", or
    // "$VILLAGE_KEEP_SCREENSHOT.<name>.png" when that variable is set; a test with its own
    // `keepVariable` saves to that variable's path when it is set instead.
    Screenshot Shoot(const std::string& name, const char* keepVariable = nullptr);

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
    engine::NullPlatform platform_;
};

}  // namespace test_support
