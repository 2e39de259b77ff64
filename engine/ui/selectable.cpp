/*
 * Keeps the interactable, pressed and highlighted flags of a control and turns them into one tint
 * on its graphic. Pointer events and flag changes update the state first and then call ApplyTint,
 * which picks the colour from scratch. Button runs its click listeners behind the same
 * interactable check.
 */
#include "engine/ui/selectable.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable) pressed_ = highlighted_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (Node* n = node(); n; n = n->parent()) {
        auto* g = n->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        // This group's own flag has already been checked; the break only spares the control from
        // groups further up.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::ClearState() {
    pressed_ = highlighted_ = false;
    ApplyTint();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    // Clone calls SetInteractable before the copy has been given a node, so a missing node must
    // yield null here.
    return node() ? node()->GetComponent<Graphic>() : nullptr;
}

void Selectable::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // The order sets the priority: disabled hides pressed, and pressed hides highlighted.
    if (!IsInteractable())
        g->transitionTint = colors.disabled;
    else if (pressed_)
        g->transitionTint = colors.pressed;
    else if (highlighted_)
        g->transitionTint = colors.highlighted;
    else
        g->transitionTint = colors.normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

// Has no interactable check, so a press still ends if the control was switched off meanwhile.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    if (!IsInteractable()) return;
    highlighted_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    highlighted_ = false;
    ApplyTint();
}

// Leaves the tint alone; OnEnable applies it again from the cleared flags.
void Selectable::OnDisable() { pressed_ = highlighted_ = false; }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

std::unique_ptr<Component> Button::Clone() const {
    auto copy = std::make_unique<Button>();
    copy->colors = colors;
    copy->SetInteractable(interactable());
    return copy;
}

}  // namespace engine
