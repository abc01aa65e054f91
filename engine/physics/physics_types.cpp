/*
 * Builds shape descriptions for the backend, one function per shape type. Each starts from a
 * default ShapeDesc and sets the type and the fields that type reads, so rotation, scale,
 * material, trigger and userId keep their defaults until the caller changes them. Nothing is
 * validated here.
 */
#include "engine/physics/physics_types.h"

#include <utility>

namespace eng {

ShapeDesc ShapeDesc::box(glm::vec3 halfExtents, glm::vec3 center) {
    ShapeDesc desc;
    desc.type = ShapeType::Box;
    desc.halfExtents = halfExtents;
    desc.center = center;
    return desc;
}

ShapeDesc ShapeDesc::sphere(float radius, glm::vec3 center) {
    ShapeDesc desc;
    desc.type = ShapeType::Sphere;
    desc.radius = radius;
    desc.center = center;
    return desc;
}

ShapeDesc ShapeDesc::capsule(float radius, float height, glm::vec3 center) {
    ShapeDesc desc;
    desc.type = ShapeType::Capsule;
    desc.radius = radius;
    desc.height = height;
    desc.center = center;
    return desc;
}

// The mesh is shared, not copied: moving the pointer hands over the caller's reference.
ShapeDesc ShapeDesc::convexHull(std::shared_ptr<const MeshData> mesh) {
    ShapeDesc desc;
    desc.type = ShapeType::ConvexHull;
    desc.mesh = std::move(mesh);
    return desc;
}

ShapeDesc ShapeDesc::triangleMesh(std::shared_ptr<const MeshData> mesh) {
    ShapeDesc desc;
    desc.type = ShapeType::TriangleMesh;
    desc.mesh = std::move(mesh);
    return desc;
}

ShapeDesc ShapeDesc::terrain(std::shared_ptr<const HeightFieldData> heights) {
    ShapeDesc desc;
    desc.type = ShapeType::HeightField;
    desc.heightField = std::move(heights);
    return desc;
}

} // namespace eng
