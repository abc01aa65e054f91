/*
 * Fills Worlds with cameras, lights, props and UI built from scene objects and components, then
 * drives or flattens the result for measurement. Both build functions start at drawingWorld(),
 * which ties a new World to the device and renderer before objects are added.
 * buildComponentLevel() draws positions from a fixed seed and leaves handles in ComponentLevel.
 * runComponentLevelFrame() uses those handles to pose movers and HUD from the frame number alone,
 * then runs the World. buildComponentSingleDraw() reads the backend scene of a built level and
 * copies its mesh triangles into another scene.
 */
#include "bench/render/component_level.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene_manager.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/terrain_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bench {

using namespace eng;

namespace {

constexpr int kWeaponLayer = 8;

// A xorshift step that updates the caller's state in place. The state must not be zero, because
// shifts and xors of zero stay zero and the sequence would never move.
uint32_t next(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
// Keeps the low 24 bits, which a float holds exactly, and divides by the largest such value, so
// both 0 and 1 can come out.
float rand01(uint32_t& s) {
    return (next(s) & 0xffffff) / 16777215.0f;
}
// Takes red from the top byte of 0xRRGGBB. For example, 0xffb366 gives 1, 179/255 = 0.70 and
// 102/255 = 0.40.
Color hex(uint32_t rgb, float a = 1.f) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
}

// Callers that pass a parent set a local position afterwards, which replaces the pos given here.
SceneObject* make(World& w, const char* name, glm::vec3 pos, SceneObject* parent = nullptr) {
    SceneObject* o = w.createObject(name, parent);
    o->transform().setPosition(pos);
    return o;
}

// The yaw comes from the x position, so props face different ways without drawing more random
// numbers, which would shift every later position.
MeshRenderer* meshAt(World& w, PrimitiveType type, glm::vec3 pos, glm::vec3 scale, Color c, bool isStatic) {
    SceneObject* o = make(w, "Prop", pos);
    o->transform().setLocalScale(scale);
    o->transform().setEulerAngles({0, pos.x * 37.f, 0});
    auto* r = o->addComponent<MeshRenderer>();
    r->primitive = type;
    r->color = c;
    r->isStatic = isStatic;
    return r;
}

// UI helpers: rects in the 1280 x 720 reference canvas, origin bottom-left.
RectTransform* uiRect(World& w, SceneObject* parent, glm::vec2 min, glm::vec2 size) {
    SceneObject* o = w.createObject("UI", parent);
    auto* rt = o->addComponent<RectTransform>();
    // With both anchors and the pivot in one corner, the anchored position is the rect's
    // bottom-left corner and sizeDelta its full size.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = min;
    rt->sizeDelta = size;
    return rt;
}
Image* panel(World& w, SceneObject* parent, glm::vec2 min, glm::vec2 size, Color c) {
    Image* im = uiRect(w, parent, min, size)->object().addComponent<Image>();
    im->color = c;
    return im;
}
Text* label(World& w, SceneObject* parent, glm::vec2 min, glm::vec2 size, const char* text, int fontSize,
            TextAnchor align) {
    Text* t = uiRect(w, parent, min, size)->object().addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    return t;
}
SceneObject* canvas(World& w) {
    SceneObject* c = w.createObject("Canvas");
    c->addComponent<Canvas>();
    c->addComponent<RectTransform>();
    return c;
}

std::unique_ptr<World> drawingWorld(gfx::GraphicsDevice& device, gfx::Renderer& renderer) {
    Screen::setSize(device.frameSize().x, device.frameSize().y);
    auto world = std::make_unique<World>();
    RenderSystem::of(*world).attach(device, renderer);
    return world;
}

} // namespace

// Expects a fresh ComponentLevel: the vectors are appended to and the object count is added to,
// neither is reset. The order of creation matters, since all positions come from one random
// sequence and hudTexts is read by position.
void buildComponentLevel(gfx::GraphicsDevice& device, gfx::Renderer& renderer, ComponentLevel& level) {
    level.world = drawingWorld(device, renderer);
    World& w = *level.world;

    // Cameras: the world, and the weapon over it on its own layer.
    SceneObject* eye = make(w, "Main Camera", {0, 1.7f, -28});
    eye->setTag(Name("MainCamera"));
    eye->transform().lookAt({0, 1, 0});
    auto* worldCam = eye->addComponent<Camera>();
    worldCam->farClipPlane = 250;
    worldCam->nearClipPlane = 0.1f;
    // Every layer except bit 8. The weapon camera gets only that bit, so each object is drawn by
    // exactly one of the two cameras.
    worldCam->cullingMask = ~(1u << kWeaponLayer);
    SceneObject* weaponEye = make(w, "Weapon Camera", {0, 0, 0}, eye);
    weaponEye->transform().setLocalPosition({0, 0, 0});
    // The identity rotation, w first. Together with the zero local position it makes the weapon
    // camera share the eye's view exactly.
    weaponEye->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    auto* weaponCam = weaponEye->addComponent<Camera>();
    weaponCam->nearClipPlane = 0.01f;
    weaponCam->farClipPlane = 5;
    // Clears depth but keeps the colour already drawn, so walls close to the eye can't hide the
    // weapon. This relies on drawing after the world camera, hence the higher depth value below.
    weaponCam->clearFlags = CameraClearFlags::Depth;
    weaponCam->depth = 1;
    weaponCam->cullingMask = 1u << kWeaponLayer;

    // Lights: the sun and six lamps.
    SceneObject* sun = make(w, "Sun", {0, 0, 0});
    sun->transform().setEulerAngles({50, 20, 0});
    sun->addComponent<Light>()->lightType = LightType::Directional;
    // Lamps stand at x = -30, -18, -6, 6, 18 and 30, while z cycles through 10, 20 and 30.
    for (int i = 0; i < 6; ++i) {
        auto* lamp = make(w, "Lamp", {i * 12.f - 30.f, 2.5f, 10.f + (i % 3) * 10.f})->addComponent<Light>();
        lamp->range = 8;
        lamp->color = hex(0xffb366);
    }

    // Ground: one terrain (not counted among the 500).
    auto* ground = make(w, "Ground", {0, -1.5f, 0})->addComponent<TerrainRenderer>();
    ground->seed = 11;
    ground->resolution = 65;
    ground->size = {160, 1.5f, 160};

    uint32_t seed = 2024;
    // A random point on a square centred at z = 10: a spread of 110 gives x from -55 to 55 and z
    // from -45 to 65. Each call advances the seed twice, so adding, removing or reordering calls
    // moves everything placed later.
    auto spot = [&](float spread) {
        return glm::vec3((rand01(seed) - 0.5f) * spread, 0.f, (rand01(seed) - 0.5f) * spread + 10.f);
    };
    const uint32_t propColours[6] = {0xc08a4e, 0xc23b2e, 0x9a958c, 0x3f7a3a, 0xe2d3b0, 0x6e7a45};
    const PrimitiveType propTypes[5] = {PrimitiveType::Cube, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                        PrimitiveType::Capsule, PrimitiveType::Cube};
    // 300 static props.
    for (int i = 0; i < 300; ++i) {
        // The shape changes with each prop and the colour with every fifth, so all 30 pairs occur
        // before repeating: i = 29 is kind 4 with colour 5, i = 30 is kind 0 with colour 0. Kind 4
        // is the large box, raised by half its height of 2.5 to stand on y = 0.
        const int kind = i % 5;
        const glm::vec3 scale = kind == 4 ? glm::vec3(3, 2.5f, 3) : glm::vec3(1);
        meshAt(w, propTypes[kind], spot(110) + glm::vec3(0, kind == 4 ? 1.25f : 0.5f, 0), scale,
               hex(propColours[(i / 5) % 6]), true);
        ++level.objects;
    }
    // 150 moving objects: soldiers, pickups and debris.
    const PrimitiveType moverTypes[4] = {PrimitiveType::Capsule, PrimitiveType::Sphere, PrimitiveType::Cube,
                                         PrimitiveType::Cylinder};
    const uint32_t teamColours[4] = {0x3565b5, 0xb8402f, 0xe0b08a, 0x3fb6c9};
    for (int i = 0; i < 150; ++i) {
        const int kind = i % 4;
        const glm::vec3 p = spot(70) + glm::vec3(0, kind == 0 ? 0.85f : 0.6f, 0);
        // Not static, because runComponentLevelFrame() gives these a new transform each frame.
        MeshRenderer* r = meshAt(w, moverTypes[kind], p, glm::vec3(kind == 0 ? 0.7f : 0.45f),
                                 hex(teamColours[(i / 4) % 4]), false);
        // movers and moverBase are parallel: entry i of one belongs to entry i of the other, so
        // both must grow together.
        level.movers.push_back(r->object().handle());
        level.moverBase.push_back(p);
        ++level.objects;
    }
    // 20 transparent panes.
    for (int i = 0; i < 20; ++i) {
        MeshRenderer* r = meshAt(w, PrimitiveType::Quad, spot(60) + glm::vec3(0, 1, 0), {2, 1.5f, 1},
                                 {0.6f, 0.8f, 0.9f, 0.4f}, false);
        r->transparent = true;
        // The yaw set by meshAt() can turn a pane's back to the camera, and it should still be
        // drawn.
        r->doubleSided = true;
        ++level.objects;
    }
    // 10 sprites, 10 lines, 10 particle systems.
    for (int i = 0; i < 10; ++i) {
        auto* s = make(w, "Sprite", spot(50) + glm::vec3(0, 1.5f, 0))->addComponent<SpriteRenderer>();
        s->color = {1, 0.9f, 0.3f, 0.9f};
        s->billboard = true;
        const glm::vec3 from = spot(50) + glm::vec3(0, 1.4f, 0);
        // The object stays at the origin unrotated, so its line points are the same in local and
        // world space.
        auto* l = make(w, "Tracer", {0, 0, 0})->addComponent<LineRenderer>();
        l->positions = {from, from + glm::vec3(8, 0.2f, 6)};
        l->width = 0.05f;
        l->additive = true;
        auto* p = make(w, "Effect", spot(50) + glm::vec3(0, 1, 0))->addComponent<ParticleSystem>();
        p->preset = i % 2 ? ParticlePreset::smoke : ParticlePreset::sparks;
        p->loop = true;
        // This brings the count to 300 + 150 + 20 + 10 * 3 = 500.
        level.objects += 3;
    }
    // The weapon: six parts in front of the weapon camera (not among the 500).
    for (int i = 0; i < 6; ++i) {
        SceneObject* part = make(w, "Weapon Part", {0, 0, 0}, weaponEye);
        part->setLayer(kWeaponLayer);
        // Depths run from 0.5 to 0.8 in front of the weapon camera, well inside its clip range of
        // 0.01 to 5.
        part->transform().setLocalPosition({0.17f, -0.16f, 0.5f + 0.06f * i});
        part->transform().setLocalScale({0.05f, 0.065f, 0.08f});
        part->addComponent<MeshRenderer>()->color = hex(0x565c63);
    }

    // The HUD.
    SceneObject* hud = canvas(w);
    const Color dark{0.05f, 0.07f, 0.09f, 0.55f};
    panel(w, hud, {24, 652}, {260, 44}, dark);
    Image* health = panel(w, hud, {70, 664}, {200, 20}, hex(0x5fcf5a));
    health->imageType = ImageType::Filled;
    health->fillAmount = 0.72f;
    label(w, hud, {34, 652}, {40, 44}, "HP", 20, TextAnchor::MiddleLeft);
    panel(w, hud, {1036, 632}, {220, 64}, dark);
    // The ammo counter must be the first entry, because runComponentLevelFrame() rewrites
    // hudTexts.front(). The kill feed lines follow it.
    level.hudTexts.push_back(
        label(w, hud, {1036, 632}, {200, 64}, "30 / 90", 36, TextAnchor::MiddleRight)->object().handle());
    // The low bit of i picks the x offset and the high bit the y offset: i = 1 lands at (644,
    // 348).
    for (int i = 0; i < 4; ++i)
        panel(w, hud, {636.f + (i % 2 ? 8 : -12), 360.f + (i / 2 ? 8 : -12)}, {4, 4}, {1, 1, 1, 0.8f});
    panel(w, hud, {1040, 44}, {216, 216}, dark);
    // Rows go down from y = 578 in steps of 26, leaving a gap of 4 between rows 22 high.
    for (int i = 0; i < 4; ++i) {
        panel(w, hud, {960, 578.f - i * 26}, {296, 22}, dark);
        level.hudTexts.push_back(label(w, hud, {968, 578.f - i * 26}, {280, 22}, "Raven eliminated Viper", 14,
                                       TextAnchor::MiddleLeft)
                                     ->object()
                                     .handle());
    }
    for (int i = 0; i < 3; ++i) {
        panel(w, hud, {24.f + i * 84, 24}, {72, 72}, dark);
        Image* ring = panel(w, hud, {30.f + i * 84, 30}, {60, 60}, Color::white());
        ring->imageType = ImageType::Filled;
        ring->fillMethod = FillMethod::Radial360;
        ring->fillOrigin = 2;
        // Only the first ring is animated, so only its handle is kept.
        if (i == 0) level.cooldown = ring->object().handle();
    }

    // As a scene load would: bake the static props now.
    RenderSystem::of(w).sceneLoaded();
}

// Needs a level filled by buildComponentLevel(). The poses depend only on the frame number, so
// repeating a number repeats the picture and no error builds up over a long run.
void runComponentLevelFrame(ComponentLevel& level, int frame) {
    const float t = frame / 60.f;
    for (size_t i = 0; i < level.movers.size(); ++i) {
        SceneObject* o = level.movers[i].get();
        // The offset per mover keeps them out of step. Each circles its base point at radius 0.5
        // and turns by the same angle: mover 1 at frame 60 has phase 1 + 0.37 = 1.37 radians.
        const float phase = t + static_cast<float>(i) * 0.37f;
        o->transform().setPositionAndRotation(
            level.moverBase[i] + glm::vec3(std::sin(phase) * 0.5f, 0, std::cos(phase) * 0.5f),
            glm::angleAxis(phase, glm::vec3(0, 1, 0)));
    }
    char ammo[16];
    // Counts from 30 down to 1 and starts again, so the text differs from one frame to the next:
    // frame 31 shows 29.
    std::snprintf(ammo, sizeof ammo, "%d / 90", 30 - frame % 30);
    if (SceneObject* o = level.hudTexts.front().get()) o->getComponent<Text>()->text.assign(ammo);
    // Fills over 120 frames and drops back to empty: frame 30 gives 0.25, frame 119 just under 1.
    if (SceneObject* o = level.cooldown.get()) o->getComponent<Image>()->fillAmount = (frame % 120) / 120.f;
    // Runs after the changes above so that this frame includes them. The step is fixed at a
    // sixtieth of a second, however long the frame really takes.
    level.world->runFrame(1.0 / 60, 1.0 / 60);
}

// Captures the instance transforms as they are in the backend scene at the time of the call, so
// movers are merged where they stand then. Sprites, lines, particles and the HUD are left out,
// since only mesh and terrain renderers are gathered.
void buildComponentSingleDraw(gfx::Renderer& renderer, ComponentLevel& level, gfx::RenderScene& out) {
    RenderSystem& system = RenderSystem::of(*level.world);
    gfx::RenderScene& scene = *system.scene();
    gfx::MeshData all;
    // Appends an instance's triangles moved by its transform. A handle without an instance, or a
    // mesh without data, adds nothing.
    auto addInstance = [&](gfx::InstanceHandle h) {
        const gfx::MeshInstance* inst = scene.instance(h);
        if (const gfx::MeshData* data = inst ? renderer.meshData(inst->mesh) : nullptr)
            all.append(*data, inst->transform);
    };
    std::vector<MeshRenderer*> renderers;
    level.world->findAll(renderers);
    for (MeshRenderer* r : renderers)
        addInstance(r->backendHandle());
    std::vector<TerrainRenderer*> terrains;
    level.world->findAll(terrains);
    for (TerrainRenderer* t : terrains)
        addInstance(t->backendHandle());
    gfx::Camera camera = Camera::main()->toBackend();
    camera.clear = gfx::ClearMode::SolidColor; // a clear, not a sky pass: exactly one draw call
    // The main camera's mask leaves out the weapon layer. With all bits set, the merged mesh is
    // visible whatever its layer.
    camera.cullingMask = 0xffffffffu;
    out.createLight({});
    out.createCamera(camera);
    gfx::Material grey;
    grey.color = {0.7f, 0.7f, 0.7f, 1};
    // The vertices are already in world space, so the instance is given no transform of its own.
    out.createInstance({renderer.createMesh(all), renderer.createMaterial(grey)});
}

// The caller owns the returned World. No camera is created, as the canvas is all there is to draw.
std::unique_ptr<World> buildComponentMenu(gfx::GraphicsDevice& device, gfx::Renderer& renderer) {
    std::unique_ptr<World> world = drawingWorld(device, renderer);
    World& w = *world;
    SceneObject* menu = canvas(w);
    RectTransform* back = uiRect(w, menu, {0, 0}, {0, 0});
    // Replaces the zero size given above, so the background covers the whole canvas.
    back->fillParent();
    back->object().addComponent<Image>()->color = hex(0x1d2733);
    label(w, menu, {0, 560}, {1280, 80}, "FRONTLINE <color=#FF9A1F>STRIKE</color>", 56,
          TextAnchor::MiddleCenter);
    const char* buttons[] = {"Campaign", "Team Deathmatch", "Survival", "Battleground", "Shop", "Settings"};
    for (int i = 0; i < 6; ++i) {
        // x = 490 centres a button 300 wide in 1280. y falls from 444 to 94 in steps of 70,
        // leaving 14 between buttons 56 high. The label shares the panel's rect, so its text is
        // centred on the button.
        const glm::vec2 min{490, 444.f - i * 70};
        panel(w, menu, min, {300, 56}, hex(0x3565b5));
        label(w, menu, min, {300, 56}, buttons[i], 24, TextAnchor::MiddleCenter);
    }
    label(w, menu, {20, 16}, {400, 24}, "v0.1", 14, TextAnchor::LowerLeft);
    return world;
}

} // namespace bench
