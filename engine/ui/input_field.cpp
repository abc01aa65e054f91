/*
 * Holds the text of an input field and keeps its display in step. Typing and backspace need focus
 * and go through setText, which applies the limit, refreshes the display and reports changes.
 */
#include "engine/ui/input_field.h"

#include "engine/ui/text.h"

namespace eng {

void InputField::Start() { showText(); }

void InputField::showText() {
    if (Text* t = textComponent.get()) t->text = text;
    if (Text* p = placeholder.get()) p->object().setActive(text.empty());
}

void InputField::setText(std::string t) {
    if (characterLimit > 0) {
        // Cut at a character boundary, counting UTF-8 sequences as one character each.
        size_t chars = 0, i = 0;
        while (i < t.size() && chars < static_cast<size_t>(characterLimit)) {
            // Steps over a lead byte, then its continuation bytes (10xxxxxx). With limit 1, "éa"
            // is cut to two bytes, the whole "é".
            ++i;
            while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
            ++chars;
        }
        t.resize(i);
    }
    // Compared after the cut, so typing at the limit raises no event.
    if (t == text) return;
    text = std::move(t);
    showText();
    onValueChanged.invoke(Value(text));
}

void InputField::focus() {
    if (!isInteractable()) return;
    focused_ = true;
}

void InputField::typeText(std::string_view typed) {
    if (!focused_) return;
    setText(text + std::string(typed));
}

void InputField::backspace() {
    if (!focused_ || text.empty()) return;
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    setText(text.substr(0, cut));
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before the event, so a handler calling endEdit again returns at once.
    focused_ = false;
    onEndEdit.invoke(Value(text));
}

void InputField::OnPointerClick(PointerEvent&) { focus(); }

}  // namespace eng
