#pragma once

// Base of the 2D colliders. A collider moves with the nearest enabled Rigidbody2D on its object
// or a parent (attachedRigidbody); with none it is a static body of its own that follows its
// object's transform. Shapes lie in the object's x-y plane and scale with the object's world
// scale (lossyScale): box sizes, polygon and edge points and offsets by (x, y), circle radii by
// max(|x|, |y|). A collider on a child object of the body is placed where the child sits.
//
// Fields are read when the collider starts (scene files set them); at run time change them
// through the setters, which reach the physics world at once. The object's layer picks the
// collider's collision layer; the system's layer matrix says which layers touch.
//
// A collider that goes away (disabled, deactivated, destroyed) ends its contacts then: the exit
// callbacks reach both sides while both colliders still exist.

#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/core/tags_layers.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/physics2d/physics_material_2d.h"
#include "engine/physics2d/pose_2d.h"

namespace eng {

class Rigidbody2D;
class Physics2DSystem;

class Collider2D : public Component {
public:
    bool isTrigger = false;                     // reports overlaps (OnTrigger*2D) instead of colliding
    AssetRef<PhysicsMaterial2D> sharedMaterial; // none: friction 0.4, no bounce
    glm::vec2 offset{0.0f};                     // shape centre in the object's space

    void setTrigger(bool trigger);
    // Switches this collider to another shared material (or none); contacts already touching
    // take the new surface at once.
    void setSharedMaterial(AssetRef<PhysicsMaterial2D> material);
    void setOffset(glm::vec2 value);

    // The body this collider moves with; nullptr for a static collider or one not in a world.
    Rigidbody2D* attachedRigidbody() const { return body_; }
    // Whether this collider is in the physics world now (enabled, with a valid shape).
    bool isInWorld() const { return !id_.isNull(); }
    // World-space bounds; an empty box at the origin while not in the world.
    Aabb2D bounds() const;
    // Touching (or overlapping, for triggers) since the last physics step.
    bool isTouching(const Collider2D& other) const;
    bool isTouchingLayers(LayerMask layers = kAllLayers) const;

    ColliderId2D colliderId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    ENG_ABSTRACT_COMPONENT(Collider2D, Component, ENG_FIELDS(isTrigger, sharedMaterial, offset))

protected:
    // The shape in its body's space, for the object placed on the body as given.
    virtual Shape2D makeShape(const physics2d_detail::ShapePlacement2D& placement) const = 0;
    // For subclasses' setters: the shape fields changed, rebuild it in the world.
    void shapeChanged();

private:
    friend class Physics2DSystem;

    ColliderId2D id_;
    BodyId2D ownBody_;            // the static body of a collider without a Rigidbody2D
    Rigidbody2D* body_ = nullptr; // while attached; the system keeps this in step
    const PhysicsMaterial2D* material_ = nullptr;
    MaterialId2D materialId_;
    physics2d_detail::ShapePlacement2D placement_;
    uint32_t syncedVersion_ = 0; // the transform's worldVersion the body was last synced with
    int layer_ = 0;
    bool registered_ = false;
};

} // namespace eng
