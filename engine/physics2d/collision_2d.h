#pragma once

// What OnCollisionEnter2D / Stay2D / Exit2D receive, seen from the receiving object:
// collider, rigidbody and gameObject are the other side (what was hit); otherCollider and
// otherRigidbody are the receiver's own. Rigidbody handles are empty for static colliders.
//
// Contact points and normals come with enter (where the contact began) and stay (where it is
// now, read when first asked); exits have none. Normals point from the other collider towards
// the receiver's; relativeVelocity is the receiver's velocity relative to the other side's.
// A copy keeps what it read and stays valid after the callback.

#include <span>

#include "engine/core/handle.h"
#include "engine/physics2d/physics2d_types.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class PhysicsWorld2D;

struct ContactPoint2D {
    glm::vec2 point{0.0f};  // world space
    glm::vec2 normal{0.0f}; // unit, towards the receiver
};

struct Collision2D {
    Handle<Collider2D> collider;
    Handle<Collider2D> otherCollider;
    Handle<Rigidbody2D> rigidbody;
    Handle<Rigidbody2D> otherRigidbody;
    ObjectHandle gameObject;

    Collision2D() = default;
    Collision2D(const Collision2D& other);
    Collision2D& operator=(const Collision2D& other);

    int contactCount() const;
    const ContactPoint2D& getContact(int index) const; // index in [0, contactCount())
    std::span<const ContactPoint2D> contacts() const;
    glm::vec2 relativeVelocity() const;

private:
    friend class Physics2DSystem;
    void read() const;

    // Set while the contact is still to be read from the world (a stay).
    mutable const PhysicsWorld2D* source_ = nullptr;
    ColliderId2D otherId_;
    ColliderId2D selfId_;
    mutable int count_ = 0;
    mutable ContactPoint2D points_[2];
    mutable glm::vec2 relativeVelocity_{0.0f};
};

} // namespace eng
