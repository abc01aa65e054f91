#include "engine/nav/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"

namespace eng {

namespace {

// A body found further than this from where the system last put it was moved by game code.
constexpr float kMovedByHand = 1e-3f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// The compass heading of a rotation: the yaw of its forward axis, or of its up axis when it
// looks straight up or down.
float headingOf(const glm::quat& q) {
    const glm::vec3 forward = q * glm::vec3(0.0f, 0.0f, 1.0f);
    if (forward.x * forward.x + forward.z * forward.z > 1e-8f) return std::atan2(forward.x, forward.z);
    const glm::vec3 up = q * kUp;
    return forward.y > 0.0f ? std::atan2(-up.x, -up.z) : std::atan2(up.x, up.z);
}

bool sameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f;
}

} // namespace

NavAgentParams NavMeshAgent::params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.angularSpeed = angularSpeed;
    p.stoppingDistance = stoppingDistance;
    p.autoBraking = autoBraking;
    p.updatePosition = updatePosition;
    p.updateRotation = updateRotation;
    p.alignUp = updateUpAxis;
    p.areas = areaMask;
    p.userId = serial();
    return p;
}

NavCrowd* NavMeshAgent::crowd() const {
    return system_ && id_ ? &system_->crowd() : nullptr;
}

// --- Lifetime --------------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
    system_ = &NavigationSystem::of(World::require());
    NavCrowd& c = system_->crowd();
    const Transform& t = transform();
    pushed_ = params();
    written_ = t.position();
    id_ = c.addAgent(written_, pushed_);
    if (!id_) {
        logWarning("NavMeshAgent on '", object().path(), "': the crowd is full; this agent will not walk");
        return;
    }
    c.setRotation(id_, t.rotation());
    // Onto the surface at once, so the body does not hang in the air for a frame.
    if (updatePosition && c.isOnNavMesh(id_)) writePosition(c.position(id_));
    system_->addAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) {
        if (id_) system_->crowd().removeAgent(id_);
        system_->removeAgent(*this);
    }
    id_ = {};
    system_ = nullptr;
}

// --- Keeping body and agent in step ----------------------------------------------------------

void NavMeshAgent::pushParams(NavCrowd& c) {
    const NavAgentParams wanted = params();
    if (wanted == pushed_) return;
    // Position control handed back: the body goes to the agent rather than the other way round.
    if (wanted.updatePosition && !pushed_.updatePosition) written_ = transform().position();
    c.setParams(id_, wanted);
    pushed_ = wanted;
}

void NavMeshAgent::pushToCrowd(NavCrowd& c) {
    pushParams(c);
    const Transform& t = transform();
    if (pushed_.updatePosition) {
        const glm::vec3 here = t.position();
        const glm::vec3 moved = here - written_;
        if (glm::dot(moved, moved) > kMovedByHand * kMovedByHand) {
            // Moved by game code (or with its parent): the agent goes where the body is and
            // walks on to its destination from there.
            const bool hadDestination = c.hasDestination(id_);
            const glm::vec3 destination = c.destination(id_);
            if (c.warp(id_, here)) {
                if (hadDestination) c.setDestination(id_, destination);
            } else {
                // No surface near: the agent leaves the mesh and waits where the body is.
                const bool stopped = c.isStopped(id_);
                const glm::quat rotation = c.rotation(id_);
                c.removeAgent(id_);
                id_ = c.addAgent(here, pushed_);
                c.setStopped(id_, stopped);
                c.setRotation(id_, rotation);
            }
            written_ = here;
        }
    }
    // Turned by game code meanwhile: the agent turns on from the body's heading when it has
    // the rotation again.
    if (!pushed_.updateRotation) c.setRotation(id_, t.rotation());
}

void NavMeshAgent::pullFromCrowd(const NavCrowd& c) {
    if (pushed_.updatePosition) {
        const glm::vec3 p = c.position(id_);
        if (p != written_) writePosition(p);
    }
    if (!pushed_.updateRotation && !pushed_.alignUp) return;
    Transform& t = transform();
    const glm::quat current = t.rotation();
    glm::quat wanted;
    if (pushed_.updateRotation) {
        const glm::quat yaw = c.rotation(id_);
        // Without up-axis control the body keeps whatever tilt game code gave it.
        wanted = pushed_.alignUp ? yaw : yaw * (glm::angleAxis(-headingOf(current), kUp) * current);
    } else {
        wanted = glm::angleAxis(headingOf(current), kUp); // upright, facing where it faced
    }
    if (!sameRotation(wanted, current)) t.setRotation(glm::normalize(wanted));
}

void NavMeshAgent::writePosition(glm::vec3 position) {
    transform().setPosition(position);
    written_ = position;
}

// --- Path ------------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    NavCrowd* c = crowd();
    return c && c->setDestination(id_, target);
}

glm::vec3 NavMeshAgent::destination() const {
    const NavCrowd* c = crowd();
    return c ? c->destination(id_) : transform().position();
}

bool NavMeshAgent::pathPending() const {
    const NavCrowd* c = crowd();
    return c && c->pathPending(id_);
}

bool NavMeshAgent::hasPath() const {
    const NavCrowd* c = crowd();
    return c && c->hasPath(id_);
}

NavPathStatus NavMeshAgent::pathStatus() const {
    const NavCrowd* c = crowd();
    return c ? c->pathStatus(id_) : NavPathStatus::None;
}

float NavMeshAgent::remainingDistance() const {
    const NavCrowd* c = crowd();
    return c ? c->remainingDistance(id_) : 0.0f;
}

bool NavMeshAgent::arrived() const {
    const NavCrowd* c = crowd();
    return c && c->arrived(id_);
}

glm::vec3 NavMeshAgent::steeringTarget() const {
    const NavCrowd* c = crowd();
    return c ? c->steeringTarget(id_) : transform().position();
}

void NavMeshAgent::ResetPath() {
    if (NavCrowd* c = crowd()) c->resetPath(id_);
}

// --- Motion ----------------------------------------------------------------------------------

bool NavMeshAgent::isStopped() const {
    const NavCrowd* c = crowd();
    return c && c->isStopped(id_);
}

void NavMeshAgent::setStopped(bool stopped) {
    if (NavCrowd* c = crowd()) c->setStopped(id_, stopped);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    NavCrowd* c = crowd();
    if (!c || !c->warp(id_, position)) return false;
    if (updatePosition) writePosition(c->position(id_));
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    const NavCrowd* c = crowd();
    return c && c->isOnNavMesh(id_);
}

glm::vec3 NavMeshAgent::velocity() const {
    const NavCrowd* c = crowd();
    return c ? c->velocity(id_) : glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
    const NavCrowd* c = crowd();
    return c ? c->desiredVelocity(id_) : glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::nextPosition() const {
    const NavCrowd* c = crowd();
    return c ? c->position(id_) : transform().position();
}

// --- Setters ---------------------------------------------------------------------------------

#define ENG_NAV_AGENT_SETTER(Name, field, Type)                                                              \
    void NavMeshAgent::Name(Type value) {                                                                    \
        field = value;                                                                                       \
        if (NavCrowd* c = crowd()) pushParams(*c);                                                           \
    }
ENG_NAV_AGENT_SETTER(setSpeed, speed, float)
ENG_NAV_AGENT_SETTER(setAngularSpeed, angularSpeed, float)
ENG_NAV_AGENT_SETTER(setAcceleration, acceleration, float)
ENG_NAV_AGENT_SETTER(setStoppingDistance, stoppingDistance, float)
ENG_NAV_AGENT_SETTER(setAutoBraking, autoBraking, bool)
ENG_NAV_AGENT_SETTER(setUpdatePosition, updatePosition, bool)
ENG_NAV_AGENT_SETTER(setUpdateRotation, updateRotation, bool)
ENG_NAV_AGENT_SETTER(setUpdateUpAxis, updateUpAxis, bool)
ENG_NAV_AGENT_SETTER(setAreaMask, areaMask, NavAreaMask)
#undef ENG_NAV_AGENT_SETTER

} // namespace eng
