/*
 * Turns a scene object's box, plane or mesh into world-space geometry for the navigation build.
 * The area and the shape's data are checked before anything is appended, so a refused source
 * leaves the geometry as it was and explains itself in `problem`. Enabling a source creates the
 * navigation system but builds nothing by itself.
 */
#include "engine/nav/nav_mesh_source.h"

#include <cmath>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/navigation_system.h"

namespace eng {

namespace {

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

bool NavMeshSource::appendTo(NavGeometry& geometry, std::string& problem) const {
    // Must come before the cast: NavArea has 8 bits, so 257 would wrap to 1 and pass as walkable.
    if (area < 0 || area > kNavMaxArea) {
        problem = "area " + std::to_string(area) + " is outside 0.." + std::to_string(kNavMaxArea);
        return false;
    }
    const NavArea navArea = static_cast<NavArea>(area);
    const Transform& t = transform();
    const glm::mat4& toWorld = t.localToWorld();
    // A mirrored transform turns triangles over; swapping two corners keeps their facing.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    auto addTriangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        if (mirrored) std::swap(b, c);
        geometry.addTriangle(a, b, c, navArea);
    };

    switch (shape) {
    case NavSourceShape::Box: {
        // World half extents: size (2, 1, 4) at scale (1, -3, 1) gives (1, 1.5, 2). The abs keeps
        // a mirrored scale from making an extent negative.
        const glm::vec3 half = 0.5f * glm::abs(size * t.lossyScale());
        // Written as a negated test so that NaN, which fails every comparison, is refused as well;
        // finite() then catches infinity.
        if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f) || !finite(half)) {
            problem = "a box needs a positive size on every axis";
            return false;
        }
        geometry.addBox(NavBox{t.transformPoint(center), half, t.rotation(), navArea});
        return true;
    }
    case NavSourceShape::Plane: {
        // Left in local space, unlike the box, because transformPoint applies the scale to the
        // corners below.
        const glm::vec3 half(0.5f * std::abs(size.x), 0.0f, 0.5f * std::abs(size.z));
        if (!(half.x > 0.0f && half.z > 0.0f) || !finite(half)) {
            problem = "a plane needs a size on x and z";
            return false;
        }
        const glm::vec3 a = t.transformPoint(center + glm::vec3(-half.x, 0.0f, -half.z));
        const glm::vec3 b = t.transformPoint(center + glm::vec3(-half.x, 0.0f, half.z));
        const glm::vec3 c = t.transformPoint(center + glm::vec3(half.x, 0.0f, half.z));
        const glm::vec3 d = t.transformPoint(center + glm::vec3(half.x, 0.0f, -half.z));
        // Both triangles run counter-clockwise seen from local +y, so the plane faces that way;
        // they share the diagonal a-c.
        addTriangle(a, b, c);
        addTriangle(a, c, d);
        return true;
    }
    case NavSourceShape::Mesh: {
        if (indices.empty() || indices.size() % 3 != 0) {
            problem =
                "a mesh needs three indices per triangle (it has " + std::to_string(indices.size()) + ")";
            return false;
        }
        // All indices are checked before the first triangle is added, so a bad one near the end
        // cannot leave half a mesh behind. With 4 vertices, 0 to 3 pass while -1 and 4 are
        // refused.
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
                problem = "index " + std::to_string(i) + " (" + std::to_string(indices[i]) +
                          ") names no vertex; the mesh has " + std::to_string(vertices.size());
                return false;
            }
        }
        for (std::size_t i = 0; i < indices.size(); i += 3)
            addTriangle(t.transformPoint(vertices[static_cast<std::size_t>(indices[i])]),
                        t.transformPoint(vertices[static_cast<std::size_t>(indices[i + 1])]),
                        t.transformPoint(vertices[static_cast<std::size_t>(indices[i + 2])]));
        return true;
    }
    }
    // Reached only when `shape` holds a value outside the enum, since each case above returns.
    problem = "unknown shape";
    return false;
}

void NavMeshSource::OnEnable() {
    // The system must exist by the end of the scene's activation so that its load hook builds.
    NavigationSystem::of(World::require());
}

} // namespace eng
