/*
 * Forwards static navigation queries to the NavigationSystem of the current World, looked up
 * afresh on every call so nothing is cached between scenes. Without a World or a system a query
 * returns false instead of creating one.
 */
#include "engine/nav/nav_mesh_query.h"

#include "engine/core/world.h"

namespace eng {

namespace {

// The current World's system, without making one: no system means no mesh yet.
const NavigationSystem* current() {
    const World* world = World::current();
    return world ? world->system<NavigationSystem>() : nullptr;
}

} // namespace

bool NavMeshQuery::SamplePosition(glm::vec3 position, float maxDistance, NavMeshHit& hit, NavAreaMask areas) {
    // Cleared here too, because without a system the call below is skipped and the caller's old
    // hit would survive.
    hit = NavMeshHit{};
    const NavigationSystem* nav = current();
    return nav && nav->samplePosition(position, maxDistance, hit, areas);
}

// On false, `point` keeps the value the caller passed in.
bool NavMeshQuery::RandomPoint(glm::vec3& point, NavAreaMask areas) {
    const NavigationSystem* nav = current();
    return nav && nav->randomPoint(point, areas);
}

bool NavMeshQuery::RandomPointInCircle(glm::vec3 center, float radius, glm::vec3& point, NavAreaMask areas) {
    const NavigationSystem* nav = current();
    return nav && nav->randomPointInCircle(center, radius, point, areas);
}

bool NavMeshQuery::CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path, NavAreaMask areas) {
    const NavigationSystem* nav = current();
    if (!nav) {
        // Matches what the system reports when it has no mesh, so callers meet one failure state.
        path.status = NavPathStatus::Invalid;
        path.corners.clear();
        return false;
    }
    return nav->calculatePath(from, to, path, areas);
}

} // namespace eng
