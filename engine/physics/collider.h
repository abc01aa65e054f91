#pragma once

// Base of the 3D colliders. A collider gives its object a shape in the physics world: part of
// the body of the nearest enabled Rigidbody on its object or an ancestor, or else a static body
// of its own. The shape follows the transform (lossyScale included) and the object's layer.
//
// Fields are read when the collider is enabled (scene files set them before that); at run time
// change them with the setters, which rebuild the shape. Disabling the collider removes the
// shape. A collider destroyed while touching ends its contacts at once: the other side gets its
// trigger or collision exit during the destroy, with this collider still readable.

#include "engine/core/reflect.h"
#include "engine/physics/collider_bounds.h"
#include "engine/physics/physics_types.h"

#include <glm/vec3.hpp>

namespace eng {

class Rigidbody;
class PhysicsSystem;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f}; // offset of the shape in the object's local space, before scale

    // The rigid body this collider's shape belongs to; null for a static collider.
    Rigidbody* attachedRigidbody() const { return attached_; }
    // World-space bounds from the shape and the transform, also while disabled.
    ColliderBounds bounds() const;
    // Whether the collider has a shape in the physics world now.
    bool hasShape() const { return shape_ != 0; }
    // The backend body holding the shape while it has one; for tools and tests.
    BodyId bodyId() const { return body_; }

    void setIsTrigger(bool trigger);
    void setCenter(glm::vec3 c);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ENG_ABSTRACT_COMPONENT(Collider, Component, ENG_FIELDS(isTrigger, center))

protected:
    // The shape in the object's local space with the transform's lossy scale applied, centre
    // and rotation included. False when there is nothing to build (a mesh collider without a
    // mesh); the collider then has no shape until its data changes.
    virtual bool describeShape(ShapeDesc& out, glm::vec3 scale) const = 0;
    // Unscaled local bounds, centre included.
    virtual void localBounds(glm::vec3& min, glm::vec3& max) const = 0;
    // Rebuilds the shape after its data changed; nothing while disabled.
    virtual void shapeChanged();

private:
    friend class PhysicsSystem;
    friend class CharacterController;

    static constexpr uint32_t kNoEntry = 0xFFFFFFFFu;

    BodyId body_; // the body holding the shape: its own static one or the rigid body's
    ShapeId shape_ = 0;
    Rigidbody* attached_ = nullptr;
    uint32_t entry_ = kNoEntry; // slot in the system's static list while it owns its body
    glm::vec3 builtScale_{1.0f};
};

} // namespace eng
