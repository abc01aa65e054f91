#pragma once

// A sphere collider. Non-uniform scale uses the largest axis, so the sphere stays round.

#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void setRadius(float r);

    ENG_COMPONENT(SphereCollider, Collider, ENG_FIELDS(radius))

protected:
    bool describeShape(ShapeDesc& out, glm::vec3 scale) const override;
    void localBounds(glm::vec3& min, glm::vec3& max) const override;
};

} // namespace eng
