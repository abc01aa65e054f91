/*
 * Builds a small outdoor scene in code, animates it and lays a sample game interface over it. The
 * constructor sets up the light and three cameras, adds terrain, props, weapon and effects, and
 * prepares the renderer once everything is in the scene. The build steps keep handles to the few
 * things that move, and update(t, dt) poses those from the time. The weapon has a layer of its
 * own, which one camera draws and the other two leave out. buildUi fills the draw list anew at
 * each call, with fixed sample values apart from the statistics line.
 */
#include "engine/render/demo/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/height_map.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/particle_presets.h"

namespace eng::gfx::demo {

namespace {

// The valley: noise hills with a flat playing field in the middle.
HeightMap makeValley() {
    // 65 samples a side make 64 cells, so dividing an index by 64 below runs exactly from 0 to 1.
    HeightMap map = HeightMap::fromNoise(65, 65, 7, 4, 3.0f);
    for (int z = 0; z < map.rows(); ++z) {
        for (int x = 0; x < map.columns(); ++x) {
            const float u = x / 64.0f - 0.5f, v = z / 64.0f - 0.5f;
            const float r = std::sqrt(u * u + v * v) * 2.0f; // 0 centre, 1 edge
            // 0 up to r = 0.35 and 1 from r = 0.9, with 0.5 at r = 0.625. The clamp is also needed
            // in the corners, where r reaches about 1.41.
            const float rim = std::clamp((r - 0.35f) / 0.55f, 0.0f, 1.0f);
            // Scales the noise by 0.015 in the field and up to 1.615 at the rim. Squaring makes
            // the slope start gently: halfway, at rim = 0.5, the factor is only 0.415.
            map.set(x, z, map.at(x, z) * (0.015f + rim * rim * 1.6f));
        }
    }
    return map;
}

TerrainOptions valleyOptions() {
    TerrainOptions o;
    // At this size r = 0.35 in makeValley lies 24.5 units from the centre, which is how far the
    // flat field reaches.
    o.size = {140.0f, 140.0f};
    o.heightScale = 14.0f;
    o.bands = {{0.6f, rgb(0x86a04e)},
               {2.5f, rgb(0x6f8f44)},
               {6.0f, rgb(0x5b7c3b)},
               {9.0f, rgb(0x8a8272)},
               {100.0f, rgb(0xe8e4da)}};
    o.steepColor = rgb(0x7d7466);
    o.steepSlope = 0.45f;
    return o;
}

// Mixes the bits with steps that can each be undone, so different inputs give different results.
// An input of 0 gives 0, which is why rand01 adds a constant first.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
// Advances the state it is given and returns a value from 0 to 1, both included. The low 24 bits
// are used because a float holds them exactly. The same starting state gives the same sequence.
float rand01(uint32_t& s) {
    s = hash(s + 0x9e3779b9u);
    return (s & 0xffffff) / 16777215.0f;
}

Image makeCrateImage() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool border = x < 5 || y < 5 || x >= 59 || y >= 59;
            // The two diagonals of the square, each 7 pixels wide along a row.
            const bool brace = std::abs(x - y) < 4 || std::abs(x + y - 63) < 4;
            // Brightness from 0.8 to 1.0 in stripes along x; the inner sine shifts them with x, so
            // the grain is wavy.
            const float grain = 0.9f + 0.1f * std::sin(y * 0.9f + std::sin(x * 0.3f) * 2.0f);
            Color c = border ? rgb(0x7a5230) : (brace ? rgb(0x9c6b3c) : rgb(0xc08a4e));
            // Only red, green and blue are darkened; alpha is put back as 1.
            c = Color(glm::vec3(c) * grain, 1.0f);
            img.setPixel(x, y, packRgba8(c));
        }
    }
    return img;
}

// A soft dark disc: a blob shadow under props, for the grounded look without shadow maps.
Image makeShadowImage() {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // 15.5 is the middle of pixels 0 to 31, so the disc is symmetric. d is about 0.97 in
            // the middle of a side and above 1 in the corners, which the clamp turns fully
            // transparent.
            const float dx = x - 15.5f, dy = y - 15.5f, d = std::sqrt(dx * dx + dy * dy) / 16.0f;
            // Full strength out to d of about 0.55, then fading to nothing at 1.
            const float a = std::clamp((1.0f - d) * 2.2f, 0.0f, 1.0f);
            // Rounds off the fade where it meets the solid middle: 0.5 becomes 0.75, while 0 and 1
            // stay as they are.
            img.setPixel(x, y, packRgba8({0.0f, 0.0f, 0.0f, a * (2.0f - a)}));
        }
    }
    return img;
}

Image makeTargetImage() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float dx = x - 31.5f, dy = y - 31.5f, d = std::sqrt(dx * dx + dy * dy) / 32.0f;
            // Cuts the radius into five rings, 0 to 4. The even ones are red, so both the centre
            // and the outermost ring are.
            const int ring = static_cast<int>(d * 5.0f);
            Color c = ring % 2 == 0 ? rgb(0xd8322a) : rgb(0xf4efe4);
            if (d > 1.0f) c.a = 0.0f;
            img.setPixel(x, y, packRgba8(c));
        }
    }
    return img;
}

// Scales first, then turns about Y, then moves, so neither the scale nor the turn affects the
// position p.
glm::mat4 trs(glm::vec3 p, float yawDegrees = 0.0f, glm::vec3 s = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, s);
}

MeshData flat(MeshData m) {
    m.flatten();
    return m;
}

} // namespace

DemoScene::DemoScene(Renderer& renderer) : renderer_(renderer) {
    Environment& env = scene_.environment();
    env.ambientSky = {0.42f, 0.46f, 0.56f};
    env.ambientGround = {0.30f, 0.26f, 0.21f};
    env.fog = true;
    env.fogColor = rgb(0xdcd2bf);
    env.fogStart = 35.0f;
    env.fogEnd = 140.0f;
    Light sun;
    sun.direction = {-0.55f, -0.75f, -0.4f};
    sun.color = {1.0f, 0.93f, 0.8f};
    sun.intensity = 0.85f;
    scene_.createLight(sun);

    Camera world;
    world.fieldOfView = 62.0f;
    world.farPlane = 300.0f;
    world.sky.top = rgb(0x3f74c4);
    world.sky.horizon = rgb(0xe6dcc8);
    world.sky.bottom = rgb(0x9a917f);
    // The bits of all layers but the weapon's. Without this the rifle would also be drawn as an
    // object in the world, at its true place.
    world.cullingMask = ~(1u << kWeaponLayer);
    worldCamera_ = scene_.createCamera(world);

    Camera weapon;
    weapon.fieldOfView = 50.0f;
    // The weapon hangs about half a metre from the eye, so this camera needs a much closer near
    // plane than the world camera and hardly any range.
    weapon.nearPlane = 0.01f;
    weapon.farPlane = 10.0f;
    // Keeps the world's picture but starts with empty depth, so a wall close to the player cannot
    // cut into the rifle. This works only because its depth of 1 draws it after the world camera
    // at 0; the map follows at 2.
    weapon.clear = ClearMode::DepthOnly;
    weapon.depth = 1.0f;
    weapon.cullingMask = 1u << kWeaponLayer;
    weaponCamera_ = scene_.createCamera(weapon);

    Camera map;
    map.projection = Projection::Orthographic;
    map.orthographicSize = 28.0f;
    map.nearPlane = 1.0f;
    map.farPlane = 200.0f;
    map.clear = ClearMode::SolidColor;
    map.clearColor = rgb(0x20262c);
    map.depth = 2.0f;
    // The 16 / 9 makes the map square on a 16:9 target: at 1280 x 720 both sides come to about 243
    // pixels.
    map.viewport = {0.79f, 0.04f, 0.19f, 0.19f * 16.0f / 9.0f};
    map.cullingMask = ~(1u << kWeaponLayer);
    // lookAt gives a view matrix, while transform is the camera's own matrix, hence the inverse.
    // The camera looks straight down, so +Y cannot serve as up; -Z does, and points to the top of
    // the map.
    map.transform = glm::inverse(glm::lookAt(glm::vec3(0, 80, 0), glm::vec3(0), glm::vec3(0, 0, -1)));
    mapCamera_ = scene_.createCamera(map);

    buildTerrain();
    buildProps();
    buildWeapon();
    buildEffects();
    bold_ = renderer_.fonts().boldFont();
    renderer_.prepare(scene_);
}

void DemoScene::buildTerrain() {
    map_ = makeValley();
    terrain_ = valleyOptions();
    const HeightMap& map = map_;
    const TerrainOptions& o = terrain_;
    Material ground;
    ground.color = glm::vec4(1.0f);
    scene_.createInstance({renderer_.createMesh(makeTerrainMesh(map, o)), renderer_.createMaterial(ground),
                           glm::mat4(1.0f), kWorldLayer, true});

    // Trees and rocks around the field, standing on the ground.
    const MeshHandle trunk = renderer_.createMesh(flat(makeCylinder(0.18f, 1.6f, 6, 0.12f)));
    const MeshHandle crownLow = renderer_.createMesh(flat(makeCylinder(1.3f, 2.2f, 7, 0.0f)));
    const MeshHandle crownHigh = renderer_.createMesh(flat(makeCylinder(0.95f, 1.8f, 7, 0.0f)));
    const MeshHandle rock = renderer_.createMesh(flat(makeSphere(0.5f, 7, 5)));
    const MaterialHandle bark = renderer_.createMaterial({.color = rgb(0x6b4a2f)});
    const MaterialHandle leaves = renderer_.createMaterial({.color = rgb(0x3f7a3a)});
    const MaterialHandle leavesLight = renderer_.createMaterial({.color = rgb(0x5a9442)});
    const MaterialHandle stone = renderer_.createMaterial({.color = rgb(0x9a958c)});
    // A fixed seed gives the same layout on each run. One more or one fewer draw in the loop
    // changes everything placed after it.
    uint32_t seed = 12345;
    for (int i = 0; i < 60; ++i) {
        // Distances from 18 to 58 keep the middle of the field free.
        const float angle = rand01(seed) * 6.2832f, radius = 18.0f + rand01(seed) * 40.0f;
        const float x = std::cos(angle) * radius, z = std::sin(angle) * radius;
        // Uses the same map and options as the ground mesh, so objects meet its surface.
        const float y = terrainHeightAt(map, o, x, z);
        const float s = 0.8f + rand01(seed) * 0.7f, yaw = rand01(seed) * 360.0f;
        if (rand01(seed) < 0.7f) {
            const MaterialHandle crown = rand01(seed) < 0.5f ? leaves : leavesLight;
            // The parts are placed by their centres. At scale 1 the trunk spans heights 0 to 1.6,
            // the lower crown 1.5 to 3.7 and the upper one 2.8 to 4.6, so they overlap without
            // gaps. The offsets are multiplied by s to keep that true for other sizes.
            scene_.createInstance(
                {trunk, bark, trs({x, y + 0.8f * s, z}, yaw, glm::vec3(s)), kWorldLayer, true});
            scene_.createInstance(
                {crownLow, crown, trs({x, y + (1.6f + 1.0f) * s, z}, yaw, glm::vec3(s)), kWorldLayer, true});
            scene_.createInstance({crownHigh, crown,
                                   trs({x, y + (2.9f + 0.8f) * s, z}, yaw + 20, glm::vec3(s)), kWorldLayer,
                                   true});
        } else {
            const glm::vec3 size =
                glm::vec3(1.2f + rand01(seed), 0.7f + rand01(seed) * 0.6f, 1.0f + rand01(seed)) * s;
            // The sphere is 1 across, so size.y is the rock's height. Raising the centre by a
            // quarter of it leaves the lowest quarter in the ground.
            scene_.createInstance(
                {rock, stone, trs({x, y + size.y * 0.25f, z}, yaw, size), kWorldLayer, true});
        }
    }

    // A pond in a dip of the field: transparent water over a darker bed.
    const MeshHandle disc = renderer_.createMesh(makeCylinder(1.0f, 0.02f, 20));
    Material water;
    water.color = {0.25f, 0.55f, 0.75f, 0.6f};
    water.blend = BlendMode::Transparent;
    water.emission = {0.02f, 0.05f, 0.08f};
    scene_.createInstance({disc, renderer_.createMaterial({.color = rgb(0x4d5a3a)}),
                           trs({-8.0f, 0.2f, -1.0f}, 0, {3.4f, 1.0f, 2.4f}), kWorldLayer, true});
    // Lies 0.1 above the bed and reaches further out, so the bed's edge shows through the water.
    scene_.createInstance({disc, renderer_.createMaterial(water),
                           trs({-8.0f, 0.3f, -1.0f}, 0, {4.0f, 1.0f, 3.0f}), kWorldLayer, true});
}

void DemoScene::buildProps() {
    const MeshHandle cube = renderer_.createMesh(makeCube());
    const MeshHandle barrel = renderer_.createMesh(flat(makeCylinder(0.4f, 1.1f, 10)));
    const MeshHandle prism = renderer_.createMesh(flat(makeCylinder(0.5f, 1.0f, 3)));
    const MeshHandle capsule = renderer_.createMesh(makeCapsule(0.35f, 1.7f, 12, 4));
    const MeshHandle head = renderer_.createMesh(makeSphere(0.22f, 12, 8));
    const MeshHandle ball = renderer_.createMesh(makeSphere(0.5f, 16, 12));

    Material crate;
    crate.texture = renderer_.createTexture(makeCrateImage());
    const MaterialHandle crateMat = renderer_.createMaterial(crate);
    const MaterialHandle wall = renderer_.createMaterial({.color = rgb(0xe2d3b0)});
    const MaterialHandle roof = renderer_.createMaterial({.color = rgb(0xa8483a)});
    const MaterialHandle trim = renderer_.createMaterial({.color = rgb(0x5b4636)});
    const MaterialHandle red = renderer_.createMaterial({.color = rgb(0xc23b2e)});
    const MaterialHandle olive = renderer_.createMaterial({.color = rgb(0x6e7a45)});
    const MaterialHandle blueTeam = renderer_.createMaterial({.color = rgb(0x3565b5)});
    const MaterialHandle redTeam = renderer_.createMaterial({.color = rgb(0xb8402f)});
    const MaterialHandle skin = renderer_.createMaterial({.color = rgb(0xe0b08a)});
    const MaterialHandle sandbag = renderer_.createMaterial({.color = rgb(0xb9a57a)});

    // Props are static unless the caller says otherwise; what moves, or stands for something that
    // would, passes false.
    auto add = [&](MeshHandle m, MaterialHandle mat, const glm::mat4& t, bool isStatic = true) {
        return scene_.createInstance({m, mat, t, kWorldLayer, isStatic});
    };
    const TextureHandle shadowTexture = renderer_.createTexture(makeShadowImage());
    // Only x and z of p count: the height comes from the ground, so callers can pass a prop's
    // centre.
    auto shadow = [&](glm::vec3 p, glm::vec2 size) {
        Sprite blob;
        blob.texture = shadowTexture;
        blob.color = {1.0f, 1.0f, 1.0f, 0.6f};
        blob.size = size;
        // The turn of -90 degrees about X lays the sprite down with its +Z side up. The 0.04 lift
        // keeps it from flickering against the ground.
        blob.transform = glm::translate(glm::mat4(1), {p.x, groundAt(p.x, p.z) + 0.04f, p.z}) *
                         glm::rotate(glm::mat4(1), glm::radians(-90.0f), {1, 0, 0});
        scene_.createSprite(blob);
    };

    // A small house.
    const glm::mat4 house = trs({7.0f, 0.0f, -6.0f}, -25.0f);
    // The parts are given in the house's own space and multiplied by its matrix, so they move and
    // turn together. The centre at 1.5 puts a wall 3 high on y = 0.
    add(cube, wall, house * trs({0, 1.5f, 0}, 0, {6.0f, 3.0f, 4.5f}));
    // The blob is placed in world space, so the house matrix is applied to the point by hand. The
    // blob itself does not turn with the house.
    shadow(glm::vec3(house * glm::vec4(0.3f, 0, 0.3f, 1)), {9.0f, 7.5f});
    // A three-sided cylinder lying along the house, apex up, is the roof.
    add(prism, roof,
        house * glm::translate(glm::mat4(1), {0, 3.52f, 0}) *
            glm::rotate(glm::mat4(1), glm::radians(-90.0f), {1, 0, 0}) *
            glm::rotate(glm::mat4(1), glm::radians(90.0f), {0, 0, 1}) *
            glm::scale(glm::mat4(1), {6.0f, 6.6f, 2.1f}));
    // The wall's front is at z = 2.25, half of 4.5. A panel 0.05 thick centred at 2.26 stands out
    // by 0.035, enough to stay clear of the wall's surface.
    add(cube, trim, house * trs({0, 1.0f, 2.26f}, 0, {1.0f, 2.0f, 0.05f}));
    add(cube, trim, house * trs({-1.9f, 1.8f, 2.26f}, 0, {1.0f, 0.8f, 0.05f}));
    add(cube, trim, house * trs({1.9f, 1.8f, 2.26f}, 0, {1.0f, 0.8f, 0.05f}));
    add(cube, wall, house * trs({2.2f, 4.3f, 0.8f}, 0, {0.6f, 1.4f, 0.6f}));

    // Crates, barrels and a sandbag wall on the field.
    const glm::vec3 crates[] = {
        {-2.5f, 0.5f, -1.5f}, {-1.4f, 0.5f, -1.8f}, {-2.0f, 1.5f, -1.6f}, {3.5f, 0.5f, 2.0f}};
    for (const glm::vec3& p : crates) {
        // Takes the turn from the position, so the crates look carelessly placed: x = -2.5 gives
        // -50 degrees.
        add(cube, crateMat, trs(p, p.x * 20.0f));
        // The crate at y = 1.5 stands on others and gets no blob on the ground.
        if (p.y < 1.0f) shadow(p, {2.1f, 2.1f});
    }
    const glm::vec3 barrels[] = {{-0.6f, 0.55f, -2.6f}, {0.3f, 0.55f, -2.9f}, {4.6f, 0.55f, 2.6f}};
    for (int i = 0; i < 3; ++i) {
        add(barrel, i == 1 ? olive : red, trs(barrels[i]));
        shadow(barrels[i], {1.5f, 1.5f});
    }
    // The upper row has one bag fewer and starts half a spacing further along, at x = -3.65
    // instead of -4, so its bags lie over the joints. Each capsule is first laid along x and then
    // scaled, which makes it about 0.68 long at a spacing of 0.7. The turn cycles through -4, 0
    // and 4 degrees.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 7 - row; ++i)
            add(capsule, sandbag,
                trs({-4.0f + (i + 0.5f * row) * 0.7f, 0.13f + row * 0.23f, 4.5f}, (i % 3 - 1) * 4.0f,
                    {0.4f, 0.35f, 0.62f}) *
                    glm::rotate(glm::mat4(1), glm::radians(90.0f), {0, 0, 1}));

    // Two squads of stand-in soldiers (dynamic: they would move).
    for (int i = 0; i < 3; ++i) {
        // These are points on the ground; the bodies and heads are raised from them, and a capsule
        // 1.7 tall with its centre at 0.85 stands on y = 0.
        const glm::vec3 b(-6.0f + i * 1.6f, 0.0f, -10.0f - i * 0.8f),
            r(3.0f + i * 1.7f, 0.0f, -15.0f + i * 0.5f);
        shadow(b, {1.3f, 1.3f});
        shadow(r, {1.3f, 1.3f});
        add(capsule, blueTeam, trs(b + glm::vec3(0, 0.85f, 0)), false);
        add(head, skin, trs(b + glm::vec3(0, 1.85f, 0)), false);
        add(capsule, redTeam, trs(r + glm::vec3(0, 0.85f, 0)), false);
        add(head, skin, trs(r + glm::vec3(0, 1.85f, 0)), false);
    }

    // A lamp that glows and lights its surroundings; a spinning ball to show dynamic instances.
    Material glow;
    glow.color = rgb(0xffd27a);
    glow.lit = false;
    add(cube, trim, trs({1.5f, 1.25f, -4.2f}, 0, {0.12f, 2.5f, 0.12f}));
    // Scaled to a radius of 0.175, the ball reaches down to 2.475 and so touches the post, whose
    // top is at 2.5.
    add(ball, renderer_.createMaterial(glow), trs({1.5f, 2.65f, -4.2f}, 0, glm::vec3(0.35f)));
    // The glowing material only changes how the ball looks; this separate light is what reaches
    // the surroundings.
    Light lamp;
    lamp.type = LightType::Point;
    lamp.position = {1.5f, 2.5f, -4.0f};
    lamp.color = {1.0f, 0.7f, 0.35f};
    lamp.intensity = 1.6f;
    lamp.range = 7.0f;
    scene_.createLight(lamp);
    Material shiny;
    shiny.color = rgb(0x3fb6c9);
    shiny.emission = {0.05f, 0.12f, 0.14f};
    // Not static, and its handle is kept, because update replaces this transform.
    spinner_ = add(cube, renderer_.createMaterial(shiny), trs({0.8f, 1.2f, 1.0f}), false);

    // A shooting-range target on a post, as a world-space sprite.
    add(cube, trim, trs({-6.0f, 0.8f, -4.0f}, 0, {0.1f, 1.6f, 0.1f}));
    Sprite target;
    target.texture = renderer_.createTexture(makeTargetImage());
    target.size = {1.3f, 1.3f};
    // The post's front is at z = -3.95, so the sprite's centre sits just before it. Its lower
    // edge, at 1.45, overlaps the top of the post at 1.6.
    target.transform = trs({-6.0f, 2.1f, -3.94f}, 15.0f);
    scene_.createSprite(target);
}

void DemoScene::buildWeapon() {
    const MeshHandle cube = renderer_.createMesh(makeCube());
    const MeshHandle tube = renderer_.createMesh(flat(makeCylinder(0.5f, 1.0f, 10)));
    const MaterialHandle body = renderer_.createMaterial({.color = rgb(0x565c63)});
    const MaterialHandle dark = renderer_.createMaterial({.color = rgb(0x2e3136)});
    const MaterialHandle wood = renderer_.createMaterial({.color = rgb(0x8a5a32)});
    // The two lists are filled together, so index i means the same part in both; update depends on
    // that. The local matrix places a part relative to the rifle, and only update puts the rifle
    // in the world.
    auto part = [&](MeshHandle m, MaterialHandle mat, const glm::mat4& local) {
        weaponParts_.push_back(scene_.createInstance({m, mat, local, kWeaponLayer, false}));
        weaponLocal_.push_back(local);
    };
    // Sizes the cube, tilts it about its own centre, then moves it. In another order the tilt
    // would skew the box or swing it around the rifle's origin.
    auto box = [](glm::vec3 centre, glm::vec3 size, float pitch = 0.0f) {
        return glm::translate(glm::mat4(1), centre) *
               glm::rotate(glm::mat4(1), glm::radians(pitch), {1, 0, 0}) * glm::scale(glm::mat4(1), size);
    };
    // A rifle along -Z: receiver, barrel, handguard, magazine, grip, stock and sight.
    part(cube, body, box({0, 0, 0}, {0.05f, 0.065f, 0.26f}));
    // The tube's length runs along Y, so it is scaled first and then turned onto Z. That makes
    // 0.34 the length and 0.022 the thickness, and the barrel ends at z = -0.47.
    part(tube, dark,
         glm::translate(glm::mat4(1), {0, 0.008f, -0.3f}) *
             glm::rotate(glm::mat4(1), glm::radians(90.0f), {1, 0, 0}) *
             glm::scale(glm::mat4(1), {0.022f, 0.34f, 0.022f}));
    part(cube, wood, box({0, 0.0f, -0.2f}, {0.046f, 0.05f, 0.15f}));
    part(cube, dark, box({0, -0.075f, -0.05f}, {0.032f, 0.1f, 0.05f}, 12.0f));
    part(cube, dark, box({0, -0.06f, 0.07f}, {0.03f, 0.075f, 0.035f}, -18.0f));
    part(cube, wood, box({0, -0.012f, 0.21f}, {0.042f, 0.07f, 0.17f}, -4.0f));
    part(cube, dark, box({0, 0.045f, 0.02f}, {0.014f, 0.025f, 0.1f}));
}

void DemoScene::buildEffects() {
    smoke_ = scene_.createParticleSystem(particle_presets::smoke(),
                                         glm::translate(glm::mat4(1), {8.9f, 5.2f, -5.9f}), kWorldLayer, 3);
    // A copy of the preset, so the changes below affect this emitter alone.
    ParticleSettings fire = particle_presets::sparks();
    fire.looping = true;
    fire.duration = 0.6f;
    fire.burstCount = 12;
    fire.gravity = {0.0f, -6.0f, 0.0f};
    // Sits over the third barrel of buildProps, 0.05 above its top at 1.1; the two positions have
    // to be changed together.
    sparks_ = scene_.createParticleSystem(fire,
                                          glm::translate(glm::mat4(1), {4.6f, 1.15f, 2.6f}) *
                                              glm::rotate(glm::mat4(1), glm::radians(90.0f), {1, 0, 0}),
                                          kWorldLayer, 5);
    // Seen from half a metre away, the first-person flash is a small version of the world one.
    ParticleSettings flash = particle_presets::muzzleFlash();
    flash.startSize = {0.025f, 0.05f};
    flash.speed = {0.4f, 1.2f};
    // The identity is only a placeholder, as update moves the emitter to the muzzle. On the
    // weapon's layer, the flash is drawn by the weapon camera only.
    muzzle_ = scene_.createParticleSystem(flash, glm::mat4(1), kWeaponLayer, 9);
    Line tracer;
    // Runs from the second soldier of the blue squad to the second of the red one, at chest
    // height. The start colour has alpha 0, so the line fades in towards its far end.
    tracer.points = {{-4.4f, 1.5f, -10.8f}, {4.7f, 1.4f, -14.5f}};
    tracer.startWidth = 0.03f;
    tracer.endWidth = 0.06f;
    tracer.startColor = {1.0f, 0.9f, 0.5f, 0.0f};
    tracer.endColor = {1.0f, 0.8f, 0.3f, 0.9f};
    tracer.blend = BlendMode::Additive;
    tracer_ = scene_.createLine(tracer);
}

void DemoScene::update(float t, float dt) {
    // The player looks slowly around the field.
    const float yaw = 0.35f * std::sin(t * 0.25f) - 0.15f;
    const glm::vec3 eye(1.5f, 1.75f, 11.0f);
    // Yaw 0 looks along -Z and slightly down. The yaw swings between -0.5 and 0.2 radians.
    const glm::vec3 look = eye + glm::vec3(std::sin(yaw), -0.12f, -std::cos(yaw));
    const glm::mat4 view = glm::inverse(glm::lookAt(eye, look, glm::vec3(0, 1, 0)));
    // World and weapon camera share one pose, so that the weapon's place in the view holds for
    // both.
    scene_.camera(worldCamera_)->transform = view;
    scene_.camera(weaponCamera_)->transform = view;

    // The weapon hangs at the lower right of the view and bobs a little.
    const glm::mat4 hold =
        view * glm::translate(glm::mat4(1), {0.17f, -0.16f + 0.004f * std::sin(t * 4.0f), -0.52f}) *
        glm::rotate(glm::mat4(1), glm::radians(3.0f), {0, 1, 0}) * glm::scale(glm::mat4(1), glm::vec3(0.8f));
    // hold starts from the camera's matrix, so the rifle keeps its place in the picture while the
    // player turns. It is then moved to the lower right, turned by 3 degrees and shrunk to 0.8,
    // and each part's own matrix goes on the right to act first.
    for (size_t i = 0; i < weaponParts_.size(); ++i)
        scene_.setTransform(weaponParts_[i], hold * weaponLocal_[i]);
    if (ParticleEmitter* muzzle = scene_.particleSystem(muzzle_)) {
        // At -0.48 the flash starts just past the barrel's end at -0.47. The scale of 1.25 cancels
        // the 0.8 in hold, so the flash keeps the size its settings give.
        muzzle->setTransform(hold * glm::translate(glm::mat4(1), {0, 0.008f, -0.48f}) *
                             glm::scale(glm::mat4(1), glm::vec3(1.25f)));
        // True in the first frame after each half second, so it fires twice a second as long as t
        // advances by dt. With dt = 0.016, t = 1.51 leaves 0.01 and plays; the next frame leaves
        // 0.026 and does not.
        if (std::fmod(t, 0.5f) < dt) muzzle->play();
    }
    // The cube is tilted first and then spun about the vertical at 60 degrees a second, so the
    // tilt goes round with it, once in 6 seconds.
    scene_.setTransform(spinner_,
                        trs({0.8f, 1.2f + 0.15f * std::sin(t * 2.0f), 1.0f}, t * 60.0f, glm::vec3(0.6f)) *
                            glm::rotate(glm::mat4(1), 0.6f, {1, 0, 1}));
    // Comes last, when this frame's transforms are already set.
    scene_.update(dt);
}

void DemoScene::buildUi(UiDrawList& ui, const RenderStats& stats, float fps) {
    // Without this each call would add another interface to the one before.
    ui.clear();
    // The positions below are in a fixed 1280 x 720 canvas with y down, so things at the right or
    // bottom are written as the canvas size minus a margin of 24 and their own size.
    ui.setCanvasSize({1280.0f, 720.0f});
    const Color panel{0.05f, 0.07f, 0.09f, 0.55f};

    // Health.
    ui.rect({24, 24, 260, 44}, panel);
    UiImage bar;
    bar.color = rgb(0x5fcf5a);
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.72f;
    // A dark strip the size of the whole bar, added before it, so the unfilled 28 percent still
    // shows as a track. The bar fills 144 of the 200 units.
    ui.rect({70, 36, 200, 20}, {0.0f, 0.0f, 0.0f, 0.45f});
    ui.image({70, 36, 200, 20}, bar);
    UiTextStyle label;
    label.size = 20;
    label.font = bold_;
    label.valign = TextVAlign::Middle;
    ui.text({34, 24, 40, 44}, "HP", label);
    label.size = 14;
    label.align = TextAlign::Center;
    ui.text({70, 36, 200, 20}, "72 / 100", label);

    // Ammo.
    ui.rect({1280 - 24 - 220, 24, 220, 64}, panel);
    UiTextStyle ammo;
    ammo.font = bold_;
    ammo.size = 40;
    ammo.align = TextAlign::Right;
    ammo.valign = TextVAlign::Middle;
    // Right-aligned in a box that ends at 1186, while the reserve starts at 1192. The two sizes of
    // text thus keep their gap however many digits the count has.
    ui.text({1280 - 24 - 220, 24, 150, 64}, "30", ammo);
    ammo.size = 20;
    ammo.align = TextAlign::Left;
    ammo.color = {0.85f, 0.85f, 0.85f, 1.0f};
    ui.text({1280 - 24 - 64, 24, 60, 64}, "/ 90", ammo);

    // Crosshair.
    const Color cross{1.0f, 1.0f, 1.0f, 0.85f};
    // Four arms 8 long that start 4 from the centre at (640, 360), leaving the aiming point open.
    // The upper one covers y 348 to 356 and the lower one 364 to 372.
    ui.rect({640 - 1, 360 - 12, 2, 8}, cross);
    ui.rect({640 - 1, 360 + 4, 2, 8}, cross);
    ui.rect({640 - 12, 360 - 1, 8, 2}, cross);
    ui.rect({640 + 4, 360 - 1, 8, 2}, cross);

    // Grenade cooldown, radial.
    ui.rect({24, 720 - 24 - 72, 72, 72}, panel);
    UiImage cooldown;
    cooldown.color = {1.0f, 0.75f, 0.25f, 0.85f};
    cooldown.fill = FillMethod::Radial360;
    cooldown.fillAmount = 0.65f;
    // Inset by 6 on each side of the 72 wide panel.
    ui.image({30, 720 - 24 - 66, 60, 60}, cooldown);
    UiTextStyle g;
    g.font = bold_;
    g.size = 22;
    g.align = TextAlign::Center;
    g.valign = TextVAlign::Middle;
    g.color = {0.1f, 0.1f, 0.1f, 1.0f};
    ui.text({24, 720 - 24 - 72, 72, 72}, "G", g);

    // Objective banner and an info panel with wrapped text, faded as a group.
    UiTextStyle title;
    title.font = bold_;
    title.size = 26;
    title.align = TextAlign::Center;
    ui.rect({440, 20, 400, 40}, panel);
    ui.text({440, 20, 400, 40}, "CAPTURE THE FLAG",
            {.font = bold_, .size = 24, .align = TextAlign::Center, .valign = TextVAlign::Middle});
    // Fades the panel and its text together until popAlpha. The two calls must stay paired, or the
    // statistics line below would be faded as well.
    ui.pushAlpha(0.85f);
    ui.rect({24, 120, 300, 124}, panel);
    UiTextStyle body;
    body.size = 15;
    body.color = {0.92f, 0.92f, 0.88f, 1.0f};
    ui.text({36, 130, 276, 110},
            "Render demo: flat-shaded terrain, static batches, instanced props, fog, a point light, "
            "particles, a tracer line, a sprite, a weapon camera and a minimap camera.",
            body);
    ui.popAlpha();

    char line[160];
    // snprintf cuts a longer line to fit the buffer and still ends it with a zero.
    std::snprintf(line, sizeof line, "%.0f fps   %u draws   %u tris   %u batches", fps, stats.drawCalls,
                  stats.triangles, stats.staticBatchesDrawn);
    // Ends at y = 618, which leaves 6 above the cooldown panel at 624.
    ui.text({24, 720 - 24 - 72 - 30, 600, 24}, line, {.size = 14, .color = {1, 1, 1, 0.8f}});
}

} // namespace eng::gfx::demo
