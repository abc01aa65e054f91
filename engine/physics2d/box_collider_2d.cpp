/*
 * Supplies a box collider's rectangle, placed and scaled with its object.
 */
#include "engine/physics2d/box_collider_2d.h"

#include <cmath>

namespace eng {

void BoxCollider2D::setSize(glm::vec2 value) {
    size = value;
    shapeChanged();
}

Shape2D BoxCollider2D::makeShape(const physics2d_detail::ShapePlacement2D& placement) const {
    // The absolute value keeps mirrored objects' sizes positive: width 2 at scale -1.5 gives 3.
    return BoxShape2D{glm::abs(size * placement.scale), placement.apply(offset), placement.angle};
}

} // namespace eng
