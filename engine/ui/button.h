#pragma once
// A button: a click (press and release on it) runs its onClick calls when interactable.

#include "engine/core/call_list.h"
#include "engine/ui/selectable.h"

namespace eng {

class Button : public Selectable {
public:
    CallList onClick;

    void OnPointerClick(PointerEvent& e) override;
    // A click from code (keyboard or gamepad submit, scripted play).
    void Press();

    ENG_COMPONENT(Button, Selectable, ENG_FIELDS(onClick), ENG_OPS(Press))
};

}  // namespace eng
