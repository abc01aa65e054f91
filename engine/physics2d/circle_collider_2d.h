#pragma once

// A circle around offset. Its radius scales with the larger of the object's x and y scale.

#include "engine/physics2d/collider_2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f; // m, before the object's scale

    void setRadius(float value);

    ENG_COMPONENT(CircleCollider2D, Collider2D, ENG_FIELDS(radius))

protected:
    Shape2D makeShape(const physics2d_detail::ShapePlacement2D& placement) const override;
};

} // namespace eng
