#pragma once
// Boxes of what a screen shows, for the layout checks: a node's box in canvas units, whether two
// boxes cover each other, the visible buttons and written texts below a node, and whether a text
// fits its box with the game's font.
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace test_support {

struct Box {
    float x0, y0, x1, y1;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
};

// The node's box from its world corners, y up.
Box WorldBox(const engine::Node& n);

// Overlaps of less than this many canvas units either way are a touch, not a cover.
constexpr float kLayoutSlack = 4;
bool Covers(const Box& a, const Box& b);

// The node's path below `root` ("a/b/c").
std::string PathBelow(const engine::Node& n, const engine::Node& root);

struct Element {
    const engine::Node* node;
    std::string path;
    Box box;
};

// The visible buttons and written texts below `n`. A button that covers most of the screen is a
// window's backdrop (a tap outside closes it), not an element drawn on it.
void CollectElements(const engine::Node& n, const engine::Node& root, std::vector<Element>& out);

// One node as an element (when it is shown and has a size).
void AddElement(const engine::Node* n, const engine::Node& root, std::vector<Element>& out);

// "<prefix><path> "<text>" needs WxH in WxH" when the element's text does not fit its box (a text
// that does not wrap must fit its width too); empty when it fits or is no text.
std::string TextFault(const Element& e, const std::string& prefix);

}  // namespace test_support
