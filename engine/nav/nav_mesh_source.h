#pragma once

// Marks an object as static scene geometry that the navigation mesh is built from: a box, a flat
// rectangle or a triangle mesh, placed by the object's transform (position, rotation and scale).
// Sources are read when the mesh is built (at every scene load, or NavigationSystem::rebuild());
// moving one afterwards changes nothing until the next build.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_types.h"

namespace eng {

class NavGeometry;

enum class NavSourceShape {
    Box,   // a solid box: blocks whatever it stands on; its top is walkable with a walkable area
    Plane, // a flat rectangle in the object's local x-z plane, facing local +y
    Mesh,  // `vertices` and `indices`, in the object's local space
};
ENG_ENUM_NAMES(NavSourceShape, "Box", "Plane", "Mesh")

class NavMeshSource : public Component {
public:
    // 0 (kNavAreaNotWalkable): only blocks; 1..kNavMaxArea: a walkable kind of surface.
    int area = kNavAreaWalkable;
    NavSourceShape shape = NavSourceShape::Box;
    // Box and Plane, in local space before the object's scale: the middle and the full size
    // (a plane ignores size.y). A unit box or plane scaled by the transform is the usual setup.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    // Mesh: local-space vertices and three indices per triangle, counter-clockwise seen from
    // above for a surface that can be walked on.
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    // Appends this source in world space. False, with `problem` saying why and nothing added,
    // when its data cannot be used (an area out of range, a degenerate size, a bad index).
    bool appendTo(NavGeometry& geometry, std::string& problem) const;

    void OnEnable() override;

    ENG_COMPONENT(NavMeshSource, Component, ENG_FIELDS(area, shape, center, size, vertices, indices))
};

} // namespace eng
