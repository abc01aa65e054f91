#pragma once

// What a collision callback receives: the other side of the contact, seen from the receiver.
// Everything in it is a handle, so a receiver that destroys objects leaves nothing dangling.

#include <span>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};  // world
    glm::vec3 normal{0.0f}; // unit, from the other collider towards the receiver
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

struct Collision {
    Handle<Collider> collider;   // the other object's collider
    Handle<Rigidbody> rigidbody; // its rigid body, empty for a static collider or a character
    ObjectHandle gameObject;     // the other collider's object
    // Velocity of the other side minus the receiver's at the contact, before the solver ran.
    glm::vec3 relativeVelocity{0.0f};
    // Impulse the solver applied this step to push the receiver out, N*s, along the normal.
    glm::vec3 impulse{0.0f};
    int contactCount = 0; // 0 for exits

    // The deepest point of the pair this step (none for exits).
    std::span<const ContactPoint> contacts() const { return {contacts_, size_t(contactCount)}; }
    const ContactPoint& getContact(int index) const { return contacts_[index]; }
    Transform* transform() const;

    ContactPoint contacts_[1];
};

} // namespace eng
