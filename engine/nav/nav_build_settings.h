#pragma once

namespace eng {

// How surfaces are split into regions before they become polygons.
enum class NavPartition {
    Watershed, // best polygons, slowest; the usual choice for a build at load
    Monotone,  // fastest, long thin polygons; for very large run-time builds
    Layers,    // between the two; good on overlapping floors
};

// The agent the mesh is built for and the voxel grid it is built on. Distances in metres, angles
// in degrees. The defaults suit a 0.5 m wide, 2 m tall walker on stairs up to 0.4 m.
struct NavBuildSettings {
    float agentRadius = 0.5f;      // walls are kept this far away [>= 0]
    float agentHeight = 2.0f;      // headroom needed [> 0]
    float maxClimb = 0.4f;         // highest step or ledge walked up or down [>= 0]
    float maxSlopeDegrees = 45.0f; // steepest walkable slope [0, 90)

    float cellSize = 0.2f;   // horizontal voxel size; smaller is finer and slower [> 0]
    float cellHeight = 0.1f; // vertical voxel size [> 0]

    float minRegionArea = 2.0f;        // walkable patches smaller than this (m²) are dropped
    float mergeRegionArea = 20.0f;     // patches smaller than this (m²) merge into neighbours
    float maxEdgeLength = 12.0f;       // longest polygon edge along a wall; 0 = no limit
    float maxEdgeError = 1.3f;         // how far a simplified wall may stray from the voxels (in cells)
    int maxVertsPerPoly = 6;           // [3, 6]
    float detailSampleDistance = 1.2f; // height detail sample spacing (at least a cell); 0 = none
    float detailMaxError = 0.1f;       // how far the height detail may stray from the surface

    NavPartition partition = NavPartition::Watershed;

    // 0 builds one tile. Otherwise the side of a square tile in cells (>= 16): needed for grids
    // wider than kNavMaxSingleTileCells and lets several threads share the work.
    int tileSize = 0;
    int threads = 1; // worker threads for a tiled build; 0 = one per hardware thread
};

// Widest grid (in cells) built as one tile; beyond it a tiled build is required.
inline constexpr int kNavMaxSingleTileCells = 4096;

} // namespace eng
