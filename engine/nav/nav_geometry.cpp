/*
 * Collects triangles, terrain grids and boxes into flat arrays that a mesh build can read.
 * Triangle sources end up as vertices, index triples and area ids; boxes are kept whole in a
 * separate list. The arrays must stay in step, with one area id for each three indices, because
 * the triangle count is taken from the area list. Terrain input that cannot be used adds no
 * geometry and leaves a problem text behind instead.
 */
#include "engine/nav/nav_geometry.h"

#include <utility>

namespace eng {

// Corners are not shared with earlier triangles, so each call adds three vertices.
void NavGeometry::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, NavArea area) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    areas_.push_back(area);
}

void NavGeometry::addMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                          std::span<const NavArea> areas, NavArea defaultArea) {
    // Must be read before the vertices go in: it is the offset that turns mesh-local indices into
    // indices of the combined list.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Out-of-range indices stay out of range after the offset, so the build still reports them.
    for (std::uint32_t index : indices)
        indices_.push_back(index < vertices.size() ? base + index : UINT32_MAX);
    // Rounds down, so 7 indices give 2 triangles and 2 area ids. A short `areas` list is topped up
    // with `defaultArea`, and surplus ids are ignored.
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t i = 0; i < triangles; ++i)
        areas_.push_back(i < areas.size() ? areas[i] : defaultArea);
    // A trailing partial triangle cannot be built; keep the index list a whole number of triangles.
    indices_.resize(indices_.size() - indices.size() % 3);
}

// Checks everything before touching the arrays, so a rejected terrain leaves the geometry as it
// was.
void NavGeometry::addTerrain(const NavTerrain& terrain) {
    if (terrain.samplesX < 2 || terrain.samplesZ < 2) {
        noteProblem("terrain needs at least 2 x 2 samples, got " + std::to_string(terrain.samplesX) + " x " +
                    std::to_string(terrain.samplesZ));
        return;
    }
    // Widened before multiplying, so that a large grid does not overflow int.
    const std::size_t needed = static_cast<std::size_t>(terrain.samplesX) * terrain.samplesZ;
    if (terrain.heights.size() < needed) {
        noteProblem("terrain of " + std::to_string(terrain.samplesX) + " x " +
                    std::to_string(terrain.samplesZ) + " samples has only " +
                    std::to_string(terrain.heights.size()) + " heights");
        return;
    }
    // Written as a negated comparison so that NaN spacing is rejected too.
    if (!(terrain.spacingX > 0.0f) || !(terrain.spacingZ > 0.0f)) {
        noteProblem("terrain sample spacing must be positive");
        return;
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const int sx = terrain.samplesX;
    const int sz = terrain.samplesZ;
    reserve(vertices_.size() + static_cast<std::size_t>(sx) * sz,
            triangleCount() + static_cast<std::size_t>(sx - 1) * (sz - 1) * 2);
    for (int z = 0; z < sz; ++z) {
        for (int x = 0; x < sx; ++x) {
            vertices_.emplace_back(terrain.origin.x + static_cast<float>(x) * terrain.spacingX,
                                   terrain.origin.y + terrain.heights[static_cast<std::size_t>(z) * sx + x],
                                   terrain.origin.z + static_cast<float>(z) * terrain.spacingZ);
        }
    }
    // Two triangles per grid cell. A 2 x 2 terrain with base 0 gives (0, 2, 3) and (0, 3, 1),
    // which share the diagonal from sample (0, 0) to (1, 1).
    for (int z = 0; z + 1 < sz; ++z) {
        for (int x = 0; x + 1 < sx; ++x) {
            const std::uint32_t i00 = base + static_cast<std::uint32_t>(z * sx + x);
            const std::uint32_t i10 = i00 + 1;
            const std::uint32_t i01 = i00 + static_cast<std::uint32_t>(sx);
            const std::uint32_t i11 = i01 + 1;
            // Wound so that (b - a) x (c - a) points up.
            indices_.insert(indices_.end(), {i00, i01, i11, i00, i11, i10});
            areas_.insert(areas_.end(), {terrain.area, terrain.area});
        }
    }
}

void NavGeometry::addBox(const NavBox& box) {
    boxes_.push_back(box);
}

void NavGeometry::append(const NavGeometry& other) {
    if (!other.problem_.empty()) noteProblem(other.problem_);
    addMesh(other.vertices_, other.indices_, other.areas_);
    boxes_.insert(boxes_.end(), other.boxes_.begin(), other.boxes_.end());
}

void NavGeometry::clear() {
    vertices_.clear();
    indices_.clear();
    areas_.clear();
    boxes_.clear();
    problem_.clear();
}

// Keeps the first problem only; later ones are dropped until clear().
void NavGeometry::noteProblem(std::string text) {
    if (problem_.empty()) problem_ = std::move(text);
}

void NavGeometry::reserve(std::size_t vertices, std::size_t triangles) {
    vertices_.reserve(vertices);
    indices_.reserve(triangles * 3);
    areas_.reserve(triangles);
}

} // namespace eng
