#pragma once

// A box collider: size is the full edge lengths in the object's local space, before scale.

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    void setSize(glm::vec3 s);

    ENG_COMPONENT(BoxCollider, Collider, ENG_FIELDS(size))

protected:
    bool describeShape(ShapeDesc& out, glm::vec3 scale) const override;
    void localBounds(glm::vec3& min, glm::vec3& max) const override;
};

} // namespace eng
