#pragma once
// Base of the interactive widgets: the interactable flag (combined with canvas groups) and a
// colour-tint transition on a target graphic.

#include "engine/core/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class Graphic;

class Selectable : public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable here and in every canvas group above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void LateUpdate() override;

    ENG_ABSTRACT_COMPONENT(Selectable, PointerHandler,
                           ENG_FIELDS(interactable, targetGraphic, normalColor, pressedColor, disabledColor))

protected:
    bool pressed_ = false;
};

}  // namespace eng
