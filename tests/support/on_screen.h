#pragma once
// What a player can see and touch, asked of the real canvas pass: whether a node is drawn, and
// the window pixel where a finger on it lands on it (nothing above it takes the touch).
#include <optional>

#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace test_support {

// Some graphic of the node or below it is drawn, visible and not fully transparent.
bool DrawnOnScreen(const engine::Node* node);
// The node's centre in window pixels (y down) when a touch there reaches the node or a child.
std::optional<engine::Vec2> TouchPointOf(const engine::Node* node);
// Taps the node where a finger would, through the event system; false when it cannot be reached.
bool TapOnScreen(const engine::Node* node);

}  // namespace test_support
