#pragma once

// A walker on the navigation mesh: one agent of the World's crowd (see NavigationSystem), made in
// OnEnable at the object's position (snapped onto the mesh, up to 6 m above or below it) and
// removed in OnDisable. Metres, seconds, degrees.
//
// Fields can be set directly or through the setters: changes reach the crowd before its next
// step. With updatePosition the body follows the agent; moving the body by hand meanwhile puts
// the agent there (it keeps its destination). With updateRotation the body turns toward the
// way it walks at angularSpeed; with updateUpAxis the body is kept upright (its up axis on the
// mesh's up, +y), otherwise its tilt is left as it is.
//
// A destination set now is searched for during the coming steps (pathPending), so hasPath and
// remainingDistance settle a frame or more later. Calls on an agent that is not active and
// enabled do nothing and report nothing.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_agent_params.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_types.h"

namespace eng {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;            // top speed along the path
    float angularSpeed = 120.0f;   // degrees per second the body turns
    float acceleration = 8.0f;     // also the braking rate
    float stoppingDistance = 0.0f; // stops this far from the end of the path
    bool autoBraking = true;       // slow down so as to stop at the stopping distance
    float radius = 0.5f;
    float height = 2.0f;
    bool updatePosition = true;
    bool updateRotation = true;
    bool updateUpAxis = true;
    NavAreaMask areaMask = kNavAllAreas; // bit i: area i may be walked

    // --- Path -----------------------------------------------------------------------------
    // False when the agent is not on the mesh or nothing walkable is near `target`.
    bool SetDestination(glm::vec3 target);
    glm::vec3 destination() const; // snapped onto the mesh; the agent's position without one
    bool pathPending() const;
    bool hasPath() const;
    NavPathStatus pathStatus() const; // Partial: the destination cannot be reached
    float remainingDistance() const;  // along the path; straight-line while pending
    bool arrived() const;             // within the stopping distance of the path's end
    glm::vec3 steeringTarget() const; // the next corner
    void ResetPath();                 // forget the destination and stand still

    // --- Motion ---------------------------------------------------------------------------
    bool isStopped() const;
    // A stopped agent brakes to a standstill and keeps its path.
    void setStopped(bool stopped);
    void Stop() { setStopped(true); }
    void Resume() { setStopped(false); }
    // Puts the agent (and, with updatePosition, the body) at the nearest surface point, at rest
    // and without a path. False, nothing changed, when no surface is near.
    bool Warp(glm::vec3 position);
    bool isOnNavMesh() const;
    glm::vec3 velocity() const;
    glm::vec3 desiredVelocity() const;
    glm::vec3 nextPosition() const; // where the crowd has the agent (the body may lag or differ)

    // --- Setters that reach the crowd at once ---------------------------------------------
    void setSpeed(float value);
    void setAngularSpeed(float value);
    void setAcceleration(float value);
    void setStoppingDistance(float value);
    void setAutoBraking(bool value);
    void setUpdatePosition(bool value);
    void setUpdateRotation(bool value);
    void setUpdateUpAxis(bool value);
    void setAreaMask(NavAreaMask value);

    // The crowd's id while active and enabled (empty otherwise, or when the crowd was full).
    NavAgentId agentId() const { return id_; }
    NavAgentParams params() const;

    void OnEnable() override;
    void OnDisable() override;

    ENG_COMPONENT(NavMeshAgent, Component,
                  ENG_FIELDS(speed, angularSpeed, acceleration, stoppingDistance, autoBraking, radius, height,
                             updatePosition, updateRotation, updateUpAxis, areaMask),
                  ENG_OPS(SetDestination, ResetPath, Stop, Resume, Warp))

private:
    friend class NavigationSystem;

    // Before the crowd's step: field changes, bodies moved by hand, bodies turned by hand.
    void pushToCrowd(NavCrowd& crowd);
    // After the step: the agent's position and rotation onto the body.
    void pullFromCrowd(const NavCrowd& crowd);
    void pushParams(NavCrowd& crowd);
    void writePosition(glm::vec3 position);
    NavCrowd* crowd() const;

    NavigationSystem* system_ = nullptr; // while active and enabled; systems outlive objects
    NavAgentId id_;
    NavAgentParams pushed_;   // what the crowd has
    glm::vec3 written_{0.0f}; // the body's position as last written or seen
};

} // namespace eng
