#pragma once

// A collider from a triangle mesh. A convex one collides as the hull of the vertices and may
// move; an exact (non-convex) one is for static level geometry: on a rigid body it falls back to
// its hull, with a warning. Scale applies per axis.

#include <memory>

#include "engine/core/assets.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"

namespace eng {

class MeshCollider : public Collider {
public:
    AssetRef<CollisionMesh> sharedMesh;
    bool convex = false;

    void setSharedMesh(AssetRef<CollisionMesh> mesh);
    // A mesh made in code; null clears it. Data that is not a valid triangle list is refused.
    bool setMesh(MeshData data);
    void setConvex(bool c);
    const CollisionMesh* mesh() const { return sharedMesh.get(); }

    ENG_COMPONENT(MeshCollider, Collider, ENG_FIELDS(sharedMesh, convex))

protected:
    bool describeShape(ShapeDesc& out, glm::vec3 scale) const override;
    void localBounds(glm::vec3& min, glm::vec3& max) const override;
};

} // namespace eng
