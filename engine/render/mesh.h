#pragma once
// Meshes for MeshRenderer: the built-in primitives, and OBJ files under content/ as assets
// (a scene field of type AssetRef<Mesh> names "models/crate.obj"; it is read once per path).

#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/render/mesh_data.h"

namespace eng {

// Sizes as in gfx/mesh_primitives.h: a unit cube, a sphere of diameter 1, a capsule and a
// cylinder 2 tall, a 10 x 10 plane facing +Y, a unit quad facing -Z (towards a camera that
// looks along +Z at it). All centred on the object.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
ENG_ENUM_NAMES(PrimitiveType, "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad")

gfx::MeshData makePrimitive(PrimitiveType type);

struct Mesh {
    std::string path; // the file it came from
    gfx::MeshData data;
};

// Registers the OBJ loader for Mesh with the asset registry (done when this library is linked).
void registerMeshLoader();

} // namespace eng
