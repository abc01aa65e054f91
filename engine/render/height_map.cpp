/*
 * Builds height grids from images or layered noise, turns them into coloured terrain meshes, and
 * answers height queries between grid points. Heights sit row by row in one array, and scaling to
 * world units happens only when a mesh is made or a terrain height is asked for. The mesh and the
 * sampler must split cells along the same diagonal and use the same centring, or objects placed by
 * height would float above or sink into the ground.
 */
#include "engine/render/height_map.h"

#include <algorithm>
#include <cmath>

namespace eng::gfx {

// At least 2 x 2 points, so there is always one cell and the divisions by columns - 1 and rows - 1
// elsewhere do not hit zero.
HeightMap::HeightMap(int columns, int rows, float fill)
    : columns_(std::max(columns, 2)), rows_(std::max(rows, 2)),
      heights_(static_cast<size_t>(columns_) * rows_, fill) {}

HeightMap HeightMap::fromImage(const Image& image) {
    HeightMap map(image.width(), image.height());
    for (int z = 0; z < map.rows_; ++z) {
        for (int x = 0; x < map.columns_; ++x) {
            // An image one pixel wide still fills two columns; the clamp makes both read pixel
            // column 0.
            const Color c = image.pixelColor(std::min(x, image.width() - 1), std::min(z, image.height() - 1));
            map.set(x, z, (c.r + c.g + c.b) / 3.0f);
        }
    }
    return map;
}

namespace {

float hashToUnit(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 24 bits fit a float exactly, and the result covers 0 to 1 with both ends included.
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease; 0.25 maps to
// 0.15625.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float valueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    // floor puts -0.25 in cell -1 with fraction 0.75. The cast goes through int32_t because
    // converting a negative float straight to unsigned is undefined.
    const uint32_t ix = static_cast<uint32_t>(static_cast<int32_t>(fx));
    const uint32_t iy = static_cast<uint32_t>(static_cast<int32_t>(fy));
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const float a = hashToUnit(ix, iy, seed), b = hashToUnit(ix + 1, iy, seed);
    const float c = hashToUnit(ix, iy + 1, seed), d = hashToUnit(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

} // namespace

HeightMap HeightMap::fromNoise(int columns, int rows, uint32_t seed, int octaves, float cellsAcross) {
    HeightMap map(columns, rows);
    // Dividing by the total weight keeps heights within 0 to 1: three octaves weigh 1 + 0.5 + 0.25
    // = 1.75.
    float weightSum = 0.0f;
    for (int o = 0, w = 1; o < std::max(octaves, 1); ++o, w *= 2)
        weightSum += 1.0f / w;
    for (int z = 0; z < map.rows_; ++z) {
        for (int x = 0; x < map.columns_; ++x) {
            float h = 0.0f, frequency = cellsAcross, weight = 1.0f;
            for (int o = 0; o < std::max(octaves, 1); ++o) {
                const float u = static_cast<float>(x) / (map.columns_ - 1) * frequency;
                const float v = static_cast<float>(z) / (map.rows_ - 1) * frequency;
                // Each octave shifts the seed, so the finer layers do not repeat the values of the
                // coarse one.
                h += valueNoise(u, v, seed + static_cast<uint32_t>(o) * 101u) * weight;
                frequency *= 2.0f;
                weight *= 0.5f;
            }
            map.set(x, z, h / weightSum);
        }
    }
    return map;
}

// Reads outside the grid return the nearest edge height, whereas set() ignores writes there.
// sample() relies on this when it asks for x0 + 1 at the last column.
float HeightMap::at(int x, int z) const {
    x = std::clamp(x, 0, columns_ - 1);
    z = std::clamp(z, 0, rows_ - 1);
    return heights_[static_cast<size_t>(z) * columns_ + x];
}

void HeightMap::set(int x, int z, float h) {
    if (x < 0 || z < 0 || x >= columns_ || z >= rows_) return;
    heights_[static_cast<size_t>(z) * columns_ + x] = h;
}

float HeightMap::sample(float u, float v) const {
    if (heights_.empty()) return 0.0f;
    const float gx = std::clamp(u, 0.0f, 1.0f) * (columns_ - 1);
    const float gz = std::clamp(v, 0.0f, 1.0f) * (rows_ - 1);
    const int x0 = static_cast<int>(gx), z0 = static_cast<int>(gz);
    const float tx = gx - x0, tz = gz - z0;
    const float a = at(x0, z0), b = at(x0 + 1, z0), c = at(x0, z0 + 1), d = at(x0 + 1, z0 + 1);
    // Split each cell along the same diagonal as the mesh (a-d), so the answer lies on a face.
    if (tx >= tz) return a + (b - a) * tx + (d - b) * tz;
    return a + (d - c) * tx + (c - a) * tz;
}

namespace {

uint32_t colorForFace(const TerrainOptions& o, float meanHeight, float normalY) {
    // Steepness overrides the bands, and a steepColor alpha of 0 turns it off. A 45 degree face
    // has normalY 0.707, so it counts as steep when steepSlope is below 0.293.
    if (o.steepColor.a > 0.0f && 1.0f - normalY > o.steepSlope) return packRgba8(o.steepColor);
    if (o.bands.empty()) return 0xffffffffu;
    // The first match wins, so bands must be ordered by rising upTo; heights above them all take
    // the last colour.
    for (const HeightBand& band : o.bands)
        if (meanHeight < band.upTo) return packRgba8(band.color);
    return packRgba8(o.bands.back().color);
}

} // namespace

MeshData makeTerrainMesh(const HeightMap& map, const TerrainOptions& o) {
    MeshData mesh;
    const int cols = map.columns(), rows = map.rows();
    auto position = [&](int x, int z) {
        const float u = static_cast<float>(x) / (cols - 1), v = static_cast<float>(z) / (rows - 1);
        return glm::vec3((u - 0.5f) * o.size.x, map.at(x, z) * o.heightScale, (v - 0.5f) * o.size.y);
    };
    auto uvAt = [&](int x, int z) {
        return glm::vec2(static_cast<float>(x) / (cols - 1) * o.uvTiling.x,
                         static_cast<float>(z) / (rows - 1) * o.uvTiling.y);
    };
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < cols; ++x)
            mesh.vertices.push_back({position(x, z), {0, 1, 0}, uvAt(x, z)});
    const uint32_t row = static_cast<uint32_t>(cols);
    for (uint32_t z = 0; z + 1 < static_cast<uint32_t>(rows); ++z) {
        for (uint32_t x = 0; x + 1 < static_cast<uint32_t>(cols); ++x) {
            // With 3 columns, cell (1, 0) gives a = 1, b = 4, c = 5, d = 2. Both triangles run
            // counter-clockwise seen from above and share the edge a-c, which sample() calls a-d.
            const uint32_t a = z * row + x, b = a + row, c = b + 1, d = a + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    if (o.flatShaded) {
        // The loop below treats three consecutive vertices as one face, which needs vertices that
        // are no longer shared between triangles.
        mesh.flatten();
        for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
            const float mean = (mesh.vertices[i].position.y + mesh.vertices[i + 1].position.y +
                                mesh.vertices[i + 2].position.y) /
                               3.0f;
            const uint32_t color = colorForFace(o, mean, mesh.vertices[i].normal.y);
            mesh.vertices[i].color = mesh.vertices[i + 1].color = mesh.vertices[i + 2].color = color;
        }
    } else {
        // Must come before colouring: with the placeholder normals every vertex would look level
        // and steepColor would not apply.
        mesh.computeNormals();
        for (Vertex& v : mesh.vertices)
            v.color = colorForFace(o, v.position.y, v.normal.y);
    }
    return mesh;
}

float terrainHeightAt(const HeightMap& map, const TerrainOptions& o, float x, float z) {
    // Reverses the centring in makeTerrainMesh: for a size of 100, x = -50 maps to 0 and x = 25 to
    // 0.75. Positions beyond the terrain get the height at its edge.
    return map.sample(x / o.size.x + 0.5f, z / o.size.y + 0.5f) * o.heightScale;
}

} // namespace eng::gfx
