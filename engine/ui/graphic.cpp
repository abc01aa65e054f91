/*
 * Finds the graphic's rectangle and works out its drawn colour; group alpha scales only the alpha
 * channel.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return object().getComponent<RectTransform>(); }

Color Graphic::finalColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::alphaOf(object());
    return c;
}

}  // namespace eng
