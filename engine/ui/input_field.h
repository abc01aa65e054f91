#pragma once
// A one-line text entry. Tapping it takes the keyboard focus; typed text arrives from the
// platform's text input. Enter or losing focus ends the edit.

#include "engine/core/call_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <string>

namespace eng {

class Text;

class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0;  // 0: no limit
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    CallList onValueChanged;  // receives the new text
    CallList onEndEdit;       // receives the final text

    void setText(std::string t);
    bool isFocused() const { return focused_; }
    void focus();
    void typeText(std::string_view typed);
    void backspace();
    void endEdit();

    void OnPointerClick(PointerEvent& e) override;
    void Start() override;

    ENG_COMPONENT(InputField, Selectable,
                  ENG_FIELDS(text, characterLimit, textComponent, placeholder, onValueChanged, onEndEdit),
                  ENG_OPS(setText))

private:
    void showText();
    bool focused_ = false;
};

}  // namespace eng
