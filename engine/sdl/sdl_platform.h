#pragma once
// The desktop window and its input. The window opens at the UI's 9:16 reference size of
// 720 x 1280, or smaller with the same shape when the screen is too small, and can be resized.
// The mouse acts as a touch (pointer 0); minimising pauses the game, restoring resumes it and
// closing the window asks it to quit. Typed text, Backspace and Return go to the UI's input
// fields.
#include <memory>
#include <string>

#include "engine/render/platform.h"

struct SDL_Window;
union SDL_Event;

namespace engine::sdl {

class SdlPlatform final : public Platform {
public:
    // Starts SDL's video and opens the window. Null (logged) when there is no display.
    static std::unique_ptr<SdlPlatform> Create(const std::string& title);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::vector<PlatformEvent> PollEvents() override;
    SizeF WindowSize() const override;
    RectF SafeArea() const override;  // the whole window: desktops have no cut-outs

    SDL_Window* Window() const { return window_; }

    // The largest 9:16 size up to 720 x 1280 that fits `usable` (the screen without its
    // panels), leaving a little room for the window's frame.
    static SizeF FitWindow(SizeF usable);

    // Turns one SDL event into ours (none for events the game does not use).
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

private:
    explicit SdlPlatform(SDL_Window* window) : window_(window) {}

    SDL_Window* window_ = nullptr;
    bool pointerDown_ = false;
    bool paused_ = false;
    bool quitSent_ = false;
};

}  // namespace engine::sdl
