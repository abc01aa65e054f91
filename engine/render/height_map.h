#pragma once
// Terrain from a grid of heights: the grid itself, and the mesh made from it.

#include <cstdint>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/mesh_data.h"

namespace eng::gfx {

// columns x rows samples of height in 0..1.
class HeightMap {
public:
    HeightMap() = default;
    HeightMap(int columns, int rows, float fill = 0.0f);

    // Grey level (mean of r, g, b) of each pixel.
    static HeightMap fromImage(const Image& image);
    // Smooth value noise, repeatable for a seed; octaves halve in size and weight.
    static HeightMap fromNoise(int columns, int rows, uint32_t seed, int octaves = 4,
                               float cellsAcross = 4.0f);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float at(int x, int z) const;
    void set(int x, int z, float h);
    // Bilinear height at (u, v) in 0..1 across the grid, clamped at the edges.
    float sample(float u, float v) const;

private:
    int columns_ = 0, rows_ = 0;
    std::vector<float> heights_;
};

// A height where the colour of the ground changes: faces whose mean height (world units) is
// below `upTo` take `color`. The last band covers everything above.
struct HeightBand {
    float upTo = 0.0f;
    Color color{1.0f};
};

struct TerrainOptions {
    glm::vec2 size{100.0f, 100.0f}; // world extent in X and Z, centred on the origin
    float heightScale = 10.0f;      // world height of a sample of 1
    bool flatShaded = true;         // one normal and colour per triangle: the low-poly look
    std::vector<HeightBand> bands;  // empty: white (the material colour shows)
    Color steepColor{0.0f};         // alpha 0: off; otherwise faces steeper than steepSlope
    float steepSlope = 0.7f;        // 1 - normal.y above which a face counts as steep
    glm::vec2 uvTiling{1.0f, 1.0f}; // texture repeats across the whole terrain
};

MeshData makeTerrainMesh(const HeightMap& map, const TerrainOptions& options);
// World height of the terrain surface at world (x, z), matching the mesh's sample grid.
float terrainHeightAt(const HeightMap& map, const TerrainOptions& options, float x, float z);

} // namespace eng::gfx
