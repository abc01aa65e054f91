#pragma once

// Agents that walk a navigation mesh together, steering around each other (Detour's crowd
// underneath). One crowd per scene; a NavMeshAgent component owns one agent id.
//
// Timing: setDestination and the other calls take effect at the next update(dt). Path searches
// are spread over updates, so pathPending() can stay true for a few updates on long paths.
// Everything is deterministic: the same calls with the same dt give the same motion.
//
// Agents can exist without a mesh (added before the level's mesh is built): they stay where they
// were put, report isOnNavMesh() false and join the mesh once setMesh() gives them one.

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/nav_agent_params.h"
#include "engine/nav/nav_types.h"

namespace eng {

class NavMesh;

// Small value handle; a removed agent's id never matches a later one.
struct NavAgentId {
    std::uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(NavAgentId, NavAgentId) = default;
};

struct NavCrowdSettings {
    int maxAgents = 128;         // [1, 65535]
    float maxAgentRadius = 2.0f; // the widest agent expected; sizes the neighbour grid
    // How far from the surface an agent may be added or warped and still be put on it.
    glm::vec3 placementHalfExtents{2.0f, 6.0f, 2.0f};
};

class NavCrowd {
public:
    explicit NavCrowd(const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Moves every agent onto `mesh` (null: off any mesh). Agents keep their place, snapped onto
    // the new surface, and walk on to their destinations, re-planned on the new mesh. The crowd
    // keeps the mesh alive.
    void setMesh(std::shared_ptr<const NavMesh> mesh);
    const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }

    // Empty id when the crowd is full.
    NavAgentId addAgent(glm::vec3 position, const NavAgentParams& params = {});
    void removeAgent(NavAgentId agent);
    bool isValid(NavAgentId agent) const;
    int agentCount() const;

    // Steps every agent by dt seconds of game time. dt <= 0 changes nothing.
    void update(float dt);

    // --- Destination and path --------------------------------------------------------------
    // Snaps `destination` onto the mesh and asks for a path there. False when the agent is not on
    // the mesh or nothing walkable is near `destination`; the current path is then left alone.
    bool setDestination(NavAgentId agent, glm::vec3 destination);
    glm::vec3 destination(NavAgentId agent) const; // the snapped destination
    bool hasDestination(NavAgentId agent) const;   // set and not reset (even if no path was found)
    void resetPath(NavAgentId agent);              // forget the destination and stand still
    bool pathPending(NavAgentId agent) const;      // a path asked for is still being searched
    bool hasPath(NavAgentId agent) const;          // a path has been found for the destination
    // Partial also while a very long path (over 256 polygons) is planned only part of the way;
    // it turns Complete once the agent is near enough for the rest to be planned.
    NavPathStatus pathStatus(NavAgentId agent) const;
    // Distance along the path to its end. While the path is pending: the straight-line distance
    // to the destination. 0 without a destination.
    float remainingDistance(NavAgentId agent) const;
    // The agent has come within its stopping distance of the end of its path (for a partial path:
    // as close to the destination as it can get) and stays there.
    bool arrived(NavAgentId agent) const;
    glm::vec3 steeringTarget(NavAgentId agent) const; // the next corner it walks toward

    // --- Motion ----------------------------------------------------------------------------
    // A stopped agent brakes to a standstill and keeps its path; clearing the flag walks on.
    void setStopped(NavAgentId agent, bool stopped);
    bool isStopped(NavAgentId agent) const;
    // Puts the agent at the nearest surface point within the placement extents, at rest and with
    // no path. False (nothing changes) when no surface is that close or there is no mesh.
    bool warp(NavAgentId agent, glm::vec3 position);
    bool isOnNavMesh(NavAgentId agent) const;
    glm::vec3 position(NavAgentId agent) const;
    glm::vec3 velocity(NavAgentId agent) const;
    glm::vec3 desiredVelocity(NavAgentId agent) const;
    // Yaw only, turned toward the velocity at the agent's angular speed on every update.
    glm::quat rotation(NavAgentId agent) const;
    void setRotation(NavAgentId agent, glm::quat rotation);

    // --- Parameters ------------------------------------------------------------------------
    const NavAgentParams& params(NavAgentId agent) const;
    void setParams(NavAgentId agent, const NavAgentParams& params);
    void setSpeed(NavAgentId agent, float speed);
    void setAcceleration(NavAgentId agent, float acceleration);
    void setAngularSpeed(NavAgentId agent, float degreesPerSecond);
    void setStoppingDistance(NavAgentId agent, float distance);
    void setAutoBraking(NavAgentId agent, bool autoBraking);
    void setUpdatePosition(NavAgentId agent, bool update);
    void setUpdateRotation(NavAgentId agent, bool update);
    void setAlignUp(NavAgentId agent, bool align);
    std::uint64_t userId(NavAgentId agent) const;

    struct Impl;

private:
    std::shared_ptr<const NavMesh> mesh_; // declared first so that it outlives the crowd using it
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
