#pragma once

// Small scenes shared by the navigation tests.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"

namespace navtest {

// Seeded xorshift: the tests' stand-in for the engine's random source.
struct Random {
    std::uint64_t state;
    explicit Random(std::uint64_t seed) : state(seed * 2654435761u + 1) {}
    float operator()() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
    }
};

// A flat rectangle at height y, as two up-facing triangles.
inline void addPlane(eng::NavGeometry& soup, float minX, float minZ, float maxX, float maxZ, float y = 0.0f,
                     eng::NavArea area = eng::kNavAreaWalkable) {
    soup.addTriangle({minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, area);
    soup.addTriangle({minX, y, minZ}, {maxX, y, maxZ}, {maxX, y, minZ}, area);
}

inline eng::NavGeometry plane(float halfSize) {
    eng::NavGeometry soup;
    addPlane(soup, -halfSize, -halfSize, halfSize, halfSize);
    return soup;
}

// Two 10 x 10 m islands with a 4 m gap between them along x: [-12, -2] and [2, 12].
inline eng::NavGeometry twoIslands() {
    eng::NavGeometry soup;
    addPlane(soup, -12.0f, -5.0f, -2.0f, 5.0f);
    addPlane(soup, 2.0f, -5.0f, 12.0f, 5.0f);
    return soup;
}

inline std::shared_ptr<eng::NavMesh> build(const eng::NavGeometry& soup,
                                           const eng::NavBuildSettings& settings = {}) {
    eng::NavBuildResult result = eng::NavMesh::build(soup, settings);
    EXPECT_TRUE(result) << result.error;
    return result.mesh;
}

// Rolling hills, sampled every metre over size x size metres starting at (-size/2, 0, -size/2).
inline eng::NavTerrain hills(int size, float amplitude = 1.5f) {
    eng::NavTerrain t;
    t.origin = {-size * 0.5f, 0.0f, -size * 0.5f};
    t.samplesX = size + 1;
    t.samplesZ = size + 1;
    t.heights.resize(static_cast<std::size_t>(t.samplesX) * t.samplesZ);
    for (int z = 0; z < t.samplesZ; ++z)
        for (int x = 0; x < t.samplesX; ++x)
            t.heights[static_cast<std::size_t>(z) * t.samplesX + x] =
                amplitude * std::sin(x * 0.15f) * std::cos(z * 0.11f);
    return t;
}

inline float terrainHeight(const eng::NavTerrain& t, float worldX, float worldZ) {
    const float fx = (worldX - t.origin.x) / t.spacingX;
    const float fz = (worldZ - t.origin.z) / t.spacingZ;
    const int x = static_cast<int>(std::floor(fx));
    const int z = static_cast<int>(std::floor(fz));
    const float u = fx - x;
    const float v = fz - z;
    auto h = [&](int ix, int iz) { return t.heights[static_cast<std::size_t>(iz) * t.samplesX + ix]; };
    // Same split as the soup's triangles: the diagonal runs from (x, z) to (x + 1, z + 1).
    const float h00 = h(x, z), h10 = h(x + 1, z), h01 = h(x, z + 1), h11 = h(x + 1, z + 1);
    const float local =
        v >= u ? h00 + u * (h11 - h01) + v * (h01 - h00) : h00 + u * (h10 - h00) + v * (h11 - h10);
    return t.origin.y + local;
}

// Does the horizontal segment a-b cross the rectangle [lo, hi] (x and z)?
inline bool segmentCrossesRect(glm::vec3 a, glm::vec3 b, glm::vec2 lo, glm::vec2 hi) {
    float t0 = 0.0f, t1 = 1.0f;
    const float start[2] = {a.x, a.z};
    const float delta[2] = {b.x - a.x, b.z - a.z};
    const float mins[2] = {lo.x, lo.y};
    const float maxs[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(delta[axis]) < 1e-9f) {
            if (start[axis] < mins[axis] || start[axis] > maxs[axis]) return false;
            continue;
        }
        float ta = (mins[axis] - start[axis]) / delta[axis];
        float tb = (maxs[axis] - start[axis]) / delta[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Does the horizontal segment a-b pass through `box` grown by `margin` on every side?
inline bool legCrossesBox(glm::vec3 a, glm::vec3 b, const eng::NavBox& box, float margin) {
    const glm::quat toLocal = glm::inverse(glm::normalize(box.rotation));
    const glm::vec3 la = toLocal * (a - box.center);
    const glm::vec3 lb = toLocal * (b - box.center);
    const glm::vec2 half(box.halfExtents.x + margin, box.halfExtents.z + margin);
    return segmentCrossesRect(la, lb, -half, half);
}

} // namespace navtest
