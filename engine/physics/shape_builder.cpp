/*
 * Checks ShapeDescs and turns them into Bullet shapes. Sizes and scales lose their sign and are
 * clamped to a small minimum, while mesh and height data is validated again during the build, so a
 * failed build takes nothing from the cache. Primitives, hulls and terrain belong to their
 * BuiltShape; triangle meshes come from a cache that counts users. A BuiltShape therefore has to
 * go back through releaseShape with the same cache, or its mesh entry stays alive.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/bullet_convert.h"

namespace eng::physics_detail {

namespace {

// Smallest size we build; Bullet misbehaves with degenerate shapes.
constexpr float kMinExtent = 1e-3f;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Hulls need only finite points. Triangle meshes also need whole triangles whose indices stay
// inside the vertex array: with 4 vertices, index 4 is refused because Bullet would read past the
// end.
bool meshIsValid(const MeshData* mesh, bool needTriangles) {
    if (!mesh || mesh->vertices.empty()) return false;
    for (const auto& v : mesh->vertices)
        if (!finite(v)) return false;
    if (!needTriangles) return true;
    if (mesh->indices.empty() || mesh->indices.size() % 3 != 0) return false;
    const size_t count = mesh->vertices.size();
    return std::all_of(mesh->indices.begin(), mesh->indices.end(), [count](uint32_t i) { return i < count; });
}

bool heightsAreValid(const HeightFieldData* field) {
    if (!field || field->columns < 2 || field->rows < 2) return false;
    // Written as a negated comparison so that NaN cell sizes are refused along with zero and
    // negative ones.
    if (!(field->cellSizeX > 0.0f) || !(field->cellSizeZ > 0.0f)) return false;
    if (field->heights.size() != size_t(field->columns) * size_t(field->rows)) return false;
    return std::all_of(field->heights.begin(), field->heights.end(),
                       [](float h) { return std::isfinite(h); });
}

// A mirrored axis is treated as unmirrored and a zero axis becomes 0.001, so (-2, 0, 1) gives (2,
// 0.001, 1).
btVector3 safeScale(const glm::vec3& scale) {
    auto axis = [](float s) { return std::max(std::fabs(s), kMinExtent); };
    return btVector3(axis(scale.x), axis(scale.y), axis(scale.z));
}

} // namespace

MeshCache::~MeshCache() = default;

// The mesh must already have passed meshIsValid, since the first vertex is addressed directly.
// Entries are keyed by address, and the shared pointer in the entry stops that address from being
// reused by another mesh while the entry exists.
btBvhTriangleMeshShape* MeshCache::acquire(const std::shared_ptr<const MeshData>& mesh) {
    auto [it, inserted] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    if (inserted) {
        entry.data = mesh;
        // Bullet reads the vertices and indices in place; `data` keeps them alive.
        entry.triangles = std::make_unique<btTriangleIndexVertexArray>(
            int(mesh->indices.size() / 3),
            const_cast<int*>(reinterpret_cast<const int*>(mesh->indices.data())), int(3 * sizeof(uint32_t)),
            int(mesh->vertices.size()), const_cast<btScalar*>(&mesh->vertices[0].x), int(sizeof(glm::vec3)));
        // The flag asks for quantized bounds, which make the tree smaller.
        entry.shape = std::make_unique<btBvhTriangleMeshShape>(entry.triangles.get(), true);
    }
    // Each call counts as one user, first or not, and needs one matching release.
    ++entry.users;
    return entry.shape.get();
}

void MeshCache::release(const MeshData* mesh) {
    auto it = entries_.find(mesh);
    if (it == entries_.end()) return;
    // Members are destroyed in reverse order of declaration, so the tree goes before the index
    // array it reads, and that before the mesh data.
    if (--it->second.users <= 0) entries_.erase(it);
}

bool isShapeBuildable(const ShapeDesc& desc, BodyType bodyType) {
    switch (desc.type) {
    case ShapeType::Box:
        return finite(desc.halfExtents);
    case ShapeType::Sphere:
    case ShapeType::Capsule:
        return std::isfinite(desc.radius) && std::isfinite(desc.height);
    case ShapeType::ConvexHull:
        return meshIsValid(desc.mesh.get(), false);
    case ShapeType::TriangleMesh:
        // Bullet's triangle trees and height fields are meant for geometry that does not move, so
        // kinematic bodies are refused as well as dynamic ones.
        return bodyType == BodyType::Static && meshIsValid(desc.mesh.get(), true);
    case ShapeType::HeightField:
        return bodyType == BodyType::Static && heightsAreValid(desc.heightField.get());
    }
    return false;
}

bool buildShape(const ShapeDesc& desc, MeshCache& meshes, BuiltShape& out) {
    out = BuiltShape{};
    switch (desc.type) {
    case ShapeType::Box: {
        glm::vec3 h = glm::max(glm::abs(desc.halfExtents), glm::vec3(kMinExtent));
        out.owned = std::make_unique<btBoxShape>(toBt(h));
        break;
    }
    case ShapeType::Sphere:
        out.owned = std::make_unique<btSphereShape>(std::max(std::fabs(desc.radius), kMinExtent));
        break;
    case ShapeType::Capsule: {
        float radius = std::max(std::fabs(desc.radius), kMinExtent);
        // The description gives the full height, while Bullet wants only the part between the cap
        // centres: height 2 with radius 0.5 gives 1. A height below the diameter gives 0, which is
        // a sphere.
        float cylinder = std::max(std::fabs(desc.height) - 2.0f * radius, 0.0f);
        out.owned = std::make_unique<btCapsuleShape>(radius, cylinder);
        break;
    }
    case ShapeType::ConvexHull: {
        if (!meshIsValid(desc.mesh.get(), false)) return false;
        const auto& points = desc.mesh->vertices;
        auto hull =
            std::make_unique<btConvexHullShape>(&points[0].x, int(points.size()), int(sizeof(glm::vec3)));
        // The hull has its own copy of the points, so dropping the interior ones leaves the mesh
        // untouched and the mesh need not outlive the shape.
        hull->optimizeConvexHull();
        hull->setLocalScaling(safeScale(desc.scale));
        out.owned = std::move(hull);
        break;
    }
    case ShapeType::TriangleMesh: {
        if (!meshIsValid(desc.mesh.get(), true)) return false;
        btBvhTriangleMeshShape* tree = meshes.acquire(desc.mesh);
        out.sharedMesh = desc.mesh.get();
        btVector3 scale = safeScale(desc.scale);
        // At unit scale the shared tree is used directly and `owned` stays empty. Other scales get
        // a thin wrapper of their own around the same tree.
        if (scale == btVector3(1, 1, 1)) {
            out.shape = tree;
            return true;
        }
        out.owned = std::make_unique<btScaledBvhTriangleMeshShape>(tree, scale);
        break;
    }
    case ShapeType::HeightField: {
        const HeightFieldData* field = desc.heightField.get();
        if (!heightsAreValid(field)) return false;
        auto [lo, hi] = std::minmax_element(field->heights.begin(), field->heights.end());
        float minHeight = *lo;
        // Keeps a flat field from having bounds of zero thickness: heights all at 2 give a range
        // of 2 to 2.001.
        float maxHeight = std::max(*hi, *lo + kMinExtent);
        auto terrain = std::make_unique<btHeightfieldTerrainShape>(
            field->columns, field->rows, field->heights.data(), minHeight, maxHeight, 1, false);
        btVector3 scale = safeScale(desc.scale) * btVector3(field->cellSizeX, 1.0f, field->cellSizeZ);
        terrain->setLocalScaling(scale);
        terrain->buildAccelerator();
        // Bullet centres the grid on its bounds; move it so sample (0, 0) sits at the origin.
        btVector3 centre(0.5f * float(field->columns - 1), 0.5f * (minHeight + maxHeight),
                         0.5f * float(field->rows - 1));
        // The centre is in samples until scaled: 5 columns with 2 m cells have their centre at
        // sample 2, so the shape moves 4 m along X.
        out.offset.setOrigin(centre * scale);
        out.heights = desc.heightField;
        out.owned = std::move(terrain);
        break;
    }
    }
    out.shape = out.owned.get();
    return out.shape != nullptr;
}

// The owned shape goes first because a scaled wrapper still points at the shared tree, which the
// release may destroy. Clearing the struct last makes a repeated call do nothing.
void releaseShape(BuiltShape& shape, MeshCache& meshes) {
    shape.owned.reset();
    if (shape.sharedMesh) meshes.release(shape.sharedMesh);
    shape = BuiltShape{};
}

} // namespace eng::physics_detail
