#pragma once
// Triangle meshes on the CPU side: what generators and loaders produce and the renderer uploads.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render_types.h"

namespace eng::gfx {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    uint32_t color = 0xffffffffu; // RGBA8, multiplied with the material colour
};

// Indexed triangle list, counter-clockwise front faces (right-handed, +Y up).
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;

    // Appends another mesh moved by transform (normals follow, correct for non-uniform scale).
    void append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
    // Sets every vertex colour.
    void setColor(const Color& color);
    // Faceted look: every triangle gets its own three vertices and its face normal.
    void flatten();
    // Recomputes smooth normals from the triangles (area weighted).
    void computeNormals();
};

} // namespace eng::gfx
