#pragma once

// A static height-field collider. The grid spans size.x along X and size.z along Z from the
// object's origin; a height of 1 in the map stands size.y above it. Terrain cannot move with a
// rigid body (such a collider gets no shape and logs an error).

#include <memory>
#include <vector>

#include "engine/core/assets.h"
#include "engine/physics/collider.h"
#include "engine/physics/height_map.h"

namespace eng {

class TerrainCollider : public Collider {
public:
    AssetRef<HeightMap> heightMap;
    glm::vec3 size{100.0f, 30.0f, 100.0f};

    void setHeightMap(AssetRef<HeightMap> map);
    // Heights 0..1 row by row (rows along Z); false when the counts do not match.
    bool setHeights(int columns, int rows, std::vector<float> heights);
    void setSize(glm::vec3 s);

    ENG_COMPONENT(TerrainCollider, Collider, ENG_FIELDS(heightMap, size))

protected:
    bool describeShape(ShapeDesc& out, glm::vec3 scale) const override;
    void localBounds(glm::vec3& min, glm::vec3& max) const override;

private:
    // Built from the map and size, shared with the backend's shape. The map it came from is
    // held so that a new map can never be mistaken for it.
    mutable std::shared_ptr<const HeightFieldData> field_;
    mutable std::shared_ptr<HeightMap> fieldMap_;
    mutable glm::vec3 fieldSize_{0.0f};
};

} // namespace eng
