#pragma once

// A capsule collider along one local axis (direction 0 = X, 1 = Y, 2 = Z). height is end to end,
// caps included; a height below twice the radius gives a sphere. Scale: the height follows the
// axis's scale, the radius the larger of the other two.

#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    void setRadius(float r);
    void setHeight(float h);
    void setDirection(int axis);

    ENG_COMPONENT(CapsuleCollider, Collider, ENG_FIELDS(radius, height, direction))

protected:
    bool describeShape(ShapeDesc& out, glm::vec3 scale) const override;
    void localBounds(glm::vec3& min, glm::vec3& max) const override;
};

} // namespace eng
