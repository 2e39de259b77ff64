#pragma once
// One page-indicator dot of a paged list (no tree use): the lit and unlit looks and the page
// number, taken from the children "dot_disable", "dot_enable" and "Text" of its root.
#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace Game {

struct DotElem {
    engine::Node* dotElemRoot = nullptr;
    engine::Node* dotDisable = nullptr;
    engine::Node* dotEnable = nullptr;
    engine::Text* dotText = nullptr;

    explicit DotElem(engine::Node* root) : dotElemRoot(root) {
        if (!root) return;
        dotDisable = root->Find("dot_disable");
        dotEnable = root->Find("dot_enable");
        if (engine::Node* t = root->Find("Text")) dotText = t->GetComponent<engine::Text>();
    }
    // Lights the dot of the current page only.
    void SetCurrent(bool current) {
        if (dotEnable) dotEnable->SetActive(current);
    }
};

}  // namespace Game
