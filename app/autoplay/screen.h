#pragma once
// What the player sees: the buttons and toggles on screen that a touch would reach, by name, with the window
// each belongs to and the window pixel to touch. A button counts only when it is active and
// interactable and the touch hit-test at its centre lands on it (nothing covers it, it lies
// inside the window and inside its masks).
//
// One snapshot is taken per look; it holds raw pointers into the node tree and is valid until the
// next frame runs.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/canvas_render.h"

namespace engine {
class Button;
class Selectable;
class Node;
class Text;
}  // namespace engine

namespace Autoplay {

struct ScreenButton {
    std::string name;                      // the button node's name, e.g. "upgradeBtn"
    std::string window;                    // the window it belongs to, e.g. "UIProductBuilding" ("" outside windows)
    engine::Vec2 at;                       // window pixels, y down
    engine::Selectable* button = nullptr;  // the button or toggle
    engine::Node* node = nullptr;
};

class ScreenSnapshot {
public:
    // Looks at the screen as it was drawn at the end of the last frame.
    static ScreenSnapshot Take();

    const std::vector<ScreenButton>& Buttons() const { return buttons_; }
    // The first tappable button of that name (in that window when given).
    const ScreenButton* Find(std::string_view name, std::string_view window = {}) const;
    std::vector<const ScreenButton*> FindAll(std::string_view name, std::string_view window = {}) const;
    // Windows with at least one drawn graphic, in drawing order.
    const std::vector<std::string>& Windows() const { return windows_; }
    bool Shows(std::string_view window) const;

    // The node a touch at this window pixel reaches first (nullptr: nothing takes it).
    engine::Node* HitAt(engine::Vec2 at) const;
    // The centre of a node in window pixels.
    engine::Vec2 CentreOf(const engine::Node& node) const;
    // Whether a window pixel lies on the screen, where a finger can touch.
    bool OnScreen(engine::Vec2 at) const { return at.x >= 0 && at.y >= 0 && at.x < width && at.y < height; }
    // Whether a node is drawn now (active, and some graphic of it or below it is drawn).
    bool Drawn(const engine::Node* node) const;

    float width = 0, height = 0;

private:
    std::vector<engine::UiDrawable> items_;
    std::vector<ScreenButton> buttons_;
    std::vector<std::string> windows_;
};

// The window class a node belongs to ("" when none), from the nearest window component above it.
std::string WindowOf(const engine::Node& node);
// The text of a descendant by path ("" when it has none).
std::string TextAt(const engine::Node& root, std::string_view path);
// The amount a text shows ("20", "x20", "1.79万", "2/秒" reads 2); nothing for other texts.
std::optional<double> ReadAmount(std::string text);

}  // namespace Autoplay
