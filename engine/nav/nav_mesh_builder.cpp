// Recast build pipeline: triangles -> voxels -> walkable regions -> polygons -> Detour tiles.
// Each tile is built on its own (in parallel when asked), then the tiles are added in a fixed
// order, so the result never depends on thread timing.

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <glm/mat3x3.hpp>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_impl.h"

namespace eng {

// Grants the build access to NavMesh's private constructor.
struct NavMeshBuilding {
    static std::shared_ptr<NavMesh> wrap(std::unique_ptr<NavMesh::Impl> impl) {
        // A plain new is needed: std::make_shared would call the constructor from inside the
        // standard library, which has no access to it.
        return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
    }
};

namespace {

// Keeps Recast's first error message instead of printing it.
class BuildContext final : public rcContext {
public:
    // Logging stays on because doLog is how errors arrive; Recast's timers are not read here, so
    // they are switched off.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    // Later errors are dropped until buildTiles clears firstError for the next tile. A negative
    // length is treated as an empty message.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, std::max(length, 0));
    }
};

// Frees whatever Recast allocated for one tile, however the build ends.
struct TileScratch {
    // Each pointer stays null until buildTile allocates it. Recast's free functions accept null,
    // so an early return at any stage frees just what exists.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;

    TileScratch() = default;
    // The struct owns raw pointers, so a copy would free them twice.
    TileScratch(const TileScratch&) = delete;
    TileScratch& operator=(const TileScratch&) = delete;
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// The work order and the result of one tile. NavMesh::build sets x and z, bucketGeometry fills the
// two lists, and buildTile writes the rest. One worker writes a given tile, so no lock is needed.
// There is no destructor: data that is not handed to the mesh has to go through freeTileData.
struct Tile {
    int x = 0;
    int z = 0;
    // Triangle numbers in the shared geometry, not vertex indices: triangle t uses indices t*3 to
    // t*3+2. A triangle near a tile edge is listed in several tiles.
    std::vector<int> triangles;
    std::vector<int> boxes;
    unsigned char* data = nullptr; // Detour tile data, owned until handed to the mesh
    int dataSize = 0;
    // Stays 0 when the tile holds nothing walkable, which is not an error by itself.
    int polygons = 0;
    std::string error;
};

// The voxel grid over the whole geometry and its division into tiles. The bounds are in world
// units, width and height in cells. The tile counts default to 1, so the single-tile case leaves
// them alone.
struct Grid {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    int width = 0;  // cells along x
    int height = 0; // cells along z
    // Cells along one side of a tile, without its border; 0 means a single tile covers the whole
    // grid.
    int tileCells = 0;
    int tilesX = 1;
    int tilesZ = 1;
};

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns the first problem found, or an empty string when the settings can be used. It has to run
// before the grid is laid out, because the later steps divide by the cell size, cell height and
// tile size.
std::string checkSettings(const NavBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!nonNegative(s.agentRadius)) return "agent radius must be zero or more";
    if (!positive(s.agentHeight)) return "agent height must be positive";
    if (!nonNegative(s.maxClimb)) return "max climb must be zero or more";
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(s.maxSlopeDegrees >= 0.0f && s.maxSlopeDegrees < 90.0f))
        return "max slope must be in [0, 90) degrees";
    if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and cell height must be positive";
    if (!nonNegative(s.minRegionArea) || !nonNegative(s.mergeRegionArea))
        return "region areas must be zero or more";
    if (!nonNegative(s.maxEdgeLength) || !nonNegative(s.maxEdgeError))
        return "edge limits must be zero or more";
    if (!nonNegative(s.detailSampleDistance) || !nonNegative(s.detailMaxError))
        return "detail settings must be zero or more";
    // Detour stores polygons with a fixed number of corner slots, which sets the upper limit.
    if (s.maxVertsPerPoly < 3 || s.maxVertsPerPoly > DT_VERTS_PER_POLYGON)
        return "vertices per polygon must be 3 to " + std::to_string(DT_VERTS_PER_POLYGON);
    // Negative sizes are caught here as well: -4 is not 0 and is below 16.
    if (s.tileSize != 0 && s.tileSize < 16) return "tile size must be 0 (one tile) or at least 16 cells";
    if (s.threads < 0) return "thread count must be zero or more";
    return {};
}

// World-space half size of a box's bounds.
glm::vec3 boxReach(const NavBox& box) {
    // The columns of r are the box's axes in world space, and each adds its absolute value times
    // its half extent. Half extents (2, 1, 1) turned 45 degrees about y reach 2 * 0.707 + 1 *
    // 0.707 = 2.12 along x and z, and 1 along y. Normalizing needs a rotation that is not zero,
    // which checkGeometry ensures.
    const glm::mat3 r = glm::mat3_cast(glm::normalize(box.rotation));
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(r[axis]) * box.halfExtents[axis];
    return reach;
}

// Returns the first problem, or an empty string. layOutGrid, bucketGeometry and buildTile index
// the vertices without checks of their own, so they depend on this having passed.
std::string checkGeometry(const NavGeometry& geometry) {
    if (!geometry.problem().empty()) return geometry.problem();
    if (geometry.empty()) return "no triangles or boxes to build from";
    const auto& vertices = geometry.vertices();
    // Recast takes vertex counts and indices as int, and buildTile casts to that type.
    if (vertices.size() >= static_cast<std::size_t>(INT32_MAX)) return "too many vertices";
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (!finite(vertices[i])) return "vertex " + std::to_string(i) + " is not a finite position";
    const auto& indices = geometry.indices();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Three indices make a triangle, so i / 3 is the number to report: index 7 belongs to
        // triangle 2.
        if (indices[i] >= vertices.size())
            return "triangle " + std::to_string(i / 3) + " refers to a vertex that does not exist";
    }
    const auto& areas = geometry.areas();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        // The area later becomes a bit position in the polygon's 16-bit flags, so it needs an
        // upper limit.
        if (areas[i] > kNavMaxArea)
            return "triangle " + std::to_string(i) + " has area " + std::to_string(areas[i]) +
                   "; areas go up to " + std::to_string(kNavMaxArea);
    }
    const auto& boxes = geometry.boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const NavBox& b = boxes[i];
        // The squared length tests the four components together: one NaN or infinity makes it
        // non-finite, and a value near zero means the rotation cannot be normalized. The
        // quaternion (0, 0, 0, 0) gives 0 and is rejected, the identity gives 1 and passes.
        const glm::vec4 q(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w);
        if (!finite(b.center) || !finite(b.halfExtents) || !std::isfinite(glm::dot(q, q)) ||
            glm::dot(q, q) < 1e-12f)
            return "box " + std::to_string(i) + " has a position, size or rotation that is not finite";
        if (!(b.halfExtents.x > 0.0f && b.halfExtents.y > 0.0f && b.halfExtents.z > 0.0f))
            return "box " + std::to_string(i) + " has a size that is not positive";
        if (b.area > kNavMaxArea)
            return "box " + std::to_string(i) + " has area " + std::to_string(b.area) + "; areas go up to " +
                   std::to_string(kNavMaxArea);
    }
    return {};
}

// Finds the bounds of the geometry, sizes the voxel grid and splits it into tiles. Returns an
// error text, or an empty string when the grid is ready. The geometry must not be empty, or the
// bounds would stay at their zero defaults.
std::string layOutGrid(const NavGeometry& geometry, const NavBuildSettings& s, Grid& grid) {
    const auto& vertices = geometry.vertices();
    bool first = true;
    auto include = [&](glm::vec3 lo, glm::vec3 hi) {
        // The first item replaces the zero defaults; otherwise the origin would be pulled into the
        // bounds of a level far away from it.
        grid.min = first ? lo : glm::min(grid.min, lo);
        grid.max = first ? hi : glm::max(grid.max, hi);
        first = false;
    };
    // Going through the indices leaves out vertices that no triangle uses, so a stray one cannot
    // enlarge the grid.
    for (std::uint32_t index : geometry.indices())
        include(vertices[index], vertices[index]);
    for (const NavBox& box : geometry.boxes()) {
        const glm::vec3 reach = boxReach(box);
        include(box.center - reach, box.center + reach);
    }
    // Spans are stored in 13 bits of cell heights; anything taller would be cut off silently.
    const float tallest = static_cast<float>(RC_SPAN_MAX_HEIGHT) * s.cellHeight;
    // With a cell height of 0.2 m the limit is 8191 * 0.2 = 1638.2 m.
    if (grid.max.y - grid.min.y > tallest)
        return "geometry is " + std::to_string(grid.max.y - grid.min.y) + " m tall; with cell height " +
               std::to_string(s.cellHeight) + " m at most " + std::to_string(tallest) + " m fits";
    rcCalcGridSize(detourVec(grid.min), detourVec(grid.max), s.cellSize, &grid.width, &grid.height);
    // Recast rounds to the nearest cell, so geometry thinner than half a cell, such as one upright
    // wall along an axis, would give a grid of 0 cells.
    grid.width = std::max(grid.width, 1);
    grid.height = std::max(grid.height, 1);
    if (s.tileSize == 0) {
        if (grid.width > kNavMaxSingleTileCells || grid.height > kNavMaxSingleTileCells)
            return "grid of " + std::to_string(grid.width) + " x " + std::to_string(grid.height) +
                   " cells is too big for one tile; set a tile size";
        grid.tileCells = 0;
        return {};
    }
    grid.tileCells = s.tileSize;
    // Division rounded up, so a partly filled last tile still counts: 100 cells with tiles of 48
    // give 147 / 48 = 3 tiles.
    grid.tilesX = (grid.width + s.tileSize - 1) / s.tileSize;
    grid.tilesZ = (grid.height + s.tileSize - 1) / s.tileSize;
    // Detour packs tile, polygon and salt into 32 bits; keep at least 8 bits for polygons.
    if (static_cast<long long>(grid.tilesX) * grid.tilesZ > (1 << 14))
        return "too many tiles (" + std::to_string(grid.tilesX) + " x " + std::to_string(grid.tilesZ) +
               "); use a bigger tile size";
    return {};
}

// Turns the settings, mostly in metres, into the cell counts Recast expects, and places the tile's
// voxel field in the world. tileX and tileZ matter only when the grid is divided.
rcConfig tileConfig(const NavBuildSettings& s, const Grid& grid, int tileX, int tileZ) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. With cell height 0.15, a height of 2.0 gives 13.3 and becomes
    // 14, while a climb of 0.4 gives 2.7 and becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    // Passed on without dividing by the cell size, so this setting is already in cells, unlike the
    // edge length above.
    cfg.maxSimplificationError = s.maxEdgeError;
    // Region limits come in square metres and Recast counts cells: with 0.5 m cells, 2 m² is 2 /
    // 0.25 = 8 cells.
    const float cellArea = s.cellSize * s.cellSize;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / cellArea);
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / cellArea);
    cfg.maxVertsPerPoly = s.maxVertsPerPoly;
    // Recast loops or crashes on a sample distance of 0, so "no detail" becomes samples too far
    // apart to land inside any polygon; closer than a cell adds nothing but time.
    constexpr float kNoDetailSpacing = 10000.0f;
    // A distance of 0.1 with 0.3 m cells is raised to 0.3.
    cfg.detailSampleDist =
        s.detailSampleDistance <= 0.0f ? kNoDetailSpacing : std::max(s.detailSampleDistance, s.cellSize);
    cfg.detailSampleMaxError = s.detailMaxError;
    // A divided grid replaces only x and z below. The vertical range stays that of the whole
    // level, so neighbouring tiles round heights to the same cell boundaries.
    rcVcopy(cfg.bmin, detourVec(grid.min));
    rcVcopy(cfg.bmax, detourVec(grid.max));
    if (grid.tileCells == 0) {
        cfg.width = grid.width;
        cfg.height = grid.height;
        return cfg;
    }
    // A tile sees a border of its neighbours' cells so that walls near its edge erode correctly
    // and its polygons meet the neighbours' exactly.
    const float tileWorld = static_cast<float>(grid.tileCells) * s.cellSize;
    cfg.tileSize = grid.tileCells;
    // bucketGeometry computes the same border in metres. If the two differ, a tile can miss
    // geometry that lies in its border, and its edge no longer matches the neighbour's.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // With 0.25 m cells, 64-cell tiles, a border of 5 cells and the grid starting at 0, tile 1
    // covers 16 to 32 m and its field runs from 14.75 to 33.25 m. That is 18.5 m, or the 74 cells
    // of cfg.width.
    cfg.bmin[0] =
        grid.min.x + static_cast<float>(tileX) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[2] =
        grid.min.z + static_cast<float>(tileZ) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] =
        grid.min.x + static_cast<float>(tileX + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[2] =
        grid.min.z + static_cast<float>(tileZ + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    return cfg;
}

// Sorts triangles and boxes into the tiles whose (bordered) area their bounds touch.
void bucketGeometry(const NavGeometry& geometry, const NavBuildSettings& s, const Grid& grid,
                    std::vector<Tile>& tiles) {
    // One tile takes everything, so no bounds are compared.
    if (grid.tileCells == 0) {
        tiles[0].triangles.resize(geometry.triangleCount());
        for (std::size_t i = 0; i < geometry.triangleCount(); ++i)
            tiles[0].triangles[i] = static_cast<int>(i);
        tiles[0].boxes.resize(geometry.boxes().size());
        for (std::size_t i = 0; i < geometry.boxes().size(); ++i)
            tiles[0].boxes[i] = static_cast<int>(i);
        return;
    }
    const float tileWorld = static_cast<float>(grid.tileCells) * s.cellSize;
    // The same radius in cells plus 3 as cfg.borderSize in tileConfig, converted to metres; change
    // both together.
    const float border = (std::ceil(s.agentRadius / s.cellSize) + 3.0f) * s.cellSize;
    // Calls add for the tiles between the lowest and highest that the bounds touch once widened by
    // the border, clamped to the grid. With 16 m tiles, a border of 1.25 m and the grid at 0, a
    // triangle from x = 15 to 15.5 widens to 13.75 to 16.75 and goes to tiles 0 and 1.
    auto spread = [&](glm::vec3 lo, glm::vec3 hi, auto&& add) {
        const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - border - grid.min.x) / tileWorld)));
        const int x1 =
            std::min(grid.tilesX - 1, static_cast<int>(std::floor((hi.x + border - grid.min.x) / tileWorld)));
        const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - border - grid.min.z) / tileWorld)));
        const int z1 =
            std::min(grid.tilesZ - 1, static_cast<int>(std::floor((hi.z + border - grid.min.z) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                add(tiles[static_cast<std::size_t>(z) * grid.tilesX + x]);
    };
    const auto& v = geometry.vertices();
    const auto& idx = geometry.indices();
    for (std::size_t t = 0; t < geometry.triangleCount(); ++t) {
        const glm::vec3& a = v[idx[t * 3]];
        const glm::vec3& b = v[idx[t * 3 + 1]];
        const glm::vec3& c = v[idx[t * 3 + 2]];
        spread(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)),
               [t](Tile& tile) { tile.triangles.push_back(static_cast<int>(t)); });
    }
    for (std::size_t i = 0; i < geometry.boxes().size(); ++i) {
        const NavBox& box = geometry.boxes()[i];
        const glm::vec3 reach = boxReach(box);
        spread(box.center - reach, box.center + reach,
               [i](Tile& tile) { tile.boxes.push_back(static_cast<int>(i)); });
    }
}

// Fills every column a box covers with one solid span, from where a vertical line through the
// column enters the box to where it leaves. Boxes go in after the triangles so that a floor
// under a box merges into the box's span, not the other way round, and the box's own area wins.
void rasterizeBox(BuildContext& ctx, const NavBox& box, rcHeightfield& hf, int flagMergeThreshold) {
    const glm::quat rotation = glm::normalize(box.rotation);
    // The transpose of a rotation matrix is its inverse, so this takes world directions into the
    // box's frame.
    const glm::mat3 toLocal = glm::transpose(glm::mat3_cast(rotation));
    // Grow the box across each horizontal-ish axis by half a cell diagonal: sampling at column
    // centres then covers every column the box touches, as triangle rasterization does.
    const glm::mat3 axes = glm::mat3_cast(rotation);
    glm::vec3 half = box.halfExtents;
    for (int axis = 0; axis < 3; ++axis)
        half[axis] += 0.7072f * hf.cs * std::hypot(axes[axis].x, axes[axis].z);
    // The world's up direction in the box's frame, so each component says how fast a vertical line
    // crosses that pair of faces. An upright box gives (0, 1, 0).
    const glm::vec3 up = toLocal * glm::vec3(0.0f, 1.0f, 0.0f);

    // Only picks candidate columns; the test below drops those that miss the box.
    const glm::vec3 reach = boxReach(box) + glm::vec3(hf.cs);
    // Clamping to the field also handles a box wholly outside it: the first column then lies past
    // the last and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor((box.center.x - reach.x - hf.bmin[0]) / hf.cs)));
    const int x1 =
        std::min(hf.width - 1, static_cast<int>(std::floor((box.center.x + reach.x - hf.bmin[0]) / hf.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((box.center.z - reach.z - hf.bmin[2]) / hf.cs)));
    const int z1 =
        std::min(hf.height - 1, static_cast<int>(std::floor((box.center.z + reach.z - hf.bmin[2]) / hf.cs)));
    const float columnTop = hf.bmax[1] - hf.bmin[1];
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // The line starts at world height 0, so enter and leave below are world heights.
            const glm::vec3 column(hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs, 0.0f,
                                   hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs);
            // The line column + t * up, in the box's frame: start + t * dir.
            const glm::vec3 start = toLocal * (column - box.center);
            // The line starts out unbounded and each pair of faces cuts it down; what remains
            // after three pairs lies inside the box. An upright box centred at y = 1 with half
            // height 0.5 has start.y = -1, which gives enter = 0.5 and leave = 1.5.
            float enter = -FLT_MAX;
            float leave = FLT_MAX;
            bool misses = false;
            for (int axis = 0; axis < 3 && !misses; ++axis) {
                // The line runs along this pair of faces, so dividing would blow up: it is between
                // them for its whole length or not at all. This cannot hold for all three axes,
                // since up has length 1, so enter and leave end up finite.
                if (std::abs(up[axis]) < 1e-6f) {
                    misses = std::abs(start[axis]) > half[axis];
                    continue;
                }
                float a = (-half[axis] - start[axis]) / up[axis];
                float b = (half[axis] - start[axis]) / up[axis];
                // When up points against the axis, the line meets the far face first.
                if (a > b) std::swap(a, b);
                enter = std::max(enter, a);
                leave = std::min(leave, b);
                misses = enter > leave;
            }
            if (misses) continue;
            // Spans are measured from the bottom of the field, not from world zero.
            const float bottom = enter - hf.bmin[1];
            const float top = leave - hf.bmin[1];
            if (top < 0.0f || bottom > columnTop) continue;
            // The bottom rounds down and the top rounds up, so the span encloses the box: 0.5 to
            // 1.5 m with 0.2 m cells is cells 2 to 8.
            const int spanMin =
                std::clamp(static_cast<int>(std::floor(bottom / hf.ch)), 0, RC_SPAN_MAX_HEIGHT);
            const int spanMax =
                std::clamp(static_cast<int>(std::ceil(top / hf.ch)), spanMin + 1, RC_SPAN_MAX_HEIGHT);
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(spanMin),
                      static_cast<unsigned short>(spanMax), box.area, flagMergeThreshold);
        }
    }
}

// Groups the walkable cells into the regions whose outlines become contours. It reads the eroded
// areas, so it must come after the erosion.
bool buildRegions(BuildContext& ctx, const NavBuildSettings& s, const rcConfig& cfg,
                  rcCompactHeightfield& chf) {
    switch (s.partition) {
    case NavPartition::Watershed:
        // Watershed grows regions outward from the cells furthest from an edge, so it needs the
        // distance field first; the other two methods do not.
        return rcBuildDistanceField(&ctx, chf) &&
               rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
    case NavPartition::Monotone:
        return rcBuildRegionsMonotone(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
    // This method takes no merge size, so mergeRegionArea has no effect here.
    case NavPartition::Layers:
        return rcBuildLayerRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea);
    }
    // Reached only with a value outside the enum; the caller reports it as a failed step.
    return false;
}

// Runs on a worker thread: it reads the shared geometry and writes only its own tile and context.
// It ends in one of three ways: packed data with a polygon count, an error text, or neither when
// the tile has nothing to walk on.
void buildTile(const NavGeometry& geometry, const NavBuildSettings& s, const Grid& grid, Tile& tile,
               BuildContext& ctx) {
    if (tile.triangles.empty() && tile.boxes.empty()) return;
    const rcConfig cfg = tileConfig(s, grid, tile.x, tile.z);
    // Names the step and adds Recast's own message when there is one, as in "tracing contours
    // failed: ...".
    auto fail = [&](const char* step) {
        tile.error = std::string(step) + " failed";
        if (!ctx.firstError.empty()) tile.error += ": " + ctx.firstError;
    };

    // Rasterize the tile's triangles; slopes too steep to walk keep blocking but lose their area.
    const int triangleCount = static_cast<int>(tile.triangles.size());
    // A compact index list for this tile alone. The values still refer to the full vertex array,
    // which is why that is passed whole below.
    std::vector<int> indices(tile.triangles.size() * 3);
    std::vector<unsigned char> areas(tile.triangles.size());
    for (int i = 0; i < triangleCount; ++i) {
        const auto t = static_cast<std::size_t>(tile.triangles[i]);
        for (int k = 0; k < 3; ++k)
            indices[static_cast<std::size_t>(i) * 3 + k] = static_cast<int>(geometry.indices()[t * 3 + k]);
        // A copy is needed because the slope test overwrites areas, while other workers may be
        // reading the same triangle for their tiles.
        areas[i] = geometry.areas()[t];
    }

    TileScratch scratch;
    scratch.solid = rcAllocHeightfield();
    if (!scratch.solid ||
        !rcCreateHeightfield(&ctx, *scratch.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("creating the voxel grid");
    // A level made of boxes alone has no vertices, and front() on an empty list is undefined.
    if (triangleCount > 0) {
        const float* vertices = detourVec(geometry.vertices().front());
        const int vertexCount = static_cast<int>(geometry.vertices().size());
        rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices, vertexCount, indices.data(),
                                   triangleCount, areas.data());
        if (!rcRasterizeTriangles(&ctx, vertices, vertexCount, indices.data(), areas.data(), triangleCount,
                                  *scratch.solid, cfg.walkableClimb))
            return fail("rasterizing triangles");
    }
    for (int box : tile.boxes)
        rasterizeBox(ctx, geometry.boxes()[static_cast<std::size_t>(box)], *scratch.solid, cfg.walkableClimb);

    // Step over low obstacles and curbs, drop ledges and spans without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *scratch.solid);
    // The obstacle filter comes before this one because it can turn unwalkable spans walkable
    // again; run afterwards, it could bring back ledges removed here.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *scratch.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *scratch.solid);

    scratch.compact = rcAllocCompactHeightfield();
    if (!scratch.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                                       *scratch.solid, *scratch.compact))
        return fail("compacting the voxel grid");
    // The later stages read only the compact field. Freeing the voxels now lowers peak memory
    // while several tiles build at once, and the null keeps TileScratch from freeing them again.
    rcFreeHeightField(scratch.solid);
    scratch.solid = nullptr;

    // Keep the agent's radius away from walls and drops.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *scratch.compact))
        return fail("eroding by the agent radius");
    if (!buildRegions(ctx, s, cfg, *scratch.compact)) return fail("partitioning regions");

    scratch.contours = rcAllocContourSet();
    if (!scratch.contours || !rcBuildContours(&ctx, *scratch.compact, cfg.maxSimplificationError,
                                              cfg.maxEdgeLen, *scratch.contours))
        return fail("tracing contours");
    // Returns without an error; NavMesh::build complains only when no tile has polygons.
    if (scratch.contours->nconts == 0) return; // nothing walkable in this tile

    scratch.polys = rcAllocPolyMesh();
    if (!scratch.polys || !rcBuildPolyMesh(&ctx, *scratch.contours, cfg.maxVertsPerPoly, *scratch.polys))
        return fail("building polygons");
    scratch.detail = rcAllocPolyMeshDetail();
    if (!scratch.detail ||
        !rcBuildPolyMeshDetail(&ctx, *scratch.polys, *scratch.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *scratch.detail))
        return fail("building height detail");

    rcPolyMesh& pm = *scratch.polys;
    // Detour refuses to pack a tile without polygons, which would turn an empty tile into an
    // error.
    if (pm.npolys == 0) return;
    // Detour indexes a tile's vertices with 16 bits. Checking first gives a message that says what
    // to change, instead of the general packing failure.
    if (pm.nverts >= 0xffff) {
        tile.error = "a tile has " + std::to_string(pm.nverts) +
                     " vertices, more than Detour holds; use smaller tiles";
        return;
    }
    // A voxel column's top is the first cell boundary above the surface, up to a cell high.
    // Lowering the tile by one cell puts floors that lie on cell boundaries (the level's lowest
    // floor, and those a whole number of cells above it) exactly where they are; others end up
    // less than a cell below.
    for (int i = 0; i < scratch.detail->nverts; ++i)
        scratch.detail->verts[i * 3 + 1] -= cfg.ch;

    // A polygon's flags carry its area as a bit, so area masks filter by flags.
    for (int i = 0; i < pm.npolys; ++i)
        pm.flags[i] = static_cast<unsigned short>(1u << pm.areas[i]);

    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = scratch.detail->meshes;
    params.detailVerts = scratch.detail->verts;
    params.detailVertsCount = scratch.detail->nverts;
    params.detailTris = scratch.detail->tris;
    params.detailTriCount = scratch.detail->ntris;
    // These three are the original sizes in metres, not the rounded cell counts from cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    params.tileX = tile.x;
    // Detour's tile grid is flat, and its second axis is the world's z.
    params.tileY = tile.z;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    // Polygon corners are stored as cell counts above bmin, so moving bmin lowers them by the same
    // cell as the detail vertices above. Without this the polygons and their height detail would
    // lie one cell apart.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // On success Detour allocates tile.data, which must be released with dtFree or by the mesh
    // that takes it.
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.dataSize)) {
        tile.error = "packing a tile for Detour failed";
        return;
    }
    tile.polygons = pm.npolys;
}

// Builds the tiles on a pool that includes the calling thread, and returns once they are finished.
// With 8 threads wanted and 3 tiles there are 3 workers: the caller and 2 new threads.
void buildTiles(const NavGeometry& geometry, const NavBuildSettings& s, const Grid& grid,
                std::vector<Tile>& tiles) {
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const unsigned wanted = s.threads == 0 ? hardware : static_cast<unsigned>(s.threads);
    const unsigned workers = std::min<unsigned>(wanted, static_cast<unsigned>(tiles.size()));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        BuildContext ctx;
        // The atomic increment hands each index to exactly one worker, and a worker that finishes
        // early simply takes the next tile, so uneven tiles balance out.
        for (std::size_t i = next++; i < tiles.size(); i = next++) {
            // The context is reused, so an old message would otherwise be blamed on this tile.
            ctx.firstError.clear();
            buildTile(geometry, s, grid, tiles[i], ctx);
        }
    };
    if (workers <= 1) {
        work();
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    // The workers hold references to this function's locals, so they must finish before it
    // returns; the join also makes their results visible to the caller.
    for (auto& t : threads)
        t.join();
}

// The smallest number of bits that can number count items: 1 needs 0, 5 needs 3, 8 needs 3 and 9
// needs 4.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

// Releases the tiles still held here. Those the mesh has taken are null by then and pass through
// dtFree without effect.
void freeTileData(std::vector<Tile>& tiles) {
    for (Tile& t : tiles) {
        dtFree(t.data);
        t.data = nullptr;
    }
}

} // namespace

// Validates the input, lays out the grid, builds the tiles, then joins them into one Detour mesh
// with a query object. On failure result.error holds the reason and result.mesh is not set.
NavBuildResult NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    NavBuildResult result;
    // The order of these checks matters: checkGeometry makes the indices valid for layOutGrid, and
    // checkSettings makes its divisions valid.
    if (result.error = checkSettings(settings); !result.error.empty()) return result;
    if (result.error = checkGeometry(geometry); !result.error.empty()) return result;
    Grid grid;
    if (result.error = layOutGrid(geometry, settings, grid); !result.error.empty()) return result;

    std::vector<Tile> tiles(static_cast<std::size_t>(grid.tilesX) * grid.tilesZ);
    for (int z = 0; z < grid.tilesZ; ++z)
        for (int x = 0; x < grid.tilesX; ++x) {
            tiles[static_cast<std::size_t>(z) * grid.tilesX + x].x = x;
            tiles[static_cast<std::size_t>(z) * grid.tilesX + x].z = z;
        }
    bucketGeometry(geometry, settings, grid, tiles);
    buildTiles(geometry, settings, grid, tiles);

    int mostPolys = 0;
    int totalPolys = 0;
    for (const Tile& t : tiles) {
        // Keeps the first error in tile order rather than in time, so the same input reports the
        // same problem whatever the threads did.
        if (!t.error.empty() && result.error.empty()) result.error = t.error;
        mostPolys = std::max(mostPolys, t.polygons);
        totalPolys += t.polygons;
    }
    if (result.error.empty() && totalPolys == 0) result.error = "no walkable surface for this agent";
    const int tileBits = bitsFor(static_cast<int>(tiles.size()));
    const int polyBits = bitsFor(std::max(mostPolys, 1));
    // Detour needs at least 10 of the 32 bits for the salt, which leaves 22. For example, 300
    // tiles take 9 bits, so a tile may hold up to 2^13 = 8192 polygons.
    if (result.error.empty() && tileBits + polyBits > 22)
        result.error = "too many polygons per tile for Detour's references; use smaller tiles";
    if (!result.error.empty()) {
        // Other tiles may have been packed successfully before the error showed, and their data is
        // still held here.
        freeTileData(tiles);
        return result;
    }

    auto impl = std::make_unique<NavMesh::Impl>();
    impl->settings = settings;
    dtNavMeshParams params{};
    // The same corner from which tileConfig places the tiles, so Detour's tile coordinates agree
    // with the packed ones.
    rcVcopy(params.orig, detourVec(grid.min));
    const int tileCellsX = grid.tileCells ? grid.tileCells : grid.width;
    const int tileCellsZ = grid.tileCells ? grid.tileCells : grid.height;
    // The tile's size in metres without the border, which exists only while building.
    params.tileWidth = static_cast<float>(tileCellsX) * settings.cellSize;
    params.tileHeight = static_cast<float>(tileCellsZ) * settings.cellSize;
    // Rounded up to powers of two to match the bits counted above: 300 tiles reserve 512 slots.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    impl->mesh = dtAllocNavMesh();
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
        freeTileData(tiles);
        result.error = "could not set up the Detour mesh";
        return result;
    }
    for (Tile& t : tiles) {
        // An empty tile leaves a gap in the mesh.
        if (!t.data) continue;
        // With DT_TILE_FREE_DATA the mesh frees the data itself, but only once the tile has been
        // added.
        if (dtStatusFailed(impl->mesh->addTile(t.data, t.dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
            freeTileData(tiles); // the failed tile and those after it are still ours
            result.error = "could not add a tile to the Detour mesh";
            return result;
        }
        t.data = nullptr; // the mesh owns it now
    }
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, NavMesh::Impl::kSearchNodes))) {
        result.error = "could not set up mesh queries";
        return result;
    }

    impl->areaCosts.fill(1.0f);
    // Twice the radius sideways and the full height vertically, with lower limits for small
    // agents: radius 0.3 and height 1.8 give (1, 2, 1), radius 0.8 and height 3 give (1.6, 3,
    // 1.6).
    impl->snapHalfExtents =
        glm::vec3(std::max(1.0f, settings.agentRadius * 2.0f), std::max(2.0f, settings.agentHeight),
                  std::max(1.0f, settings.agentRadius * 2.0f));
    impl->indexPolygonAreas();
    // Bounds of the walkable surface itself, not of the tiles holding it.
    bool first = true;
    // The const reference selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh& mesh = *impl->mesh;
    // This counts slots, not tiles, and the slot count was rounded up, so the unused ones have no
    // header and are skipped.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        // Only polygon corners are read, so the extra height detail vertices do not affect the
        // bounds.
        for (int v = 0; v < tile->header->vertCount; ++v) {
            const glm::vec3 p(tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]);
            impl->boundsMin = first ? p : glm::min(impl->boundsMin, p);
            impl->boundsMax = first ? p : glm::max(impl->boundsMax, p);
            first = false;
        }
        impl->stats.tileCount += 1;
        impl->stats.polygonCount += tile->header->polyCount;
        // Neighbouring tiles store their own copies of shared border vertices, so those count more
        // than once.
        impl->stats.vertexCount += tile->header->vertCount;
    }
    impl->stats.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    result.mesh = NavMeshBuilding::wrap(std::move(impl));
    return result;
}

// Gathers terrain, obstacles and optional extra geometry into one set and builds that. Nothing is
// checked here; problems come back in the result of build. extraGeometry may be null.
NavBuildResult NavMesh::buildFromTerrain(const NavTerrain& terrain, std::span<const NavBox> obstacles,
                                         const NavBuildSettings& settings, const NavGeometry* extraGeometry) {
    NavGeometry geometry;
    geometry.addTerrain(terrain);
    for (const NavBox& box : obstacles)
        geometry.addBox(box);
    if (extraGeometry) geometry.append(*extraGeometry);
    return build(geometry, settings);
}

} // namespace eng
