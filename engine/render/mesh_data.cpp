/*
 * Measures, merges and reshades indexed triangle lists on the CPU. Triangles are read as index
 * triples, so one or two leftover indices at the end are ignored. Merging and flattening both
 * renumber indices to match the vertices they write, while the normal passes replace whatever
 * normals were there.
 */
#include "engine/render/mesh_data.h"

namespace eng::gfx {

Bounds Bounds::transformed(const glm::mat4& m) const {
    if (empty()) return *this;
    // Arvo's method: the new extents are the absolute rotation-scale part times the old extents.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    // Absolute values keep the extents positive whichever way an axis turns. A 90 degree turn
    // about Y takes extents (1, 2, 3) to (3, 2, 1).
    glm::vec3 ne(0.0f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            ne[row] += std::abs(m[col][row]) * e[col];
    Bounds out;
    out.min = c - ne;
    out.max = c + ne;
    return out;
}

Bounds MeshData::bounds() const {
    Bounds b;
    for (const Vertex& v : vertices)
        b.grow(v.position);
    return b;
}

void MeshData::append(const MeshData& other, const glm::mat4& transform) {
    // Taken before anything is added, because it shifts the incoming indices: with 4 vertices
    // already here, index 2 becomes 6.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to stretched surfaces: scaling x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing, where the plain matrix would give (2,
    // 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    vertices.reserve(vertices.size() + other.vertices.size());
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        v.normal = len > 0.0f ? n / len : v.normal;
        vertices.push_back(v);
    }
    // A mirroring transform turns the winding inside out; swap two corners to keep fronts front.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    indices.reserve(indices.size() + other.indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshData::setColor(const Color& color) {
    const uint32_t packed = packRgba8(color);
    for (Vertex& v : vertices)
        v.color = packed;
}

void MeshData::flatten() {
    std::vector<Vertex> out;
    out.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Copies, not references: a shared vertex needs a different normal in each triangle that
        // uses it.
        Vertex a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        // A zero-area triangle has no face normal, so its first corner's normal is used for all
        // three.
        n = len > 0.0f ? n / len : a.normal;
        a.normal = b.normal = c.normal = n;
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    }
    vertices = std::move(out);
    // Vertices are no longer shared, so the indices simply count up. A quad with 4 vertices and 6
    // indices ends with 6 of each.
    indices.resize(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint32_t>(i);
}

void MeshData::computeNormals() {
    for (Vertex& v : vertices)
        v.normal = glm::vec3(0.0f);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex& a = vertices[indices[i]];
        Vertex& b = vertices[indices[i + 1]];
        Vertex& c = vertices[indices[i + 2]];
        // Left unnormalized on purpose: the length is twice the triangle's area, which gives the
        // weighting. Right-angled legs of 2 and 2 count 4, legs of 1 and 1 count 1.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices) {
        const float len = glm::length(v.normal);
        // Vertices that no triangle uses, or whose face normals cancel out, get +Y instead of a
        // division by zero.
        v.normal = len > 0.0f ? v.normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

} // namespace eng::gfx
