/*
 * Sends pointer clicks through Press, so both kinds of click obey the same conditions.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::OnPointerClick(PointerEvent&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

}  // namespace eng
