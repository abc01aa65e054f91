/*
 * Copies the component's fields into build settings and, when enabled, makes sure the World has a
 * navigation system.
 */
#include "engine/nav/nav_mesh_settings.h"

#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"

namespace eng {

NavBuildSettings NavMeshSettings::buildSettings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.maxClimb = maxClimb;
    s.maxSlopeDegrees = maxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    // With tiles, 0 asks for every hardware thread; a single tile is built on one.
    s.threads = tileSize > 0 ? 0 : 1;
    return s;
}

void NavMeshSettings::OnEnable() {
    NavigationSystem::of(World::require());
}

} // namespace eng
