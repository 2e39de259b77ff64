#pragma once
// Null-safe steps of filling a window: a template may leave a part out, and a window fills what
// its template has.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/ui_binder.h"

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

// The part at that path below the root (a child's name, or names joined by '/').
template <class T>
T* Part(engine::Node* root, std::string_view path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
}
// The part of that name anywhere below the root (or at a path, as Part).
template <class T>
T* PartNamed(engine::Node* root, std::string_view name) {
    engine::Node* n = UIBinder::FindNode(root, name);
    return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace Framework
