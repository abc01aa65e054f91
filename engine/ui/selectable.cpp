/*
 * Tracks presses and turns the widget's state into a tint on its target graphic, with disabled
 * taking precedence over pressed.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace eng {

bool Selectable::isInteractable() const { return interactable && CanvasGroup::interactableOf(object()); }

void Selectable::Awake() {
    // A target that was already assigned is kept.
    if (targetGraphic.isNull())
        if (Graphic* g = object().getComponent<Graphic>()) targetGraphic = Handle<Graphic>(g);
}

// A press counts only if the widget is interactable when it arrives.
void Selectable::OnPointerDown(PointerEvent&) { pressed_ = isInteractable(); }
void Selectable::OnPointerUp(PointerEvent&) { pressed_ = false; }

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->tint = !isInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
}

}  // namespace eng
