/*
 * Turns a height map and a size into the height field that the physics collides with. Setters
 * store the new value and report a shape change; describeShape then supplies the field, reusing
 * the converted heights while map and size stay the same.
 */
#include "engine/physics/terrain_collider.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace eng {

void TerrainCollider::setHeightMap(AssetRef<HeightMap> map) {
    heightMap = std::move(map);
    shapeChanged();
}

// The samples are checked in a new map first, so a refused call leaves the current terrain in
// place.
bool TerrainCollider::setHeights(int columns, int rows, std::vector<float> heights) {
    auto map = std::make_shared<HeightMap>();
    map->columns = columns;
    map->rows = rows;
    map->heights = std::move(heights);
    if (!map->valid()) {
        logError("terrain collider on '", object().path(), "': ", columns, " x ", rows,
                 " heights need at least 2 x 2 samples and exactly one value each");
        return false;
    }
    setHeightMap(AssetRef<HeightMap>({}, std::move(map)));
    return true;
}

void TerrainCollider::setSize(glm::vec3 s) {
    size = s;
    shapeChanged();
}

bool TerrainCollider::describeShape(ShapeDesc& out, glm::vec3 scale) const {
    const HeightMap* map = heightMap.get();
    if (!map || !map->valid()) return false;
    if (attachedRigidbody()) {
        logError("terrain collider on '", object().path(), "' cannot move with a rigid body");
        return false;
    }
    // Only another map object or size causes a new conversion. Scale and centre are applied to the
    // description afterwards, so changing them reuses the field.
    if (field_ == nullptr || fieldMap_ != heightMap.shared() || fieldSize_ != size) {
        auto field = std::make_shared<HeightFieldData>();
        field->columns = map->columns;
        field->rows = map->rows;
        // Samples sit on cell corners, so 5 columns over 100 m make 4 cells of 25 m.
        field->cellSizeX = size.x / float(map->columns - 1);
        field->cellSizeZ = size.z / float(map->rows - 1);
        field->heights.resize(map->heights.size());
        std::transform(map->heights.begin(), map->heights.end(), field->heights.begin(),
                       [this](float h) { return h * size.y; });
        field_ = std::move(field);
        fieldMap_ = heightMap.shared();
        fieldSize_ = size;
    }
    out = ShapeDesc::terrain(field_);
    out.scale = scale;
    out.center = center * scale;
    return true;
}

// Scans the samples on each call; with no map or no heights the box is flat at the centre's
// height.
void TerrainCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    const HeightMap* map = heightMap.get();
    float low = 0.0f, high = 0.0f;
    if (map && !map->heights.empty()) {
        auto [lo, hi] = std::minmax_element(map->heights.begin(), map->heights.end());
        low = *lo * size.y;
        high = *hi * size.y;
    }
    min = center + glm::vec3(0.0f, low, 0.0f);
    max = center + glm::vec3(size.x, high, size.z);
}

} // namespace eng
