#pragma once
// The window and input of the host, as the frame loop and the UI see them.
#include <string>
#include <vector>

#include "engine/render/rect.h"

namespace engine {

enum class PlatformEventType {
    PointerDown,   // pointer, x, y
    PointerUp,     // pointer, x, y
    PointerMove,   // pointer, x, y (only while the pointer is down: the mouse acts as a touch)
    Quit,          // the player closed the window
    Pause,         // on: the game went to the background (minimised); off: it came back
    Focus,         // on: the window gained the input focus; off: it lost it
    Resize,        // x, y: the new window size in pixels
    TextInput,     // text: characters typed (UTF-8), for the focused input field
    KeyBackspace,  // the key that deletes the character before the caret
    KeySubmit,     // Return or Enter: ends the edit of the focused input field
    Expose,        // the window's pixels were lost (uncovered, or the renderer's were reset): show it again
};

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    int pointer = 0;  // the mouse is pointer 0
    float x = 0;      // window pixels
    float y = 0;
    bool on = false;
    std::string text;  // TextInput only
};

class Platform {
public:
    virtual ~Platform() = default;
    // The events since the last call, oldest first.
    virtual std::vector<PlatformEvent> PollEvents() = 0;
    // The window size in pixels.
    virtual SizeF WindowSize() const = 0;
    // The part of the window not covered by notches or rounded corners, in window pixels
    // (top-left origin). The whole window on the desktop.
    virtual RectF SafeArea() const = 0;
};

}  // namespace engine
