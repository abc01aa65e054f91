#pragma once

// A navigation mesh and the queries on it. Built from triangles at load, or at run time from a
// terrain and obstacles; immutable once built (rebuild and hand the new mesh to the crowd).
//
// Queries are not thread-safe: they share one search state per mesh. Everything is deterministic:
// the same geometry and settings give the same mesh, and the same queries (with the same random
// draws) give the same answers.

#include <memory>
#include <optional>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_types.h"

namespace eng {

struct NavMeshStats {
    int tileCount = 0;
    int polygonCount = 0;
    int vertexCount = 0;
    double buildMilliseconds = 0.0;
};

struct NavBuildResult;

class NavMesh {
public:
    // Builds from world-space triangles and boxes. On bad input or when nothing walkable remains the result
    // holds no mesh and says why.
    static NavBuildResult build(const NavGeometry& geometry, const NavBuildSettings& settings);

    // Run-time build of an arena: a terrain, boxes placed on it and, optionally, more triangles.
    // A 100 x 100 m arena (1 m terrain samples, 40 boxes, default cells) takes about 140 ms as one
    // tile on one thread; tileSize 64 with threads 0 cuts that to about 40 ms on four cores.
    static NavBuildResult buildFromTerrain(const NavTerrain& terrain, std::span<const NavBox> obstacles,
                                           const NavBuildSettings& settings,
                                           const NavGeometry* extraGeometry = nullptr);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavBuildSettings& settings() const;
    const NavMeshStats& stats() const;
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // How far path ends, destinations and circle centres may lie from the surface and still be
    // snapped onto it, as half extents of a box. Defaults to about an agent's size.
    glm::vec3 snapHalfExtents() const;
    void setSnapHalfExtents(glm::vec3 halfExtents);

    // Cost of travelling one metre over an area, for paths [>= 1, default 1]. Set costs before
    // handing the mesh to a crowd: the crowd copies them when it takes the mesh.
    void setAreaCost(NavArea area, float cost);
    float areaCost(NavArea area) const;

    // The closest point of the surface within `maxDistance` (a sphere) of `center`.
    std::optional<glm::vec3> nearestPoint(glm::vec3 center, float maxDistance,
                                          NavAreaMask areas = kNavAllAreas) const;
    // The closest point within a box; points right above or below the surface win, as agents
    // standing on it expect.
    std::optional<glm::vec3> nearestPointInBox(glm::vec3 center, glm::vec3 halfExtents,
                                               NavAreaMask areas = kNavAllAreas) const;
    // True when `point` lies over or under the surface, at most `maxVerticalDistance` from it.
    bool isPointOnMesh(glm::vec3 point, float maxVerticalDistance = 0.5f,
                       NavAreaMask areas = kNavAllAreas) const;

    // A point drawn uniformly by area over the whole surface. Uses three draws.
    std::optional<glm::vec3> randomPoint(NavRandomSource random, NavAreaMask areas = kNavAllAreas) const;
    // A point drawn uniformly by area from the surface reachable from `center` (snapped onto the
    // mesh) that lies within `radius` of it, measured horizontally. Empty when `center` is off the
    // mesh. The number of draws varies with the shape of the surface.
    std::optional<glm::vec3> randomPointInCircle(glm::vec3 center, float radius, NavRandomSource random,
                                                 NavAreaMask areas = kNavAllAreas) const;

    // Shortest path from `from` to `to`, both snapped onto the surface. `path` is reused, so a
    // caller that keeps it pays no allocation once it is big enough. Returns path.status.
    NavPathStatus findPath(glm::vec3 from, glm::vec3 to, NavPath& path,
                           NavAreaMask areas = kNavAllAreas) const;

    // Walks a straight line over the surface from `from` (snapped) towards `to` and reports where
    // the surface ends. Heights follow the surface; the test itself is horizontal.
    NavRaycastHit raycast(glm::vec3 from, glm::vec3 to, NavAreaMask areas = kNavAllAreas) const;

    // Detour-side state, defined in a private header for the crowd, tests and benchmarks.
    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    explicit NavMesh(std::unique_ptr<Impl> impl);
    friend struct NavMeshBuilding;

    std::unique_ptr<Impl> impl_;
};

struct NavBuildResult {
    std::shared_ptr<NavMesh> mesh; // empty on failure
    std::string error;             // why it failed; empty on success

    explicit operator bool() const { return mesh != nullptr; }
};

} // namespace eng
