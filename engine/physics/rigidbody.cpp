/*
 * Connects the Rigidbody component to its body in the physics world and converts its constraints
 * to and from JSON. Property setters store the value in the component first and pass it on only
 * while body_ is set, so settings made without a body are kept in the fields. Velocities, forces
 * and sleep calls have no such field and do nothing without a body. MovePosition and MoveRotation
 * only record a pending target. Enabling and disabling are handed to PhysicsSystem.
 */
#include "engine/physics/rigidbody.h"

#include <nlohmann/json.hpp>

#include "engine/physics/physics_system.h"

namespace eng {

namespace {

struct ConstraintName {
    const char* name;
    RigidbodyConstraints value;
};

constexpr ConstraintName kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// The match is exact and case-sensitive; out is left alone when nothing matches.
bool constraintFromName(const std::string& name, RigidbodyConstraints& out) {
    for (const ConstraintName& n : kConstraintNames)
        if (name == n.name) {
            out = n.value;
            return true;
        }
    return false;
}

PhysicsWorld& backend() {
    return PhysicsSystem::current().backend();
}

} // namespace

// Accepts a number, one name or an array of names. out is assigned only on success, so a bad entry
// in the middle of an array leaves the old value intact.
bool FieldCodec<RigidbodyConstraints>::read(const Json& j, RigidbodyConstraints& out, ReadContext& ctx) {
    if (j.is_number_integer()) {
        // Masking drops bits that belong to no constraint, so a stray number cannot put unknown
        // flags into the field.
        out = RigidbodyConstraints(j.get<int>() & int(RigidbodyConstraints::FreezeAll));
        return true;
    }
    RigidbodyConstraints result = RigidbodyConstraints::None;
    // Reports its own error, so callers just return false. Flags accumulate by OR:
    // "FreezePositionX" followed by "FreezeRotation" locks one position axis and the whole
    // rotation, and repeated names change nothing.
    auto add = [&](const Json& name) {
        RigidbodyConstraints flag;
        if (!name.is_string() || !constraintFromName(name.get<std::string>(), flag)) {
            ctx.error("unknown constraint " + name.dump() +
                      " (expected FreezePositionX..Z, FreezeRotationX..Z, FreezePosition, FreezeRotation, "
                      "FreezeAll or None)");
            return false;
        }
        result = result | flag;
        return true;
    };
    if (j.is_string()) {
        if (!add(j)) return false;
    } else if (j.is_array()) {
        // An empty array passes through without adding a flag and reads as None.
        for (const Json& name : j)
            if (!add(name)) return false;
    } else {
        ctx.error("expected constraints as a number, a name or an array of names, found " +
                  jsonv::describe(j));
        return false;
    }
    out = result;
    return true;
}

void FieldCodec<RigidbodyConstraints>::write(const RigidbodyConstraints& v, Json& out, WriteContext&) {
    // Written as a plain number, which read takes back through its integer branch; names are
    // accepted as input but not produced.
    out = int(v);
}

void Rigidbody::OnEnable() {
    PhysicsSystem::current().enableRigidbody(*this);
}

void Rigidbody::OnDisable() {
    // Uses currentIfAny rather than current because the component may be disabled when there is no
    // physics system any more.
    if (PhysicsSystem* system = PhysicsSystem::currentIfAny()) system->disableRigidbody(*this);
}

void Rigidbody::setMass(float m) {
    mass = m;
    if (body_) backend().setMass(body_, m);
}

void Rigidbody::setDrag(float d) {
    drag = d;
    // The backend takes both drags in one call, so the stored angular drag is sent along to keep
    // it unchanged; setAngularDrag does the same in reverse.
    if (body_) backend().setDrag(body_, drag, angularDrag);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag = d;
    if (body_) backend().setDrag(body_, drag, angularDrag);
}

void Rigidbody::setUseGravity(bool g) {
    useGravity = g;
    if (body_) backend().setUseGravity(body_, g);
}

void Rigidbody::setIsKinematic(bool k) {
    isKinematic = k;
    // Compares with the backend's state, since the field has already been overwritten above. An
    // unchanged kind returns early and avoids a needless notification.
    if (!body_ || backend().isKinematic(body_) == k) return;
    backend().setKinematic(body_, k);
    // Comes after the backend switch, so the system sees the body in its new kind.
    PhysicsSystem::current().rigidbodyKindChanged(*this);
}

// All six axes are sent each time, so axes missing from c are unlocked. With only FreezePositionY
// set, the position locks are (false, true, false) and the rotation locks are all false.
void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints = c;
    if (!body_) return;
    auto locked = [c](RigidbodyConstraints flag) { return (c & flag) == flag; };
    backend().setAxisLocks(
        body_,
        {locked(RigidbodyConstraints::FreezePositionX), locked(RigidbodyConstraints::FreezePositionY),
         locked(RigidbodyConstraints::FreezePositionZ)},
        {locked(RigidbodyConstraints::FreezeRotationX), locked(RigidbodyConstraints::FreezeRotationY),
         locked(RigidbodyConstraints::FreezeRotationZ)});
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetectionMode = mode;
    // The backend only knows swept collision on or off, so every mode other than Discrete turns it
    // on.
    if (body_) backend().setContinuous(body_, mode != CollisionDetectionMode::Discrete);
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? backend().linearVelocity(body_) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(glm::vec3 v) {
    if (body_) backend().setLinearVelocity(body_, v);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? backend().angularVelocity(body_) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(glm::vec3 v) {
    if (body_) backend().setAngularVelocity(body_, v);
}

// Reads the physics body's own pose while there is one and falls back to the transform otherwise;
// rotation() works the same way.
glm::vec3 Rigidbody::position() const {
    return body_ ? backend().getTransform(body_).position : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return body_ ? backend().getTransform(body_).rotation : transform().rotation();
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (body_) backend().addForce(body_, force, mode);
}

void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) {
    // Turns the force from the body's axes into world axes. With the body rotated 90 degrees about
    // Y, a local (0, 0, 1) becomes a world (1, 0, 0).
    if (body_) backend().addForce(body_, rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
    if (body_) backend().addForceAtPosition(body_, force, position, mode);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (body_) backend().addTorque(body_, torque, mode);
}

void Rigidbody::AddRelativeTorque(glm::vec3 torque, ForceMode mode) {
    if (body_) backend().addTorque(body_, rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, glm::vec3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (body_)
        backend().addExplosionForce(body_, explosionForce, explosionPosition, explosionRadius,
                                    upwardsModifier, mode);
}

// Nothing moves here: the target is stored with a flag, and a second call before it is used
// replaces the first. Without a body the request is dropped, not kept for later.
void Rigidbody::MovePosition(glm::vec3 position) {
    if (!body_) return;
    hasMovePosition_ = true;
    movePosition_ = position;
}

// Has its own flag, so a rotation can be requested without a position and the other way round.
void Rigidbody::MoveRotation(glm::quat rotation) {
    if (!body_) return;
    hasMoveRotation_ = true;
    moveRotation_ = rotation;
}

void Rigidbody::Sleep() {
    if (body_) backend().sleep(body_);
}

void Rigidbody::WakeUp() {
    if (body_) backend().wake(body_);
}

bool Rigidbody::IsSleeping() const {
    // Without a body the answer is false, so a disabled component does not count as sleeping.
    return body_ && backend().isSleeping(body_);
}

} // namespace eng
