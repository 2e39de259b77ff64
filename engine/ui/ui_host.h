#pragma once
// Connects the UI to the host's window and renderer through the frame loop:
//  - input phase: polls the platform; pointer events go to the UI's event system, pause, focus
//    and quit to the application, typed text to the focused input field;
//  - render phase: the canvas pass draws every root canvas into one frame of the window's size,
//    when that frame differs from the one shown: a still screen draws and presents nothing, and
//    a small change paints only its part of the kept frame again.
// The renderer also measures the texts and resolves atlas sprites to their pictures.
namespace engine {

class Platform;
class Renderer;

class UiHost {
public:
    // Either may be null (no input, or nothing drawn). Both must outlive Detach or the reset.
    static void Attach(Platform* platform, Renderer* renderer);
    static void Detach();
    // Draws one whole frame now, whatever the frame loop does or the shown frame is.
    static void RenderFrame();
    // Whether the frame loop's render phase draws (on by default, again after Attach). A headless
    // run that only writes its last frame turns it off and calls RenderFrame once at the end.
    static void SetDrawEachFrame(bool draw);
    // Frames drawn since Attach: all of them, those that painted only a changed part, and the
    // render phases that drew nothing because nothing had changed.
    static int RenderedFrames();
    static int PartialFrames();
    static int StillFrames();
};

}  // namespace engine
