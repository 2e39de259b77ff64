/*
 * Opens the desktop window and turns SDL's event queue into the game's own events. Create starts
 * SDL video, sizes the window with FitWindow and hands it to the object, whose destructor closes
 * both again. PollEvents drains the queue through Translate, which can add no event, one or two
 * for an SDL event. Translate also remembers whether the button is down, the game is paused and a
 * quit was sent, so that repeated or unpaired SDL events are not passed on.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

constexpr float kReferenceWidth = 720;
constexpr float kReferenceHeight = 1280;
constexpr float kScreenShare = 0.92f;  // room for title bar and borders

PlatformEvent Pointer(PlatformEventType type, int x, int y) {
    PlatformEvent e;
    e.type = type;
    e.pointer = 0;
    e.x = static_cast<float>(x);
    e.y = static_cast<float>(y);
    return e;
}

PlatformEvent Flag(PlatformEventType type, bool on) {
    PlatformEvent e;
    e.type = type;
    e.on = on;
    return e;
}

}  // namespace

SizeF SdlPlatform::FitWindow(SizeF usable) {
    // The tighter side decides and 1 caps the size: on 1920 x 1040 the height gives 1040 * 0.92 /
    // 1280 = 0.7475, so the window becomes 538 x 957.
    float scale =
        std::min({1.0f, usable.w * kScreenShare / kReferenceWidth, usable.h * kScreenShare / kReferenceHeight});
    // An empty screen size would give a window without area; the reference size is used then.
    if (scale <= 0) scale = 1;
    return {std::round(kReferenceWidth * scale), std::round(kReferenceHeight * scale)};
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no window: SDL video failed to start: ") + SDL_GetError());
        return nullptr;
    }
    // Preset to the reference size, so FitWindow has something to work with if neither query fills
    // it.
    SDL_Rect usable{0, 0, static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    SizeF size = FitWindow({static_cast<float>(usable.w), static_cast<float>(usable.h)});
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(size.w), static_cast<int>(size.h), SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        // No object exists yet whose destructor would stop the video subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(window));
}

SdlPlatform::~SdlPlatform() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<PlatformEvent> SdlPlatform::PollEvents() {
    std::vector<PlatformEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, out);
    return out;
}

void SdlPlatform::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the last window makes SDL send both a window close and SDL_QUIT; quitSent_
            // lets just the first through.
            if (!quitSent_) out.push_back(Flag(PlatformEventType::Quit, true));
            quitSent_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointerDown_ = true;
            out.push_back(Pointer(PlatformEventType::PointerDown, event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a known press is dropped, such as one whose press was already
            // ended by a focus loss.
            if (event.button.button != SDL_BUTTON_LEFT || !pointerDown_) break;
            pointerDown_ = false;
            out.push_back(Pointer(PlatformEventType::PointerUp, event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // A touch has no hover: moves count only while pressed.
            if (pointerDown_) out.push_back(Pointer(PlatformEventType::PointerMove, event.motion.x, event.motion.y));
            break;
        case SDL_TEXTINPUT: {
            PlatformEvent e;
            e.type = PlatformEventType::TextInput;
            e.text = event.text.text;
            out.push_back(std::move(e));
            break;
        }
        case SDL_KEYDOWN:
            // Key repeats are not filtered out, so a held Backspace gives one event after another.
            if (event.key.keysym.sym == SDLK_BACKSPACE) out.push_back(Flag(PlatformEventType::KeyBackspace, true));
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                out.push_back(Flag(PlatformEventType::KeySubmit, true));
            break;
        // Render targets have lost their contents here, so what was drawn must be painted again.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            out.push_back(Flag(PlatformEventType::Expose, true));
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Hiding after minimising adds no second Pause: paused_ lets through only
                    // changes of state, here and on resuming.
                    if (!paused_) out.push_back(Flag(PlatformEventType::Pause, true));
                    paused_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (paused_) out.push_back(Flag(PlatformEventType::Pause, false));
                    paused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(Flag(PlatformEventType::Focus, true));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A press held while the focus goes never gets its release: end it here.
                    if (pointerDown_) {
                        int x = 0, y = 0;
                        // The focus event carries no position, so the release happens where SDL
                        // last saw the mouse.
                        SDL_GetMouseState(&x, &y);
                        out.push_back(Pointer(PlatformEventType::PointerUp, x, y));
                        pointerDown_ = false;
                    }
                    // Sent after the release, so the game sees the press end before it loses the
                    // focus.
                    out.push_back(Flag(PlatformEventType::Focus, false));
                    break;
                // Unlike SDL_WINDOWEVENT_RESIZED, this also comes when the program itself changes
                // the size; x and y carry the new width and height.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    PlatformEvent e;
                    e.type = PlatformEventType::Resize;
                    e.x = static_cast<float>(event.window.data1);
                    e.y = static_cast<float>(event.window.data2);
                    out.push_back(e);
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                    out.push_back(Flag(PlatformEventType::Expose, true));
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (!quitSent_) out.push_back(Flag(PlatformEventType::Quit, true));
                    quitSent_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

SizeF SdlPlatform::WindowSize() const {
    int w = 0, h = 0;
    // Window coordinates, the same units as the mouse positions in Translate.
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

RectF SdlPlatform::SafeArea() const {
    SizeF size = WindowSize();
    return {0, 0, size.w, size.h};
}

}  // namespace engine::sdl
