/*
 * Forwards settings, state and forces to the object's physics body, which can be reached only
 * while id_ is set and a physics system exists. A setting is stored in its field first and then
 * pushed to the body if there is one, so a value given early is not lost. Velocity, forces and
 * sleep have no field here: without a body the calls do nothing and the getters return a default.
 * MovePosition and MoveRotation only record a target. Angles are degrees at this interface and
 * radians towards the backend.
 */
#include "engine/physics2d/rigidbody_2d.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/pose_2d.h"

namespace eng {

void Rigidbody2D::OnEnable() {
    Physics2DSystem::of(World::require()).rigidbodyEnabled(*this);
}

// The system may already be gone when an object is disabled, so this asks for the current one and
// accepts null, where OnEnable requires a world.
void Rigidbody2D::OnDisable() {
    if (Physics2DSystem* system = Physics2DSystem::current()) system->rigidbodyDisabled(*this);
}

// Null without a body or a system, so callers need just one test before they use id_.
PhysicsWorld2D* Rigidbody2D::world() const {
    if (id_.isNull()) return nullptr;
    Physics2DSystem* system = Physics2DSystem::current();
    return system ? &system->backend() : nullptr;
}

// --- Settings ---

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    // The system is handed only the component, so the field must hold the new type before
    // bodyTypeChanged runs.
    bodyType = type;
    if (Physics2DSystem* system = Physics2DSystem::current(); system && !id_.isNull())
        system->bodyTypeChanged(*this);
}

void Rigidbody2D::setMass(float kg) {
    // Written as a negation so that NaN is refused too, since NaN > 0 is false. A refused value
    // changes neither the field nor the body.
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        logError("'", object().path(), "': Rigidbody2D mass must be above 0, not ", kg);
        return;
    }
    mass = kg;
    if (PhysicsWorld2D* w = world()) w->setBodyMass(id_, kg);
}

void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag = drag;
    if (PhysicsWorld2D* w = world()) w->setBodyLinearDamping(id_, drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag = drag;
    if (PhysicsWorld2D* w = world()) w->setBodyAngularDamping(id_, drag);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale = scale;
    if (PhysicsWorld2D* w = world()) w->setBodyGravityScale(id_, scale);
}

void Rigidbody2D::setFixedRotation(bool fixed) {
    fixedRotation = fixed;
    if (PhysicsWorld2D* w = world()) w->setBodyFixedRotation(id_, fixed);
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
    collisionDetectionMode = mode;
    if (PhysicsWorld2D* w = world()) w->setBodyBullet(id_, mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::setSimulated(bool on) {
    simulated = on;
    if (PhysicsWorld2D* w = world()) w->setBodyEnabled(id_, on);
}

// --- State ---

glm::vec2 Rigidbody2D::velocity() const {
    PhysicsWorld2D* w = world();
    return w ? w->bodyLinearVelocity(id_) : glm::vec2(0.0f);
}

void Rigidbody2D::setVelocity(glm::vec2 metresPerSecond) {
    if (PhysicsWorld2D* w = world()) w->setBodyLinearVelocity(id_, metresPerSecond);
}

float Rigidbody2D::angularVelocity() const {
    PhysicsWorld2D* w = world();
    return w ? glm::degrees(w->bodyAngularVelocity(id_)) : 0.0f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (PhysicsWorld2D* w = world()) w->setBodyAngularVelocity(id_, glm::radians(degreesPerSecond));
}

glm::vec2 Rigidbody2D::position() const {
    PhysicsWorld2D* w = world();
    return w ? w->bodyPosition(id_) : glm::vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    PhysicsWorld2D* w = world();
    // Both sources give radians, so a single conversion covers them.
    return glm::degrees(w ? w->bodyAngle(id_) : physics2d_detail::poseOf(transform()).angle);
}

void Rigidbody2D::setPosition(glm::vec2 position) {
    // A teleport takes a whole pose, so the body's present angle goes along unchanged. Without a
    // body the transform moves instead and keeps its z.
    if (Physics2DSystem* system = Physics2DSystem::current(); system && !id_.isNull())
        system->teleport(*this, position, system->backend().bodyAngle(id_));
    else
        transform().setPosition({position.x, position.y, transform().position().z});
}

void Rigidbody2D::setRotation(float degrees) {
    // The mirror of setPosition, keeping the body's position. Without a body the object's whole
    // rotation is replaced, so a tilt about X or Y is not kept.
    if (Physics2DSystem* system = Physics2DSystem::current(); system && !id_.isNull())
        system->teleport(*this, system->backend().bodyPosition(id_), glm::radians(degrees));
    else
        transform().setRotation(physics2d_detail::rotationAboutZ(glm::radians(degrees)));
}

// --- Forces and moves ---

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    PhysicsWorld2D* w = world();
    // Without a body the force is dropped, not kept for later.
    if (!w) return;
    if (mode == ForceMode2D::Impulse)
        w->applyImpulse(id_, force);
    else
        w->applyForce(id_, force);
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    PhysicsWorld2D* w = world();
    if (!w) return;
    if (mode == ForceMode2D::Impulse)
        w->applyImpulseAt(id_, force, worldPoint);
    else
        w->applyForceAt(id_, force, worldPoint);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    PhysicsWorld2D* w = world();
    if (!w) return;
    if (mode == ForceMode2D::Impulse)
        w->applyAngularImpulse(id_, torque);
    else
        w->applyTorque(id_, torque);
}

// Works without a body, as it only stores the target. A second call before the step replaces the
// first, and the separate flags let position and rotation be requested independently.
void Rigidbody2D::MovePosition(glm::vec2 position) {
    movePosition_ = true;
    moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = true;
    moveAngle_ = glm::radians(degrees);
}

void Rigidbody2D::Sleep() {
    if (PhysicsWorld2D* w = world()) w->setBodyAwake(id_, false);
}

void Rigidbody2D::WakeUp() {
    if (PhysicsWorld2D* w = world()) w->setBodyAwake(id_, true);
}

// An object without a body counts as asleep, so isAwake() is false for it.
bool Rigidbody2D::isSleeping() const {
    PhysicsWorld2D* w = world();
    return !w || !w->bodyAwake(id_);
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    PhysicsWorld2D* w = world();
    return w ? w->bodyWorldCenter(id_) : glm::vec2(transform().position());
}

float Rigidbody2D::inertia() const {
    PhysicsWorld2D* w = world();
    return w ? w->bodyInertia(id_) : 0.0f;
}

glm::vec2 Rigidbody2D::pointVelocity(glm::vec2 worldPoint) const {
    PhysicsWorld2D* w = world();
    return w ? w->bodyPointVelocity(id_, worldPoint) : glm::vec2(0.0f);
}

} // namespace eng
