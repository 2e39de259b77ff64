#pragma once
// Null-safe steps of filling a window: a template may leave a part out, and a window fills what
// its template has.
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace Framework {

inline void Show(engine::Node* node, bool on) {
    if (node) node->SetActive(on);
}
inline void Show(engine::Component* part, bool on) {
    if (part) part->node()->SetActive(on);
}
inline void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace Framework
