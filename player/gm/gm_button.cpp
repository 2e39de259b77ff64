/*
 * Binds a debug menu entry to its drawn copy and, on a click, toggles its sub-list before running
 * its command.
 */
#include "player/gm/gm_button.h"

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Framework::GM {

void GMButton::ItemInit(engine::Node* obj) {
    item = obj;
    if (!obj) return;
    if (engine::Node* label = obj->FindChild("Label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = ButtonText;
    if (auto* button = obj->GetComponent<engine::Button>()) {
        // Clears the click of an entry drawn earlier into this copy. The new listener holds this,
        // so the entry must stay at its address.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { Callback(); });
    }
    obj->SetActive(true);
}

void GMButton::Callback() {
    if (ExistChildNode) {
        auto& open = isSelect ? HideFormAction : ShowFormAction;
        if (open) open();
        isSelect = !isSelect;
    }
    if (ClickAction) ClickAction();
}

}  // namespace Framework::GM
