/*
 * Builds what the render benchmarks draw: a level with two cameras, the same level's meshes merged
 * into one, a HUD and a menu. buildLevel has to run first, since it fills the scene and also
 * gathers every mesh instance's triangles and the movers' handles and starting transforms.
 * buildSingleDraw turns those triangles into a single instance, and animateLevel moves the
 * recorded instances around their starts. Placement comes from a generator with a fixed seed, so
 * the layout repeats from run to run. The UI builders keep no state: their output depends only on
 * the code and, for the HUD, the frame number.
 */
#include "bench/render/bench_scene.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/height_map.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/particle_presets.h"

namespace bench {

using namespace eng::gfx;

namespace {

// Bit 8, mask 0x100. The world camera leaves this layer out and the weapon camera draws nothing
// else, so each weapon part appears in one of the two.
constexpr uint32_t kWeaponLayer = 8;

// Xorshift generator that advances the caller's state in place. The state must not be zero,
// because zero only ever produces zero.
uint32_t next(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
// Uses the low 24 bits, which a float holds exactly. Both ends are reachable: 0 gives 0.0 and
// 0xffffff gives exactly 1.0.
float rand01(uint32_t& s) {
    return (next(s) & 0xffffff) / 16777215.0f;
}

// Takes the mesh by value because flatten changes it in place; returning the copy lets it be used
// inside the initialiser lists below.
MeshData flat(MeshData m) {
    m.flatten();
    return m;
}

Material solid(Color c, BlendMode blend = BlendMode::Opaque) {
    Material m;
    m.color = c;
    m.blend = blend;
    return m;
}

} // namespace

void buildLevel(Renderer& renderer, BenchScene& level) {
    RenderScene& s = level.scene;
    s.environment().fog = true;
    s.environment().fogStart = 40;
    s.environment().fogEnd = 160;
    s.createLight({});
    for (int i = 0; i < 6; ++i) {
        Light lamp;
        lamp.type = LightType::Point;
        // Lamps run from x = -30 to 30 in steps of 12 while z cycles through -10, -20 and -30;
        // lamp 4 stands at x = 18, z = -20.
        lamp.position = {i * 12.0f - 30.0f, 2.5f, -10.0f - (i % 3) * 10.0f};
        lamp.range = 8;
        lamp.color = {1, 0.7f, 0.4f};
        s.createLight(lamp);
    }
    Camera world;
    // lookAt yields world-to-camera; the camera's transform is the opposite direction, hence the
    // inverse.
    world.transform =
        glm::inverse(glm::lookAt(glm::vec3(0, 1.7f, 28), glm::vec3(0, 1.0f, 0), glm::vec3(0, 1, 0)));
    world.farPlane = 250;
    world.cullingMask = ~(1u << kWeaponLayer);
    level.world = s.createCamera(world);
    // Copied from the world camera, so both share one viewpoint. Clearing only depth keeps the
    // world's picture but stops near walls from hiding the weapon. The near plane of 0.01 and far
    // plane of 5 enclose the parts, which sit 0.5 to 0.8 in front of the eye.
    Camera weapon = world;
    weapon.nearPlane = 0.01f;
    weapon.farPlane = 5;
    weapon.clear = ClearMode::DepthOnly;
    weapon.depth = 1;
    weapon.cullingMask = 1u << kWeaponLayer;
    level.weapon = s.createCamera(weapon);

    // Keeps the scene, the merged triangles and the object count in step. The data must be the
    // mesh that was uploaded as the handle, or the single draw would show different geometry.
    // Ground and weapon bypass this, so they append their triangles themselves and stay out of the
    // count.
    auto add = [&](MeshHandle mesh, const MeshData& data, MaterialHandle material, const glm::mat4& t,
                   uint32_t layer, bool isStatic) {
        const InstanceHandle h = s.createInstance({mesh, material, t, layer, isStatic});
        level.allTriangles.append(data, t);
        ++level.objects;
        return h;
    };

    // Ground: one terrain mesh (not counted among the 500 objects).
    const HeightMap map = HeightMap::fromNoise(65, 65, 11, 4, 3);
    TerrainOptions terrain;
    terrain.size = {160, 160};
    terrain.heightScale = 1.5f;
    terrain.bands = {{0.5f, rgb(0x86a04e)}, {1.0f, rgb(0x6f8f44)}, {100, rgb(0x5b7c3b)}};
    const MeshData ground = makeTerrainMesh(map, terrain);
    const glm::mat4 groundAt = glm::translate(glm::mat4(1), {0, -1.5f, 0});
    s.createInstance(
        {renderer.createMesh(ground), renderer.createMaterial(solid({1, 1, 1, 1})), groundAt, 0, true});
    level.allTriangles.append(ground, groundAt);

    // The CPU meshes stay alongside their handles because add needs both; the two arrays share the
    // same index.
    const MeshData propMeshes[5] = {makeCube(), flat(makeCylinder(0.4f, 1.1f, 10)),
                                    flat(makeSphere(0.6f, 8, 6)), flat(makeCylinder(0.7f, 2.0f, 7, 0.0f)),
                                    makeCube({3, 2.5f, 3})};
    MeshHandle props[5];
    for (int i = 0; i < 5; ++i)
        props[i] = renderer.createMesh(propMeshes[i]);
    MaterialHandle propMaterials[6];
    const uint32_t propColours[6] = {0xc08a4e, 0xc23b2e, 0x9a958c, 0x3f7a3a, 0xe2d3b0, 0x6e7a45};
    for (int i = 0; i < 6; ++i)
        propMaterials[i] = renderer.createMaterial(solid(rgb(propColours[i])));

    const MeshData movers[4] = {makeCapsule(0.35f, 1.7f, 12, 4), makeSphere(0.22f, 12, 8),
                                makeCube({0.5f, 0.5f, 0.5f}), flat(makeCylinder(0.3f, 0.6f, 8))};
    MeshHandle moverMeshes[4];
    for (int i = 0; i < 4; ++i)
        moverMeshes[i] = renderer.createMesh(movers[i]);
    MaterialHandle teamMaterials[4] = {
        renderer.createMaterial(solid(rgb(0x3565b5))), renderer.createMaterial(solid(rgb(0xb8402f))),
        renderer.createMaterial(solid(rgb(0xe0b08a))), renderer.createMaterial(solid(rgb(0x3fb6c9)))};

    uint32_t seed = 2024;
    // Random point on y = 0, centred on z = -10: a spread of 110 gives x from -55 to 55 and z from
    // -65 to 45. Each call advances the seed twice, so adding or removing one moves everything
    // placed later.
    auto spot = [&](float spread) {
        return glm::vec3((rand01(seed) - 0.5f) * spread, 0.0f, (rand01(seed) - 0.5f) * spread - 10.0f);
    };
    // 300 static props.
    for (int i = 0; i < 300; ++i) {
        const int kind = i % 5;
        const glm::vec3 p = spot(110) + glm::vec3(0, kind == 4 ? 1.25f : 0.5f, 0);
        const glm::mat4 t = glm::rotate(glm::translate(glm::mat4(1), p), rand01(seed) * 6.28f, {0, 1, 0});
        // The colour changes only after all five shapes have been used, so 30 props cover every
        // pairing of shape and colour. Prop 7 is shape 2 with colour 1.
        add(props[kind], propMeshes[kind], propMaterials[(i / 5) % 6], t, 0, true);
    }
    // 150 dynamic objects: soldiers, pickups and debris that move every frame.
    for (int i = 0; i < 150; ++i) {
        const int kind = i % 4;
        const glm::vec3 p = spot(70) + glm::vec3(0, kind == 0 ? 0.85f : 0.6f, 0);
        const glm::mat4 t = glm::translate(glm::mat4(1), p);
        // moving and movingBase must grow together, since animateLevel pairs them by index.
        level.moving.push_back(add(moverMeshes[kind], movers[kind], teamMaterials[(i / 4) % 4], t, 0, false));
        level.movingBase.push_back(t);
    }
    // 20 transparent panes and puddles.
    const MeshData pane = makeQuad(2, 1.5f);
    const MeshHandle paneMesh = renderer.createMesh(pane);
    Material glass = solid({0.6f, 0.8f, 0.9f, 0.4f}, BlendMode::Transparent);
    // The panes are turned in steps of 0.7 radians, so some show their back to the camera.
    glass.doubleSided = true;
    const MaterialHandle glassMaterial = renderer.createMaterial(glass);
    for (int i = 0; i < 20; ++i) {
        const glm::mat4 t =
            glm::rotate(glm::translate(glm::mat4(1), spot(60) + glm::vec3(0, 1, 0)), i * 0.7f, {0, 1, 0});
        add(paneMesh, pane, glassMaterial, t, 0, false);
    }
    // 10 sprites, 10 lines and 10 particle systems.
    for (int i = 0; i < 10; ++i) {
        // Sprites, lines and particles are counted as objects but add nothing to allTriangles, so
        // the single draw does not contain them.
        Sprite sprite;
        sprite.color = {1, 0.9f, 0.3f, 0.9f};
        sprite.billboard = true;
        sprite.transform = glm::translate(glm::mat4(1), spot(50) + glm::vec3(0, 1.5f, 0));
        s.createSprite(sprite);
        Line line;
        const glm::vec3 from = spot(50) + glm::vec3(0, 1.4f, 0);
        line.points = {from, from + glm::vec3(8, 0.2f, -6)};
        line.startWidth = line.endWidth = 0.05f;
        line.blend = BlendMode::Additive;
        s.createLine(line);
        const ParticleSettings settings = i % 2 ? particle_presets::smoke() : particle_presets::sparks();
        ParticleSettings looping = settings;
        // Forced on whatever the preset says, so the particle load does not die out during a long
        // run.
        looping.looping = true;
        s.createParticleSystem(looping, glm::translate(glm::mat4(1), spot(50) + glm::vec3(0, 1, 0)), 0,
                               i + 1);
        level.objects += 3;
    }
    // The weapon: six parts on the weapon camera's layer (not among the 500).
    const MeshData part = makeCube();
    const MeshHandle partMesh = renderer.createMesh(part);
    const MaterialHandle metal = renderer.createMaterial(solid(rgb(0x565c63)));
    // Places the weapon relative to the eye: right, down and half a unit forward. It is computed
    // once, so moving the camera later would leave the weapon behind.
    const glm::mat4 hold = world.transform * glm::translate(glm::mat4(1), {0.17f, -0.16f, -0.5f});
    for (int i = 0; i < 6; ++i) {
        const glm::mat4 t = hold * glm::translate(glm::mat4(1), {0, 0, -0.06f * i}) *
                            glm::scale(glm::mat4(1), {0.05f, 0.065f, 0.08f});
        s.createInstance({partMesh, metal, t, kWeaponLayer, false});
        level.allTriangles.append(part, t);
    }
    renderer.prepare(s);
}

// Each transform is computed from the stored base, not from the previous frame, so nothing drifts
// and the same t gives the same pose. Movers circle at radius 0.5, each 0.37 radians ahead of the
// one before.
void animateLevel(BenchScene& level, float t) {
    for (size_t i = 0; i < level.moving.size(); ++i) {
        const float phase = t + static_cast<float>(i) * 0.37f;
        const glm::mat4 m =
            glm::translate(level.movingBase[i], {std::sin(phase) * 0.5f, 0, std::cos(phase) * 0.5f}) *
            glm::rotate(glm::mat4(1), phase, {0, 1, 0});
        level.scene.setTransform(level.moving[i], m);
    }
    // Advances by a fixed 1/60 s per call, whatever t is.
    level.scene.update(1.0f / 60.0f);
}

// The merged mesh holds the movers at their starting places and does not follow animateLevel.
// Panes and weapon parts are in it too, all drawn with one opaque material. level.world must be
// the camera handle set by buildLevel.
void buildSingleDraw(Renderer& renderer, BenchScene& level, RenderScene& out) {
    out.environment() = level.scene.environment();
    out.createLight({});
    Camera camera = *level.scene.camera(level.world);
    camera.clear = ClearMode::SolidColor; // a clear, not a sky pass: exactly one draw call
    camera.cullingMask = 0xffffffffu;
    out.createCamera(camera);
    out.createInstance(
        {renderer.createMesh(level.allTriangles), renderer.createMaterial(solid({0.7f, 0.7f, 0.7f, 1}))});
}

void buildHud(UiDrawList& ui, int frame) {
    // Clearing first lets one list be reused every frame without growing.
    ui.clear();
    ui.setCanvasSize({1280, 720});
    const Color panel{0.05f, 0.07f, 0.09f, 0.55f};
    ui.rect({24, 24, 260, 44}, panel);
    UiImage bar;
    bar.color = rgb(0x5fcf5a);
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.72f;
    ui.image({70, 36, 200, 20}, bar);
    ui.text({34, 24, 40, 44}, "HP", {.size = 20, .valign = TextVAlign::Middle});
    ui.rect({1036, 24, 220, 64}, panel);
    char ammo[16];
    // Counts down from 30 at frame 0 to 1 at frame 29, then starts again at 30, so the text
    // differs from one frame to the next.
    std::snprintf(ammo, sizeof ammo, "%d / 90", 30 - frame % 30);
    ui.text({1036, 24, 200, 64}, ammo, {.size = 36, .align = TextAlign::Right, .valign = TextVAlign::Middle});
    for (int i = 0; i < 4; ++i)
        ui.rect({636.0f + (i % 2 ? 8 : -12), 356.0f + (i / 2 ? 8 : -12), 4, 4}, {1, 1, 1, 0.8f});
    ui.rect({1040, 460, 216, 216}, panel);
    for (int i = 0; i < 4; ++i) {
        ui.rect({960, 120.0f + i * 26, 296, 22}, panel);
        ui.text({968, 120.0f + i * 26, 280, 22}, "Raven eliminated Viper",
                {.size = 14, .valign = TextVAlign::Middle});
    }
    UiImage cooldown;
    cooldown.fill = FillMethod::Radial360;
    // Fills over 120 frames and wraps: frame 30 gives 0.25, frame 120 gives 0 again. All three
    // icons share the value.
    cooldown.fillAmount = (frame % 120) / 120.0f;
    for (int i = 0; i < 3; ++i) {
        ui.rect({24.0f + i * 84, 624, 72, 72}, panel);
        ui.image({30.0f + i * 84, 630, 60, 60}, cooldown);
    }
}

void buildMenu(UiDrawList& ui) {
    ui.clear();
    ui.setCanvasSize({1280, 720});
    ui.rect({0, 0, 1280, 720}, rgb(0x1d2733));
    ui.text({0, 80, 1280, 80}, "FRONTLINE STRIKE", {.size = 56, .align = TextAlign::Center});
    const char* buttons[] = {"Campaign", "Team Deathmatch", "Survival", "Battleground", "Shop", "Settings"};
    // The bound is written by hand and must match the number of labels. Rows are 70 apart and 56
    // high, which leaves gaps of 14; the last button spans y = 570 to 626.
    for (int i = 0; i < 6; ++i) {
        const Rect r{490, 220.0f + i * 70, 300, 56};
        ui.rect(r, rgb(0x3565b5));
        ui.text(r, buttons[i], {.size = 24, .align = TextAlign::Center, .valign = TextVAlign::Middle});
    }
    ui.text({20, 680, 400, 24}, "v0.1", {.size = 14, .color = {1, 1, 1, 0.6f}});
}

} // namespace bench
