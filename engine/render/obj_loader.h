#pragma once
// Wavefront OBJ meshes, the subset that modelling tools export for static props: v, vt, vn and
// f (triangles, quads and convex polygons; v, v/vt, v//vn, v/vt/vn; negative indices). Groups,
// objects, materials and smoothing groups are read past. A file without normals gets flat ones.

#include <string>
#include <string_view>

#include "engine/render/mesh_data.h"

namespace eng::gfx {

// Parses OBJ text. On error returns false and sets error to "<sourceName>:<line>: <reason>".
bool parseObj(std::string_view text, MeshData& out, std::string* error = nullptr,
              std::string_view sourceName = "obj");
// Reads and parses a file; the error names the file.
bool loadObj(const std::string& path, MeshData& out, std::string* error = nullptr);

} // namespace eng::gfx
