#pragma once
// InputField: a line of text the player types. Touching it gives it the focus; the host passes
// typed text and key presses to the focused field. Its text component shows the text, its
// placeholder shows while the text is empty.
#include <string>
#include <string_view>

#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;  // in characters; 0: none

    const std::string& text() const { return text_; }
    // Cut to the character limit; listeners run when it changed.
    void SetText(std::string_view text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit (onEndEdit)

    // Typed input for the focused field.
    void AppendText(std::string_view utf8);
    void Backspace();

    // The field that has the focus, if any.
    static InputField* Focused();

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
