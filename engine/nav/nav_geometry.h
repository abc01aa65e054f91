#pragma once

// The geometry a navigation mesh is built from: world-space triangles, each with an area id, and
// solid boxes. Scene geometry, terrain height fields and placed obstacles all go in here.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/nav_types.h"

namespace eng {

// A regular grid of heights, such as a terrain. Sample (x, z) sits at
// origin + (x * spacingX, heights[z * samplesX + x], z * spacingZ).
struct NavTerrain {
    glm::vec3 origin{0.0f};     // world position of sample (0, 0); heights are added to origin.y
    float spacingX = 1.0f;      // metres between samples along x [> 0]
    float spacingZ = 1.0f;      // metres between samples along z [> 0]
    int samplesX = 0;           // [>= 2]
    int samplesZ = 0;           // [>= 2]
    std::vector<float> heights; // samplesX * samplesZ, row by row along x
    NavArea area = kNavAreaWalkable;
};

// A solid box, such as a crate or a wall placed in an arena. It is filled, not just a shell, so
// nothing inside it is ever walkable. Its top is walkable only when `area` is a walkable area
// (and it is flat enough and low enough to climb onto).
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f}; // [> 0]
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    NavArea area = kNavAreaNotWalkable;
};

class NavGeometry {
public:
    // Triangles facing up (counter-clockwise seen from above, the usual front face) can be walked
    // on; triangles facing down or steeper than the slope limit only block.
    void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, NavArea area = kNavAreaWalkable);

    // An indexed mesh already in world space; `areas` holds one id per triangle or is empty for
    // `defaultArea` everywhere. Indices are checked when the mesh is built.
    void addMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                 std::span<const NavArea> areas = {}, NavArea defaultArea = kNavAreaWalkable);

    void addTerrain(const NavTerrain& terrain);
    void addBox(const NavBox& box);
    void append(const NavGeometry& other);

    void clear();
    void reserve(std::size_t vertices, std::size_t triangles);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<NavArea>& areas() const { return areas_; } // one per triangle
    std::size_t triangleCount() const { return areas_.size(); }
    const std::vector<NavBox>& boxes() const { return boxes_; }
    bool empty() const { return areas_.empty() && boxes_.empty(); }

    // The first piece of input that could not be added (such as a terrain with too few heights),
    // or empty. A build from geometry with a problem fails with this text.
    const std::string& problem() const { return problem_; }

private:
    void noteProblem(std::string text);

    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<NavArea> areas_;
    std::vector<NavBox> boxes_;
    std::string problem_;
};

} // namespace eng
