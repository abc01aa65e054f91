#pragma once
// The render demo's test scene: a low-poly valley with props, lights, effects, a first-person
// weapon on its own camera, a top-down minimap camera and a HUD.

#include "engine/render/height_map.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_draw_list.h"

namespace eng::gfx::demo {

constexpr uint32_t kWorldLayer = 0;
constexpr uint32_t kWeaponLayer = 8;

class DemoScene {
public:
    explicit DemoScene(Renderer& renderer);

    // Moves the camera, the weapon and the effects to time t (seconds).
    void update(float t, float dt);
    // Fills the HUD for this frame.
    void buildUi(UiDrawList& ui, const RenderStats& lastFrame, float fps);

    RenderScene& scene() { return scene_; }

private:
    void buildTerrain();
    void buildProps();
    void buildWeapon();
    void buildEffects();

    float groundAt(float x, float z) const { return terrainHeightAt(map_, terrain_, x, z); }

    Renderer& renderer_;
    RenderScene scene_;
    HeightMap map_;
    TerrainOptions terrain_;
    CameraHandle worldCamera_, weaponCamera_, mapCamera_;
    std::vector<InstanceHandle> weaponParts_;
    std::vector<glm::mat4> weaponLocal_;
    InstanceHandle spinner_;
    ParticleSystemHandle smoke_, sparks_, muzzle_;
    LineHandle tracer_;
    FontId bold_ = 0;
};

} // namespace eng::gfx::demo
