// Off-screen renders of small scenes, checked pixel by pixel where the answer is known.

#include <filesystem>
#include <set>

#include "engine/render/mesh_primitives.h"
#include "tests/render/render_fixture.h"

namespace eng::gfx::test {
namespace {

// Tests that fill the fixture's scene with a few objects, render it off screen at 160 x 120 and
// compare chosen pixels with expected colours or limits. Meshes and materials come from the
// renderer, while cameras, lights and instances live in the scene, which is made on first use;
// renderFrame then draws the scene and returns the pixels. screenPoint turns a world position into
// the pixel to sample, so the camera handed to it must have the same view and projection as the
// one in the scene.
class SceneRenderTest : public RenderTest {
protected:
    // The casts drop the fraction, so 80.9 becomes pixel 80, the one that contains the point.
    // Depth is dropped too: a point behind something nearer yields the pixel of whatever covers
    // it, and a point outside the view yields coordinates outside the image, so callers pick
    // points inside the view.
    glm::ivec2 screenPoint(const Camera& camera, glm::vec3 world) {
        const glm::vec3 p = worldToScreenPoint(camera, {kWidth, kHeight}, world);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    Color at(const Image& image, glm::ivec2 p) { return image.pixelColor(p.x, p.y); }
};

TEST_F(SceneRenderTest, SmallSceneShowsSkyGroundAndObjectWhereExpected) {
    // Aiming at the cube's centre puts it in the middle of the frame, with ground below and sky
    // above.
    Camera camera = lookAt({0, 2, 8}, {0, 0.5f, 0});
    camera.sky.top = {0.1f, 0.2f, 0.9f, 1};
    camera.sky.horizon = {0.9f, 0.9f, 0.9f, 1};
    scene().createCamera(camera);
    const Color green{0.2f, 0.7f, 0.2f, 1}, red{0.9f, 0.1f, 0.1f, 1};
    scene().createInstance({renderer().createMesh(makePlane(60, 60)), unlit(green)});
    scene().createInstance(
        {renderer().createMesh(makeCube()), unlit(red), glm::translate(glm::mat4(1), {0, 0.5f, 0})});

    const Image frame = renderFrame();
    // Later samples are placed with kWidth and kHeight, so a frame of another size ends the test
    // before they are read.
    ASSERT_EQ(frame.width(), kWidth);
    ASSERT_EQ(frame.height(), kHeight);
    const std::string path = (std::filesystem::temp_directory_path() / "render_test_scene.png").string();
    // The name is fixed, so each run replaces the picture of the last one; it stays in the
    // temporary directory for looking at by eye.
    EXPECT_TRUE(frame.writePng(path));

    // The line from the eye to the cube's centre meets its surface first, and an unlit material
    // shows its own colour whatever the lighting, so plain red is expected.
    EXPECT_TRUE(near(at(frame, screenPoint(camera, {0, 0.5f, 0})), red))
        << at(frame, screenPoint(camera, {0, 0.5f, 0}));
    EXPECT_TRUE(near(frame.pixelColor(kWidth / 2, kHeight - 3), green))
        << frame.pixelColor(kWidth / 2, kHeight - 3);
    // Looking up is bluer than at the horizon.
    const Color top = frame.pixelColor(5, 1);
    // Blue exceeds red by 0.8 in the top colour and by 0 at the horizon, so a lead of 0.2 shows
    // that the gradient has moved away from the horizon colour.
    EXPECT_GT(top.b, top.r + 0.2f) << top;
    EXPECT_FALSE(near(top, green));

    std::set<uint32_t> colours;
    // Every fourth pixel both ways gives 40 x 30 = 1200 samples. The two materials are flat
    // colours, so most of the variety has to come from the sky's gradient.
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            colours.insert(frame.pixel(x, y));
    EXPECT_GT(colours.size(), 10u) << "the frame is (nearly) blank";
}

TEST_F(SceneRenderTest, SunLightsTheFacesThatFaceIt) {
    Camera camera = lookAt({0, 0, 4}, {0, 0, 0});
    camera.clear = ClearMode::SolidColor;
    scene().createCamera(camera);
    // Equal sky and ground ambient make that term the same for every normal, which leaves the sun
    // as the cause of any difference between the two sides.
    scene().environment().ambientSky = scene().environment().ambientGround = glm::vec3(0.1f);
    Light sun;
    sun.direction = {-1, 0, 0}; // travelling left: the right side is lit
    scene().createLight(sun);
    scene().createInstance({renderer().createMesh(makeSphere(1.0f, 32, 24)), renderer().createMaterial({})});

    const Image frame = renderFrame();
    // The points (0.7, 0, 0.7) and (-0.7, 0, 0.7) lie 0.99 from the centre, practically on the
    // unit sphere, and both face the camera. The cosine between normal and sun is about 0.71 on
    // the right and -0.71 on the left; the negative one has to count as no light, not as
    // darkening.
    const Color right = at(frame, screenPoint(camera, {0.7f, 0, 0.7f}));
    const Color left = at(frame, screenPoint(camera, {-0.7f, 0, 0.7f}));
    EXPECT_GT(right.r, 0.6f) << right;
    EXPECT_NEAR(left.r, 0.1f, 0.05f) << left; // ambient only
}

TEST_F(SceneRenderTest, PointLightReachesOnlyItsRange) {
    // The small z offset keeps the view direction from being parallel to the up vector (0, 1, 0)
    // in lookAt. Looking straight down would make their cross product zero and the matrix
    // unusable.
    Camera camera = lookAt({0, 10, 0.01f}, {0, 0, 0});
    scene().createCamera(camera);
    scene().environment().ambientSky = scene().environment().ambientGround = glm::vec3(0.0f);
    Light lamp;
    lamp.type = LightType::Point;
    lamp.position = {-3, 1, 0};
    // The lamp hangs 1 above the floor point (-3, 0, 0), well within its range, while (3, 0, 0) is
    // sqrt(36 + 1), about 6.1, away and gets nothing.
    lamp.range = 3.0f;
    lamp.intensity = 2.0f;
    lamp.color = {1, 0.5f, 0};
    scene().createLight(lamp);
    scene().createInstance({renderer().createMesh(makePlane(20, 20)), renderer().createMaterial({})});

    const Image frame = renderFrame();
    const Color underLamp = at(frame, screenPoint(camera, {-3, 0, 0}));
    const Color outside = at(frame, screenPoint(camera, {3, 0, 0}));
    EXPECT_GT(underLamp.r, 0.5f) << underLamp;
    EXPECT_GT(underLamp.r, underLamp.g) << "the light's colour shows";
    // With no ambient light the floor out there has to be black. The sum of three channels may
    // reach 0.02, about five steps of 1/255, which allows for rounding and little else.
    EXPECT_LT(outside.r + outside.g + outside.b, 0.02f) << outside;
}

TEST_F(SceneRenderTest, CullingMaskSelectsLayers) {
    const MeshHandle cube = renderer().createMesh(makeCube(glm::vec3(1.5f)));
    // The camera below leaves clearColor unset, so clear has to equal the default clear colour.
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, clear{0, 0, 0, 1};
    // The last value is the layer, a bit number and not a mask: layer 1 is seen by masks that
    // contain 1u << 1, and layer 2 by those with 1u << 2.
    scene().createInstance({cube, unlit(red), glm::translate(glm::mat4(1), {-1.5f, 0, 0}), 1});
    scene().createInstance({cube, unlit(blue), glm::translate(glm::mat4(1), {1.5f, 0, 0}), 2});
    Camera base = lookAt({0, 0, 6}, {0, 0, 0});
    base.clear = ClearMode::SolidColor;
    const CameraHandle camera = scene().createCamera(base);

    struct Case {
        uint32_t mask;
        Color left, right;
    };
    const Case cases[] = {
        {0xffffffffu, red, blue}, {1u << 1, red, clear}, {1u << 2, clear, blue}, {1u << 3, clear, clear}};
    for (const Case& c : cases) {
        // The mask is changed on the stored camera through its handle, so the four cases share one
        // set of instances. Projecting with base stays right because the mask does not affect the
        // view.
        scene().camera(camera)->cullingMask = c.mask;
        const Image frame = renderFrame();
        // A 1.5 cube centred at z = 0 has its front face at z = 0.75, so this samples the middle
        // of that face.
        EXPECT_TRUE(near(at(frame, screenPoint(base, {-1.5f, 0, 0.75f})), c.left)) << "mask " << c.mask;
        EXPECT_TRUE(near(at(frame, screenPoint(base, {1.5f, 0, 0.75f})), c.right)) << "mask " << c.mask;
    }
}

TEST_F(SceneRenderTest, CamerasDrawInDepthOrderAndDepthOnlyDrawsOver) {
    const MeshHandle cube = renderer().createMesh(makeCube());
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // The "weapon" sits behind the world's cube, on its own layer: only a camera that starts with
    // empty depth can show it in front.
    scene().createInstance({cube, unlit(red), glm::mat4(1), 0});
    // The front face of the red cube is 4.5 from the eye and this one's is 7.5, so any depth test
    // between the two favours red.
    scene().createInstance({cube, unlit(green), glm::translate(glm::mat4(1), {0, 0, -3}), 8});
    Camera world = lookAt({0, 0, 5}, {0, 0, 0});
    world.cullingMask = 1u << 0;
    // Copying world gives both cameras the same view, and they differ just in layer, clear mode
    // and depth. World keeps its default depth, which has to lie between -1 and 1 for both orders
    // tested here.
    Camera weapon = world;
    weapon.cullingMask = 1u << 8;
    weapon.clear = ClearMode::DepthOnly;
    weapon.depth = 1;
    scene().createCamera(world);
    const CameraHandle weaponCamera = scene().createCamera(weapon);
    const glm::ivec2 centre(kWidth / 2, kHeight / 2);

    EXPECT_TRUE(near(at(renderFrame(), centre), green)) << "the higher camera draws last, over the world";

    // Without a clear the weapon camera inherits the depth that the world's cube wrote, and the
    // green cube fails against it.
    scene().camera(weaponCamera)->clear = ClearMode::Nothing;
    EXPECT_TRUE(near(at(renderFrame(), centre), red)) << "keeping depth, the world's cube hides it";

    scene().camera(weaponCamera)->clear = ClearMode::DepthOnly;
    // A lower depth value draws earlier. The world camera then clears colour and depth with its
    // own background before drawing, so nothing of the weapon is left at the centre.
    scene().camera(weaponCamera)->depth = -1;
    const Image swapped = renderFrame();
    EXPECT_TRUE(near(at(swapped, centre), red)) << "drawn first, the world camera's sky covers it";
}

TEST_F(SceneRenderTest, ViewportRectLimitsACameraAndDisabledCamerasDrawNothing) {
    Camera world = lookAt({0, 0, 5}, {0, 0, 0});
    world.clear = ClearMode::SolidColor;
    world.clearColor = {1, 1, 0, 1};
    Camera inset = world;
    inset.clearColor = {0, 0, 1, 1};
    // The rect's y counts up from the bottom, whereas image rows count down from the top. It
    // therefore covers columns 80 to 159 and rows 60 to 119.
    inset.viewport = {0.5f, 0.0f, 0.5f, 0.5f}; // bottom-right quarter
    inset.depth = 1;
    Camera disabled = world;
    disabled.clearColor = {1, 0, 0, 1};
    disabled.depth = 2;
    // This camera covers the whole frame and has the highest depth, so if it drew at all, its red
    // would replace every colour checked below.
    disabled.enabled = false;
    scene().createCamera(world);
    scene().createCamera(inset);
    scene().createCamera(disabled);
    const Image frame = renderFrame();
    // There are no objects, so the clears alone paint the frame. (120, 90) lies inside the inset;
    // (40, 90) and (120, 30) lie beside and above it and show that its clear stays within its
    // rect.
    EXPECT_TRUE(near(frame.pixelColor(kWidth * 3 / 4, kHeight * 3 / 4), {0, 0, 1, 1}));
    EXPECT_TRUE(near(frame.pixelColor(kWidth / 4, kHeight * 3 / 4), {1, 1, 0, 1}));
    EXPECT_TRUE(near(frame.pixelColor(kWidth * 3 / 4, kHeight / 4), {1, 1, 0, 1}));
}

TEST_F(SceneRenderTest, OrthographicSpritesSortByOrderAndLandWhereProjected) {
    Camera camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 5; // 60 pixels per 5 units
    camera.clear = ClearMode::SolidColor;
    camera.transform = glm::translate(glm::mat4(1), {0, 0, 10});
    scene().createCamera(camera);
    Sprite back;
    back.color = {1, 0, 0, 1};
    back.size = {2, 2};
    // At 12 pixels per unit the centre lands 30 pixels right of column 80, and the sprite spans
    // columns 98 to 122.
    back.transform = glm::translate(glm::mat4(1), {2.5f, 0, 0});
    back.sortingOrder = 0;
    // The copy has the same place, size and distance from the camera, so depth cannot separate the
    // two and sortingOrder has to.
    Sprite front = back;
    front.color = {0, 1, 0, 1};
    front.sortingOrder = 1;
    // Insert the top one first: the order, not the insertion, decides.
    scene().createSprite(front);
    scene().createSprite(back);
    const Image frame = renderFrame();
    EXPECT_TRUE(near(frame.pixelColor(80 + 30, 60), {0, 1, 0, 1})) << frame.pixelColor(110, 60);
    // Column 126 is 4 pixels past the right edge, and column 80 below is 18 short of the left one,
    // so a wrong scale or offset shows up.
    EXPECT_TRUE(near(frame.pixelColor(80 + 30 + 16, 60), {0, 0, 0, 1})) << "sprite is 2 units = 24 px wide";
    EXPECT_TRUE(near(frame.pixelColor(80, 60), {0, 0, 0, 1}));
}

TEST_F(SceneRenderTest, TransparentSurfacesBlendBackToFrontWhateverTheirOrder) {
    const MeshHandle quad = renderer().createMesh(makeQuad(4, 4));
    auto material = [&](Color c) {
        Material m;
        m.color = c;
        m.lit = false;
        m.blend = BlendMode::Transparent;
        return renderer().createMaterial(m);
    };
    // The names describe the placing below: with the eye at z = 5, red at z = 1 is 4 away and blue
    // at z = 0 is 5 away, so blue has to be blended first.
    const MaterialHandle nearRed = material({1, 0, 0, 0.5f}), farBlue = material({0, 0, 1, 0.5f});
    Camera camera = lookAt({0, 0, 5}, {0, 0, 0});
    camera.clear = ClearMode::SolidColor;
    camera.clearColor = {1, 1, 1, 1};
    scene().createCamera(camera);
    // Red over (blue over white): 0.5 red + 0.25 blue + 0.25 white.
    const Color expected{0.75f, 0.25f, 0.5f, 1};
    for (bool redFirst : {true, false}) {
        // Dropping the scene also drops its camera, which is why one is created again. The mesh
        // and materials belong to the renderer and stay valid.
        scene_.reset();
        scene().createCamera(camera);
        if (redFirst) scene().createInstance({quad, nearRed, glm::translate(glm::mat4(1), {0, 0, 1})});
        scene().createInstance({quad, farBlue, glm::mat4(1)});
        if (!redFirst) scene().createInstance({quad, nearRed, glm::translate(glm::mat4(1), {0, 0, 1})});
        const Color c = renderFrame().pixelColor(kWidth / 2, kHeight / 2);
        // Blending in the wrong order would give (0.5, 0.25, 0.75), which is 0.25 off in red and
        // blue, far beyond this tolerance.
        EXPECT_TRUE(near(c, expected, 0.03f))
            << c << (redFirst ? " red created first" : " blue created first");
    }
}

TEST_F(SceneRenderTest, LinesAndParticlesDrawWhereTheyAre) {
    Camera camera = lookAt({0, 0, 5}, {0, 0, 0});
    camera.clear = ClearMode::SolidColor;
    scene().createCamera(camera);
    Line line;
    line.points = {{-3, 1, 0}, {3, 1, 0}};
    line.startWidth = line.endWidth = 0.3f;
    line.startColor = line.endColor = {0, 1, 0, 1};
    scene().createLine(line);
    ParticleSettings burst;
    burst.maxParticles = 50;
    burst.burstCount = 50;
    // With no speed the particles stay at the emitter and overlap there. Giving both ends of the
    // other ranges the same value leaves no random variation in size or lifetime.
    burst.speed = {0, 0};
    burst.startSize = {1, 1};
    burst.lifetime = {5, 5};
    burst.startColor = burst.startColorAlt = {1, 1, 1, 1};
    burst.blend = BlendMode::Additive;
    scene().createParticleSystem(burst, glm::translate(glm::mat4(1), {0, -1, 0}));
    // The step is tiny next to the lifetime of 5, so none of the fifty has expired when the frame
    // is drawn.
    scene().update(0.01f);

    const Image frame = renderFrame();
    EXPECT_TRUE(near(at(frame, screenPoint(camera, {-2, 1, 0})), {0, 1, 0, 1}));
    // The line reaches from y = 0.85 to 1.15, so y = 1.5 is clear of it.
    EXPECT_TRUE(near(at(frame, screenPoint(camera, {-2, 1.5f, 0})), {0, 0, 0, 1})) << "the line is 0.3 wide";
    const Color particles = at(frame, screenPoint(camera, {0, -1, 0}));
    // With fifty on one spot, each has to add just 0.018 to pass 0.9, so soft or dim dots still
    // pass.
    EXPECT_GT(particles.r, 0.9f) << "fifty additive dots add up to white";
    // A dot of size 1 reaches 0.5 from the emitter, and this point is 1.2 below it.
    EXPECT_TRUE(near(at(frame, screenPoint(camera, {0, -2.2f, 0})), {0, 0, 0, 1}));
    EXPECT_EQ(renderer().stats().particles, 50u);
}

TEST_F(SceneRenderTest, PngTextureAppearsTheRightWayUp) {
    // 2 x 2 texels: red, green on top; blue, white below.
    Image texels(2, 2);
    // Row 0 is the top row of an Image, so a flip in writing, loading or texture coordinates would
    // swap red with blue.
    texels.setPixel(0, 0, packRgba8({1, 0, 0, 1}));
    texels.setPixel(1, 0, packRgba8({0, 1, 0, 1}));
    texels.setPixel(0, 1, packRgba8({0, 0, 1, 1}));
    texels.setPixel(1, 1, packRgba8({1, 1, 1, 1}));
    const std::string path = (std::filesystem::temp_directory_path() / "render_test_texels.png").string();
    ASSERT_TRUE(texels.writePng(path));
    std::string error;
    const TextureHandle texture = renderer().loadTexture(path, {false, false, false}, &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(renderer().textureSize(texture), glm::ivec2(2, 2));

    Material m;
    m.texture = texture;
    m.lit = false;
    Camera camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 1;
    camera.transform = glm::translate(glm::mat4(1), {0, 0, 5});
    scene().createCamera(camera);
    // The view is 2 units high and 2 x 160 / 120, about 2.67, wide. The quad fills it exactly, and
    // each texel covers 80 x 60 pixels.
    scene().createInstance(
        {renderer().createMesh(makeQuad(2.0f * kWidth / kHeight, 2)), renderer().createMaterial(m)});
    const Image frame = renderFrame();
    // The samples lie 20 pixels in from each corner, far from the seams where filtering could mix
    // neighbouring texels.
    EXPECT_TRUE(near(frame.pixelColor(20, 20), {1, 0, 0, 1})) << frame.pixelColor(20, 20);
    EXPECT_TRUE(near(frame.pixelColor(kWidth - 20, 20), {0, 1, 0, 1}));
    EXPECT_TRUE(near(frame.pixelColor(20, kHeight - 20), {0, 0, 1, 1}));
    EXPECT_TRUE(near(frame.pixelColor(kWidth - 20, kHeight - 20), {1, 1, 1, 1}));
}

TEST_F(SceneRenderTest, FogFadesDistantThingsIntoItsColour) {
    Camera camera = lookAt({0, 0, 0}, {0, 0, -1});
    camera.clear = ClearMode::SolidColor;
    scene().createCamera(camera);
    // This refers to the scene's own environment, so the settings below take effect directly and
    // the reference is valid as long as the scene lives.
    Environment& env = scene().environment();
    env.fog = true;
    env.fogColor = {0.5f, 0.6f, 0.7f, 1};
    env.fogStart = 10;
    env.fogEnd = 20;
    const MeshHandle cube = renderer().createMesh(makeCube());
    const MaterialHandle red = unlit({1, 0, 0, 1});
    // One cube well inside the clear range, a big one well beyond the end of the fog.
    scene().createInstance({cube, red, glm::translate(glm::mat4(1), {-1.5f, 0, -5})});
    // The scale is applied before the translation, so the cube grows about its own centre and
    // keeps its place. Its front face is at z = -40 + 4 = -36, well past fogEnd.
    scene().createInstance(
        {cube, red, glm::translate(glm::mat4(1), {12, 0, -40}) * glm::scale(glm::mat4(1), glm::vec3(8))});
    const Image frame = renderFrame();
    // The front face of the near cube is at z = -4.5, short of fogStart at 10, so its red has to
    // be unchanged.
    EXPECT_TRUE(near(at(frame, screenPoint(camera, {-1.5f, 0, -4.5f})), {1, 0, 0, 1}));
    const Color far = at(frame, screenPoint(camera, {12, 0, -36}));
    // Beyond fogEnd nothing of the red may remain. The background is black, so a cube that was not
    // drawn would fail here as well.
    EXPECT_TRUE(near(far, env.fogColor, 0.02f)) << far;
}

TEST_F(SceneRenderTest, DestroyedThingsAndStaleHandlesDrawNothing) {
    Camera camera = lookAt({0, 0, 5}, {0, 0, 0});
    camera.clear = ClearMode::SolidColor;
    scene().createCamera(camera);
    const MeshHandle cube = renderer().createMesh(makeCube(glm::vec3(2)));
    const MaterialHandle red = unlit({1, 0, 0, 1});
    const InstanceHandle a = scene().createInstance({cube, red});
    const glm::ivec2 centre(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(near(at(renderFrame(), centre), {1, 0, 0, 1}));

    scene().destroyInstance(a);
    EXPECT_EQ(scene().instance(a), nullptr);
    EXPECT_TRUE(near(at(renderFrame(), centre), {0, 0, 0, 1}));

    // The slot is reused; the old handle must not reach the new instance.
    const InstanceHandle b = scene().createInstance({cube, red});
    // The check below means something only if both handles share a slot; otherwise the old one
    // would miss the new instance anyway.
    EXPECT_EQ(b.index, a.index);
    // A handle resolved by index alone would hide b here and leave the centre black.
    scene().setVisible(a, false);
    EXPECT_TRUE(near(at(renderFrame(), centre), {1, 0, 0, 1}));

    // The instance still exists and still names this material, so the renderer has to cope with a
    // handle that no longer resolves.
    renderer().destroyMaterial(red);
    EXPECT_TRUE(near(at(renderFrame(), centre), {0, 0, 0, 1})) << "an instance without a material is skipped";
}

} // namespace
} // namespace eng::gfx::test
