#pragma once

// The scene's navigation build settings: the agent the mesh is made for and the voxel grid it is
// built on. The first active one in the scene is used; without one the defaults of
// NavBuildSettings apply. Metres and degrees.

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_build_settings.h"

namespace eng {

class NavMeshSettings : public Component {
public:
    float agentRadius = 0.5f; // walls are kept this far away [>= 0]
    float agentHeight = 2.0f; // headroom needed [> 0]
    float maxClimb = 0.4f;    // highest step walked up or down [>= 0]
    float maxSlope = 45.0f;   // steepest walkable slope [0, 90)
    float cellSize = 0.2f;    // horizontal voxel size [> 0]
    float cellHeight = 0.1f;  // vertical voxel size [> 0]
    // 0: one tile. Otherwise the side of a tile in cells (>= 16), built on every hardware thread:
    // needed for very wide levels and much faster for large run-time builds.
    int tileSize = 0;

    NavBuildSettings buildSettings() const;

    void OnEnable() override;

    ENG_COMPONENT(NavMeshSettings, Component,
                  ENG_FIELDS(agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight, tileSize))
};

} // namespace eng
