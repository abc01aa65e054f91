/*
 * Drives a character's capsule through the physics backend and caches what the last move reported.
 * While body_ is unset, moves do nothing and setters only store their field. Move syncs the
 * character, has the backend move it, saves the result and then notifies the system. SimpleMove
 * builds on Move, adding a fall speed that carries over between calls.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_system.h"

namespace eng {

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

} // namespace

void CharacterController::OnEnable() {
    PhysicsSystem::current().enableCharacter(*this);
}

void CharacterController::OnDisable() {
    grounded_ = false;
    flags_ = CollisionFlags::None;
    velocity_ = glm::vec3(0.0f);
    // Disabling can happen when no system exists, so this asks for one without requiring it.
    if (PhysicsSystem* system = PhysicsSystem::currentIfAny()) system->disableCharacter(*this);
}

CollisionFlags CharacterController::Move(glm::vec3 motion) {
    if (!body_) return CollisionFlags::None;
    PhysicsSystem& system = PhysicsSystem::current();
    system.syncCharacter(*this); // a script may have placed the character since
    const float dt = system.world().clock().deltaTime();
    const CharacterMoveResult result = system.backend().moveCharacter(body_, motion, dt);
    grounded_ = result.grounded;
    flags_ = CollisionFlags(result.flags);
    velocity_ = result.velocity;
    // Called last, so grounded_, flags_ and velocity_ already describe this move.
    system.characterMoved(*this);
    return flags_;
}

bool CharacterController::SimpleMove(glm::vec3 speed) {
    if (!body_) return false;
    PhysicsSystem& system = PhysicsSystem::current();
    const float dt = system.world().clock().deltaTime();
    const float gravity = system.backend().gravity().y;
    // On the ground a little downward speed keeps it there going down slopes and steps.
    fallSpeed_ = grounded_ ? gravity * dt : fallSpeed_ + gravity * dt;
    // speed.y is ignored. Airborne from rest with gravity -10 and dt 0.1, fallSpeed_ becomes -1
    // and this frame drops 0.1.
    Move(glm::vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    // Clearing it on landing keeps a later fall from starting with the speed of this one.
    if (grounded_) fallSpeed_ = 0.0f;
    return grounded_;
}

// The capsule stands along Y, so the larger of the X and Z scales widens it. Shared by
// describeShape and pushShape so both give the same capsule.
void CharacterController::capsuleIn(glm::vec3 scale, float& h, float& r, glm::vec3& c) const {
    const glm::vec3 s = glm::abs(scale);
    r = std::fabs(radius) * std::max(s.x, s.z);
    h = std::fabs(height) * s.y;
    c = center * scale;
}

void CharacterController::pushShape() {
    if (!body_) return;
    const glm::vec3 scale = transform().lossyScale();
    float h, r;
    glm::vec3 c;
    capsuleIn(scale, h, r, c);
    PhysicsSystem::current().backend().setCharacterShape(body_, h, r, c);
    // Remembers which scale the backend's capsule was made for.
    builtScale_ = scale;
}

void CharacterController::setHeight(float h) {
    height = h;
    pushShape();
}

void CharacterController::setRadius(float r) {
    radius = r;
    pushShape();
}

void CharacterController::setCenter(glm::vec3 c) {
    center = c;
    pushShape();
}

void CharacterController::setStepOffset(float s) {
    stepOffset = s;
    if (body_) PhysicsSystem::current().backend().setStepOffset(body_, s);
}

void CharacterController::setSlopeLimit(float degrees) {
    slopeLimit = degrees;
    // The field stays in degrees; the backend takes radians, so 45 is passed as about 0.785.
    if (body_) PhysicsSystem::current().backend().setSlopeLimit(body_, degrees * kDegrees);
}

// Tries a stance, such as standing up, without changing the current capsule; the character's own
// body is left out of the test.
bool CharacterController::fits(float h, float r, glm::vec3 c) const {
    if (!body_) return false;
    const glm::vec3 s = glm::abs(transform().lossyScale());
    return PhysicsSystem::current().backend().characterFits(body_, std::fabs(h) * s.y,
                                                            std::fabs(r) * std::max(s.x, s.z), c * s);
}

bool CharacterController::describeShape(ShapeDesc& out, glm::vec3 scale) const {
    float h, r;
    glm::vec3 c;
    capsuleIn(scale, h, r, c);
    out = ShapeDesc::capsule(r, h, c);
    return true;
}

void CharacterController::localBounds(glm::vec3& min, glm::vec3& max) const {
    const float r = std::fabs(radius);
    const glm::vec3 half(r, std::max(std::fabs(height) * 0.5f, r), r);
    min = center - half;
    max = center + half;
}

} // namespace eng
