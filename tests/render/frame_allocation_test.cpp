// A running scene allocates nothing per frame: every list the renderer and the UI fill each
// frame keeps its storage. Counted through the global operator new of this test program.

#include "engine/render/mesh_primitives.h"
#include "engine/render/particle_presets.h"
#include "tests/render/render_fixture.h"

#include "engine/testing/allocation_counter.h"

namespace eng::gfx::test {
namespace {

using FrameAllocationTest = RenderTest;

// The scene is built once and kept. The frame lambda then runs 60 times uncounted and 20 times
// inside allocationsDuring, which has to report zero, so anything created per frame would show up
// as a count above zero.
TEST_F(FrameAllocationTest, SteadyFramesAllocateNothing) {
    // Where allocations are not counted, a result of zero would prove nothing, so the test is
    // skipped rather than passed.
    if (!eng::test::kCountsAllocations)
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    RenderScene& s = scene();
    Camera world = lookAt({0, 3, 10}, {0, 0, 0});
    s.createCamera(world);
    Camera overlay = world;
    overlay.clear = ClearMode::DepthOnly;
    overlay.depth = 1;
    // Bit 8 matches the 8 passed when the gun instance is created below, so this second camera
    // picks out the gun. Clearing depth only keeps the colour already drawn.
    overlay.cullingMask = 1u << 8;
    const CameraHandle weapon = s.createCamera(overlay);
    s.createLight({});
    Light lamp;
    lamp.type = LightType::Point;
    lamp.position = {1, 1, 1};
    s.createLight(lamp);
    s.environment().fog = true;

    const MeshHandle cube = renderer().createMesh(makeCube());
    const MeshHandle sphere = renderer().createMesh(makeSphere());
    const MaterialHandle solid = renderer().createMaterial({});
    Material glass;
    glass.blend = BlendMode::Transparent;
    glass.color.a = 0.5f;
    const MaterialHandle clear = renderer().createMaterial(glass);
    // An 8 by 5 grid that is never moved again. The integer division i / 8 gives the row, so i =
    // 39 lands at x = 3, z = 2.
    for (int i = 0; i < 40; ++i)
        s.createInstance(
            {cube, solid, glm::translate(glm::mat4(1), {i % 8 - 4.0f, 0, i / 8 - 2.0f}), 0, true});
    std::vector<InstanceHandle> moving;
    // The two remainders mix the pairs: odd i are cubes, even i spheres, and every third one is
    // glass. Number 0 is a glass sphere and 3 a glass cube, so both meshes occur in both
    // materials.
    for (int i = 0; i < 20; ++i)
        moving.push_back(s.createInstance({i % 2 ? cube : sphere, i % 3 ? solid : clear}));
    const InstanceHandle gun = s.createInstance({cube, solid, glm::mat4(1), 8});
    Sprite sprite;
    s.createSprite(sprite);
    Line line;
    line.points = {{-2, 1, 0}, {0, 2, 0}, {2, 1, 0}};
    s.createLine(line);
    ParticleSettings smoke = particle_presets::smoke();
    s.createParticleSystem(smoke, glm::mat4(1));
    ParticleSettings sparks = particle_presets::sparks();
    // Forced on so that sparks keep being emitted through all 80 frames instead of ending during
    // the warm-up.
    sparks.looping = true;
    s.createParticleSystem(sparks, glm::mat4(1));
    UiDrawList ui;

    auto frame = [&](int n) {
        const float t = n / 60.0f;
        for (size_t i = 0; i < moving.size(); ++i)
            s.setTransform(moving[i],
                           glm::translate(glm::mat4(1), {std::sin(t + i) * 3, 1, std::cos(t + i) * 3}));
        s.setTransform(gun, glm::translate(glm::mat4(1), {0.3f, 2.7f, 9.5f}));
        s.camera(weapon)->transform = world.transform;
        s.update(1.0f / 60.0f);
        // The one list is refilled each frame. Without this it would grow by a frame's worth of
        // commands every time and have to allocate again.
        ui.clear();
        ui.rect({10, 10, 100, 20}, {0, 0, 0, 0.5f});
        ui.pushAlpha(0.8f);
        ui.text({10, 10, 100, 20}, n % 2 ? "Score 120" : "Score 121", {});
        ui.popAlpha();
        UiImage fill;
        fill.fill = FillMethod::Radial360;
        // Runs from 0 to 59/60 and starts over at n = 60, so the counted frames repeat fill
        // amounts already drawn in the warm-up.
        fill.fillAmount = (n % 60) / 60.0f;
        ui.image({120, 10, 30, 30}, fill);
        renderer().beginFrame();
        renderer().render(s);
        renderer().renderUi(ui);
        renderer().endFrame();
    };
    // The first frames build batches, rasterise glyphs and size the buffers; the software driver
    // (which allocates with the same operator new) also compiles a shader variant per new state.
    for (int n = 0; n < 60; ++n)
        frame(n);
    // The frame number carries on from the warm-up, so the motion continues without a jump while
    // it is being counted.
    const size_t made = eng::test::allocationsDuring([&] {
        for (int n = 60; n < 80; ++n)
            frame(n);
    });
    EXPECT_EQ(made, 0u) << "allocations in 20 steady frames";
    // Guards against an empty pass: a renderer that drew nothing would also allocate nothing.
    EXPECT_GT(renderer().stats().drawCalls, 5u);
}

} // namespace
} // namespace eng::gfx::test
