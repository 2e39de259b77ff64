/*
 * Keeps the typed text and a single focus shared by all fields. Activating one field first
 * deactivates the focused one, and typing and deleting go through SetText, which cuts, stores,
 * shows and reports a change in that order.
 */
#include "engine/ui/input_field.h"

#include "engine/core/reset.h"
#include "engine/render/utf8.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

Handle<InputField>& FocusSlot() {
    static Handle<InputField> focused;
    Resets::Register(&focused, [] { focused = {}; });
    return focused;
}

// The first `limit` characters of `text` (all of it when limit <= 0).
std::string CutToLimit(std::string_view text, int limit) {
    if (limit <= 0) return std::string(text);
    std::size_t pos = 0;
    for (int n = 0; n < limit && pos < text.size(); ++n) utf8::Next(text, pos);
    return std::string(text.substr(0, pos));
}

}  // namespace

void InputField::SetText(std::string_view text) {
    // The copy comes before text_ is changed because Backspace passes a view into text_ itself.
    std::string cut = CutToLimit(text, characterLimit);
    if (cut == text_) return;
    text_ = std::move(cut);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (InputField* other = Focused(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    FocusSlot() = this;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // The focus is gone before listeners run, so one that deactivates the field again does nothing
    // and one that activates it is not undone.
    focused_ = false;
    if (FocusSlot().Get() == this) FocusSlot() = {};
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
    if (focused_) SetText(text_ + std::string(utf8));
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // UTF-8 continuation bytes have 10 as their top bits; stepping back over them removes a whole
    // character, so é (C3 A9) loses both bytes.
    std::size_t pos = text_.size() - 1;
    while (pos > 0 && (static_cast<unsigned char>(text_[pos]) & 0xC0) == 0x80) --pos;
    SetText(std::string_view(text_).substr(0, pos));
}

InputField* InputField::Focused() { return FocusSlot().Get(); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
