/*
 * Gives a collider its shape from a shared collision mesh, either as exact triangles or as a
 * convex hull. Changing the mesh or the convex flag calls shapeChanged, and describeShape then
 * picks the form from that flag and the presence of a rigid body.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace eng {

void MeshCollider::setSharedMesh(AssetRef<CollisionMesh> mesh) {
    sharedMesh = std::move(mesh);
    shapeChanged();
}

bool MeshCollider::setMesh(MeshData data) {
    std::shared_ptr<CollisionMesh> made = CollisionMesh::fromData(std::move(data));
    // A refused mesh leaves the current one in place.
    if (!made) {
        logError("mesh collider on '", object().path(), "': the mesh is not a valid triangle list");
        return false;
    }
    setSharedMesh(AssetRef<CollisionMesh>({}, std::move(made)));
    return true;
}

void MeshCollider::setConvex(bool c) {
    convex = c;
    shapeChanged();
}

bool MeshCollider::describeShape(ShapeDesc& out, glm::vec3 scale) const {
    if (!sharedMesh || !sharedMesh->mesh) return false;
    const bool exact = !convex && attachedRigidbody() == nullptr;
    if (!convex && !exact)
        logWarning("mesh collider on '", object().path(),
                   "' is not convex but moves with a rigid body: it collides as its convex hull");
    out = exact ? ShapeDesc::triangleMesh(sharedMesh->mesh) : ShapeDesc::convexHull(sharedMesh->mesh);
    out.scale = scale;
    // The offset scales with the mesh: center (1, 0, 0) at scale (2, 1, 1) becomes (2, 0, 0).
    out.center = center * scale;
    return true;
}

void MeshCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    if (!sharedMesh) {
        // Without a mesh the bounds shrink to a point at center.
        min = max = center;
        return;
    }
    // These bounds are local, so no scale is applied here, unlike in describeShape.
    min = center + sharedMesh->boundsMin;
    max = center + sharedMesh->boundsMax;
}

} // namespace eng
