#pragma once

// A rectangle of size (width, height) around offset, turned with its object.

#include "engine/physics2d/collider_2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f}; // m, before the object's scale

    void setSize(glm::vec2 value);

    ENG_COMPONENT(BoxCollider2D, Collider2D, ENG_FIELDS(size))

protected:
    Shape2D makeShape(const physics2d_detail::ShapePlacement2D& placement) const override;
};

} // namespace eng
