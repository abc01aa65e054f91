#pragma once
// Something the UI draws: a colour, and whether pointers hit it.

#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour with the canvas groups' alpha and the selectable's tint applied.
    Color finalColor() const;
    // Set by a selectable's colour transition.
    Color tint = Color::white();

    ENG_ABSTRACT_COMPONENT(Graphic, Component, ENG_FIELDS(color, raycastTarget))
};

}  // namespace eng
