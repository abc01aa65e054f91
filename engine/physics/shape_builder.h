#pragma once

// Builds Bullet collision shapes from ShapeDescs. Triangle meshes are shared: every shape made
// from the same MeshData uses one bounding volume tree. Internal to the physics module.

#include <memory>
#include <unordered_map>

#include <btBulletCollisionCommon.h>

#include "engine/physics/physics_types.h"

namespace eng::physics_detail {

class MeshCache;

// A built shape. `shape` is what Bullet collides with; `owned` holds it unless it is a shared
// mesh tree used unscaled. `offset` is extra local placement the shape needs (a height field
// is centred on its bounds by Bullet, ours starts at sample (0, 0)).
struct BuiltShape {
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCollisionShape> owned;
    btTransform offset = btTransform::getIdentity();
    const MeshData* sharedMesh = nullptr;           // released to the cache with the shape
    std::shared_ptr<const HeightFieldData> heights; // Bullet reads the samples in place
};

class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    btBvhTriangleMeshShape* acquire(const std::shared_ptr<const MeshData>& mesh);
    void release(const MeshData* mesh);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<const MeshData> data;
        std::unique_ptr<btTriangleIndexVertexArray> triangles;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
        int users = 0;
    };
    std::unordered_map<const MeshData*, Entry> entries_;
};

// Whether the description can be built at all, and for a body of that type.
bool isShapeBuildable(const ShapeDesc& desc, BodyType bodyType);

// Builds the shape; returns false (and leaves `out` empty) when the data is unusable.
bool buildShape(const ShapeDesc& desc, MeshCache& meshes, BuiltShape& out);

// Gives a built shape's resources back (shared meshes to the cache).
void releaseShape(BuiltShape& shape, MeshCache& meshes);

} // namespace eng::physics_detail
