#pragma once

// A triangle mesh for mesh colliders, loaded from a Wavefront .obj file under content/ (scene
// fields of type AssetRef<CollisionMesh>) or made from a MeshData in code. Only vertex
// positions and faces are read; polygons are split into fans. Colliders made from one
// CollisionMesh share its collision tree.

#include <filesystem>
#include <istream>
#include <memory>
#include <string>

#include "engine/physics/physics_types.h"

namespace eng {

struct CollisionMesh {
    std::shared_ptr<const MeshData> mesh;
    glm::vec3 boundsMin{0.0f}; // of the vertices, local space
    glm::vec3 boundsMax{0.0f};

    // Takes the data over and computes the bounds. Indices must come in threes and stay below
    // the vertex count, else the result is null.
    static std::shared_ptr<CollisionMesh> fromData(MeshData data);
};

// Parses .obj text: "v x y z" and "f a b c ..." lines (a, a/t, a//n, a/t/n, negative indices
// counting back from the last vertex); everything else is skipped. False with a message naming
// the line for a malformed vertex or face, or a mesh without triangles.
bool parseObjMesh(std::istream& in, MeshData& out, std::string& error);
std::shared_ptr<CollisionMesh> loadObjCollisionMesh(const std::filesystem::path& file, std::string& error);

} // namespace eng
