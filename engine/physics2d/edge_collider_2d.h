#pragma once

// An open chain of segments through points (object space), moved by offset, solid from both
// sides: ground lines, slopes and walls of a level. It has no area, so it never contains a point.

#include <vector>

#include "engine/physics2d/collider_2d.h"

namespace eng {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

    void setPoints(std::vector<glm::vec2> value);

    ENG_COMPONENT(EdgeCollider2D, Collider2D, ENG_FIELDS(points))

protected:
    Shape2D makeShape(const physics2d_detail::ShapePlacement2D& placement) const override;
};

} // namespace eng
