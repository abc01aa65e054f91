/*
 * Fills in contact details lazily: the accessors go through read(), which on first use asks the
 * world for the pair's current manifold, caches it in mutable fields and clears source_. Later
 * calls return the same values, and a collision without a source returns what its fields already
 * hold.
 */
#include "engine/physics2d/collision_2d.h"

#include <cassert>

#include "engine/physics2d/physics_world_2d.h"

namespace eng {

Collision2D::Collision2D(const Collision2D& other) {
    *this = other;
}

Collision2D& Collision2D::operator=(const Collision2D& other) {
    // Reading first means the copy takes finished values and needs no world pointer, even if other
    // had not been asked for its contacts yet.
    other.read();
    collider = other.collider;
    otherCollider = other.otherCollider;
    rigidbody = other.rigidbody;
    otherRigidbody = other.otherRigidbody;
    gameObject = other.gameObject;
    source_ = nullptr;
    otherId_ = other.otherId_;
    selfId_ = other.selfId_;
    count_ = other.count_;
    points_[0] = other.points_[0];
    points_[1] = other.points_[1];
    relativeVelocity_ = other.relativeVelocity_;
    return *this;
}

void Collision2D::read() const {
    if (!source_) return;
    ContactManifold2D m;
    // Oriented from the other collider to ours: the normal then points at the receiver and
    // the relative velocity is ours relative to theirs.
    source_->currentContact(otherId_, selfId_, m);
    source_ = nullptr;
    count_ = m.pointCount;
    for (int i = 0; i < count_; ++i)
        points_[i] = {m.points[i], m.normal};
    relativeVelocity_ = m.relativeVelocity;
}

int Collision2D::contactCount() const {
    read();
    return count_;
}

const ContactPoint2D& Collision2D::getContact(int index) const {
    read();
    assert(index >= 0 && index < count_ && "contact index out of range: check contactCount() first");
    // With asserts compiled out the index is clamped to the two-element array: -1 gives slot 0, 5
    // gives slot 1.
    return points_[index < 0 ? 0 : (index > 1 ? 1 : index)];
}

std::span<const ContactPoint2D> Collision2D::contacts() const {
    read();
    return {points_, static_cast<size_t>(count_)};
}

glm::vec2 Collision2D::relativeVelocity() const {
    read();
    return relativeVelocity_;
}

} // namespace eng
