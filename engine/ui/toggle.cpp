/*
 * Turns a click into a value change and keeps a group's toggles exclusive. A click that passes
 * OnPointerClick's checks goes through SetIsOn, which stores the value, updates the checkmark,
 * lets the group turn the others off and then calls the listeners. The group stores no member
 * list; it searches the scene's nodes each time.
 */
#include "engine/ui/toggle.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheckmark();
    // Turning off never reaches the group, so NotifyOn's SetIsOn(false) calls cannot loop back
    // into it.
    if (on)
        if (ToggleGroup* g = group.Get()) g->NotifyOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* g = group.Get();
    // Only clicks are held back here; code may still call SetIsOn(false).
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

std::unique_ptr<Component> Toggle::Clone() const {
    auto copy = std::make_unique<Toggle>();
    CopySettingsTo(*copy);
    return copy;
}

void Toggle::CopySettingsTo(Toggle& copy) const {
    copy.colors = colors;
    copy.SetInteractable(interactable());
    copy.group = group;
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void ToggleGroup::NotifyOn(Toggle* toggle) {
    for (Toggle* t : Toggles())
        if (t != toggle) t->SetIsOn(false);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    SceneManager::ForEachNode([&](Node& n) {
        for (auto* t : n.GetComponents<Toggle>())
            if (t->group.Get() == this) out.push_back(t);
    });
    return out;
}

}  // namespace engine
