#pragma once

// Private: the Detour objects behind NavMesh. Included by the module's sources, its tests and its
// benchmarks only; game code never sees Detour.

#include <array>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/nav_mesh.h"

namespace eng {

inline const float* detourVec(const glm::vec3& v) {
    return &v.x;
}
inline float* detourVec(glm::vec3& v) {
    return &v.x;
}

struct NavMesh::Impl {
    static constexpr int kMaxPathPolys = 2048;
    static constexpr int kMaxPathCorners = 256;
    static constexpr int kMaxCirclePolys = 256;
    static constexpr int kSearchNodes = 4096;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    dtQueryFilter filter(NavAreaMask areas) const;
    // Snaps onto the surface within the snap box; 0 when nothing is there.
    dtPolyRef snap(glm::vec3 point, const dtQueryFilter& filter, glm::vec3& snapped) const;
    void indexPolygonAreas();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    NavBuildSettings settings;
    NavMeshStats stats;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    glm::vec3 snapHalfExtents{1.0f};
    std::array<float, kNavMaxArea + 1> areaCosts{};

    // Every polygon with its running total of horizontal area, for uniform random points.
    struct WeightedPoly {
        dtPolyRef ref;
        float cumulativeArea;
    };
    std::vector<WeightedPoly> polysByArea;

    // Scratch space for queries (one query at a time).
    std::array<dtPolyRef, kMaxPathPolys> pathPolys{};
    std::array<float, kMaxPathCorners * 3> cornerVerts{};
    std::array<dtPolyRef, kMaxPathCorners> cornerPolys{};
    std::array<unsigned char, kMaxPathCorners> cornerFlags{};
    std::array<dtPolyRef, kMaxCirclePolys> circlePolys{};
};

} // namespace eng
