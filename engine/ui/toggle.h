#pragma once
// Toggle: an on/off control whose checkmark graphic shows while it is on. Toggles of one
// ToggleGroup are exclusive: turning one on turns the others off, and the one that is on can be
// turned off only when the group allows it.
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    Handle<Graphic> graphic;  // the checkmark
    Handle<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    // Changes the value; the listeners run when it changed and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    // A copy (a recycled list's cell) is an unchecked toggle of the same look and group; its
    // checkmark lies in the original's tree and is left out.
    std::unique_ptr<Component> Clone() const override;

protected:
    void CopySettingsTo(Toggle& copy) const;

private:
    void ShowCheckmark();
    bool isOn_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    // Called by a toggle of the group that turned on.
    void NotifyOn(Toggle* toggle);
    std::vector<Toggle*> Toggles() const;
};

}  // namespace engine
