#pragma once
// Selectable is the base of the UI controls that take touches: an interactable flag (also off
// under a canvas group that is not interactable), pressed and highlighted states, and a colour
// tint on its target graphic for the pressed and disabled looks. Button adds the click.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    struct Colors {
        Color normal = Color::White();
        Color highlighted = Color::White();
        Color pressed{200, 200, 200, 255};
        Color disabled{200, 200, 200, 128};
    };

    Colors colors;
    // The graphic the tint goes on; the graphic on the selectable's own node when unset.
    Handle<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return highlighted_; }
    // Drops the pressed and highlighted states at once.
    void ClearState();
    Graphic* TargetGraphic() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

protected:
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool highlighted_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // A copy keeps the look and the interactable flag; click listeners belong to the original
    // (each owner binds its copies), and the tint goes on the copy's own graphic.
    std::unique_ptr<Component> Clone() const override;

    // A click from the UI input: the listeners run while the button is active and interactable.
    void OnPointerClick(PointerEventData& e) override;
    // Runs the listeners as a click would.
    void Press();
};

}  // namespace engine
