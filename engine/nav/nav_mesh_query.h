#pragma once

// Queries on the current World's navigation mesh, for game code that has no system at hand.
// Each returns false when there is no World or no mesh yet. Random draws come from the World's
// random source, so a seeded run draws the same points.

#include <glm/vec3.hpp>

#include "engine/nav/nav_types.h"
#include "engine/nav/navigation_system.h"

namespace eng {

class NavMeshQuery {
public:
    // The nearest surface point within maxDistance (a sphere) of `position`.
    static bool SamplePosition(glm::vec3 position, float maxDistance, NavMeshHit& hit,
                               NavAreaMask areas = kNavAllAreas);
    // A point drawn uniformly by area over the whole surface.
    static bool RandomPoint(glm::vec3& point, NavAreaMask areas = kNavAllAreas);
    // A point drawn uniformly by area from the surface reachable from `center` (snapped onto the
    // mesh) within `radius` of it, measured horizontally.
    static bool RandomPointInCircle(glm::vec3 center, float radius, glm::vec3& point,
                                    NavAreaMask areas = kNavAllAreas);
    // The corners of the shortest path; true for a complete or a partial path (path.status).
    static bool CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path, NavAreaMask areas = kNavAllAreas);
};

} // namespace eng
