#pragma once
// Ground from a grid of heights: a greyscale PNG (white is high) or seeded value noise, spread
// over `size` (x: width, y: height of white, z: length) centred on the object, coloured by
// height in three bands and, optionally, by steepness. It is static scenery: baked with the
// other static geometry when the scene loads. heightAt works with or without a renderer.

#include "engine/core/assets.h"
#include "engine/core/color.h"
#include "engine/render/height_map.h"
#include "engine/render/render_component.h"
#include "engine/render/render_types.h"
#include "engine/ui/sprite.h"

namespace eng {

class TerrainRenderer : public RenderComponent {
public:
    AssetRef<Sprite> heightMap; // a PNG; none: noise from seed
    int seed = 1;
    int resolution = 65; // samples along each side for noise, 2..513
    glm::vec3 size{100.f, 8.f, 100.f};
    Color lowColor{0.53f, 0.63f, 0.31f, 1.f}; // lowest third
    Color midColor{0.44f, 0.56f, 0.27f, 1.f};
    Color highColor{0.55f, 0.5f, 0.42f, 1.f}; // highest third
    Color steepColor{0.f, 0.f, 0.f, 0.f};     // alpha 0: off
    bool flatShaded = true;

    // World height of the ground at world (x, z); the object's position offsets it (its
    // rotation and scale are not applied).
    float heightAt(float worldX, float worldZ);
    // Rebuilds the grid and the mesh now (fields written directly are also picked up at the next
    // drawn frame).
    void Rebuild();

    gfx::InstanceHandle backendHandle() const { return instance_; }

    ENG_COMPONENT(TerrainRenderer, RenderComponent,
                  ENG_FIELDS(heightMap, seed, resolution, size, lowColor, midColor, highColor, steepColor,
                             flatShaded),
                  ENG_OPS(Rebuild))

protected:
    void createBackend(RenderSystem& system, const glm::mat4& world) override;
    void releaseBackend(RenderSystem& system) override;
    void transformChanged(RenderSystem& system, const glm::mat4& world) override;
    void layerChanged(RenderSystem& system, uint32_t layer) override;
    void syncFields(RenderSystem& system) override;

private:
    // The fields the grid and mesh were built from.
    struct Built {
        const Sprite* heightMap = nullptr;
        int seed = 0, resolution = 0;
        glm::vec3 size{0.f};
        Color lowColor, midColor, highColor, steepColor;
        bool flatShaded = true;
        friend bool operator==(const Built&, const Built&) = default;
    };
    Built current() const;
    const gfx::HeightMap& grid();
    gfx::TerrainOptions options() const;

    gfx::HeightMap grid_;
    bool gridBuilt_ = false;
    Built gridFrom_;
    Built meshFrom_;
    gfx::MeshHandle mesh_;
    gfx::MaterialHandle material_;
    gfx::InstanceHandle instance_;
};

} // namespace eng
