/*
 * Supplies mesh data from two sources: an OBJ loader that plugs into the asset registry, and a
 * switch that maps primitive types to the generators.
 */
#include "engine/render/mesh.h"

#include "engine/render/mesh_primitives.h"
#include "engine/render/obj_loader.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

// A failed parse returns null with the reason left in error, so a half-filled mesh never gets out.
std::shared_ptr<Mesh> loadMesh(const std::filesystem::path& file, std::string& error) {
    auto mesh = std::make_shared<Mesh>();
    mesh->path = file.string();
    if (!gfx::loadObj(mesh->path, mesh->data, &error)) return nullptr;
    return mesh;
}

// The constructor of this namespace-scope object registers the loader during static
// initialization.
struct MeshLoaderRegistration {
    MeshLoaderRegistration() { registerMeshLoader(); }
} registration;

} // namespace

void registerMeshLoader() {
    Assets::registerLoader<Mesh>(loadMesh);
}

gfx::MeshData makePrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube:
        return gfx::makeCube();
    case PrimitiveType::Sphere:
        return gfx::makeSphere();
    case PrimitiveType::Capsule:
        return gfx::makeCapsule();
    case PrimitiveType::Cylinder:
        return gfx::makeCylinder();
    case PrimitiveType::Plane:
        return gfx::makePlane();
    case PrimitiveType::Quad: {
        // The generator's quad faces +Z; a quad in front of a camera faces back at it (-Z).
        gfx::MeshData quad = gfx::makeQuad();
        gfx::MeshData turned;
        // A half turn, not a mirror: winding is kept, and the u = 0 edge moves to +X, the left
        // side for a camera looking along +Z.
        turned.append(quad, glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 1, 0)));
        return turned;
    }
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return gfx::makeCube();
}

} // namespace eng
