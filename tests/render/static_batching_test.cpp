// Static batching and culling: fewer draw calls for the same picture, rebuilt when it must be.

#include "engine/render/mesh_primitives.h"
#include "tests/render/render_fixture.h"

namespace eng::gfx::test {
namespace {

// Tests that draw one field of 100 boxes as dynamic or static instances and compare the picture
// and the renderer's statistics. buildField replaces the scene and records the new handles; a test
// then renders once so that batches exist, changes something through a handle and renders again.
// Statistics describe the last rendered frame, so they have to be read after the renderFrame they
// belong to.
class StaticBatchingTest : public RenderTest {
protected:
    // A 10 x 10 field of boxes, each its own mesh (as imported props are), in two materials.
    void buildField(bool isStatic) {
        // The old scene's handles mean nothing in the new one. field_ is only appended to here, so
        // a test that builds a second field clears it first.
        scene_.reset();
        Camera camera = lookAt({0, 12, 14}, {0, 0, 0});
        camera.clear = ClearMode::SolidColor;
        camera_ = scene().createCamera(camera);
        scene().createLight({});
        Material a, b;
        a.color = {0.8f, 0.3f, 0.2f, 1};
        b.color = {0.2f, 0.5f, 0.8f, 1};
        const MaterialHandle materials[2] = {renderer().createMaterial(a), renderer().createMaterial(b)};
        for (int z = 0; z < 10; ++z) {
            for (int x = 0; x < 10; ++x) {
                // A separate mesh per box, even where rows repeat a width, keeps instancing from
                // merging the boxes and makes the unbatched count 100.
                const MeshHandle mesh =
                    renderer().createMesh(makeCube(glm::vec3(0.6f + 0.02f * x, 0.8f, 0.7f)));
                // Centres run from 0 x 1.5 - 6.75 = -6.75 to 9 x 1.5 - 6.75 = 6.75, so the field
                // is centred on the origin. The varied rotation gives the normals something to get
                // wrong when they are baked.
                const glm::mat4 t = glm::translate(glm::mat4(1), {x * 1.5f - 6.75f, 0.4f, z * 1.5f - 6.75f}) *
                                    glm::rotate(glm::mat4(1), 0.1f * (x + z), {0, 1, 0});
                // The box at (x, z) ends up at index z x 10 + x. The materials alternate like a
                // chessboard, 50 boxes each.
                field_.push_back(scene().createInstance({mesh, materials[(x + z) % 2], t, 0, isStatic}));
            }
        }
    }
    std::vector<InstanceHandle> field_;
    CameraHandle camera_;
};

TEST_F(StaticBatchingTest, BatchingCutsDrawCallsAndDrawsTheSamePicture) {
    buildField(false);
    const Image dynamicFrame = renderFrame();
    const RenderStats dynamicStats = renderer().stats();
    field_.clear();
    buildField(true);
    const Image staticFrame = renderFrame();
    const RenderStats staticStats = renderer().stats();

    EXPECT_EQ(dynamicStats.drawCalls, 100u) << "one instanced draw per distinct mesh";
    EXPECT_EQ(staticStats.drawCalls, 2u) << "one batch per material";
    EXPECT_EQ(staticStats.staticBatchesDrawn, 2u);
    EXPECT_EQ(staticStats.triangles, dynamicStats.triangles);

    // Same picture: baking into world space moved nothing and kept the normals right.
    int different = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!near(dynamicFrame.pixelColor(x, y), staticFrame.pixelColor(x, y), 0.02f)) ++different;
    // The limit is 19200 / 500, cut to 38 pixels, which leaves room for small rounding differences
    // along edges.
    EXPECT_LT(different, kWidth * kHeight / 500) << "pixels differ between batched and unbatched";
}

TEST_F(StaticBatchingTest, ChangingAStaticInstanceRebuildsTheBatches) {
    buildField(true);
    const Camera& camera = *scene().camera(camera_);
    // This is the middle of the top face of the front-left box: its centre is at y = 0.4 and half
    // its height is 0.4.
    const glm::vec3 p = worldToScreenPoint(camera, {kWidth, kHeight}, {-6.75f, 0.8f, 6.75f});
    // This first frame also builds the batches, so the changes below meet batches that already
    // hold the box.
    const Color before = renderFrame().pixelColor(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_FALSE(near(before, {0, 0, 0, 1})) << "a box is there";

    const InstanceHandle corner = field_[90]; // x = 0, z = 9: the front-left box
    scene().setTransform(corner, glm::translate(glm::mat4(1), {0, -50, 0}));
    EXPECT_TRUE(near(renderFrame().pixelColor(static_cast<int>(p.x), static_cast<int>(p.y)), {0, 0, 0, 1}))
        << "moved away";
    // Put back with no render in between, the box would show again if destroying it had no effect.
    scene().setTransform(corner, glm::translate(glm::mat4(1), {-6.75f, 0.4f, 6.75f}));
    scene().destroyInstance(corner);
    EXPECT_TRUE(near(renderFrame().pixelColor(static_cast<int>(p.x), static_cast<int>(p.y)), {0, 0, 0, 1}))
        << "destroyed";
    EXPECT_EQ(renderer().stats().triangles, 99u * 12u);
}

TEST_F(StaticBatchingTest, UpdatingABatchedMeshRebuildsTheBatches) {
    buildField(true);
    // Batches must exist before the mesh changes, or the test would show a first build and not a
    // rebuild.
    renderFrame();
    const uint32_t before = renderer().stats().triangles;
    const MeshHandle first = scene().instance(field_[0])->mesh;
    const MeshData sphere = makeSphere(0.4f, 8, 6);
    renderer().updateMesh(first, sphere);
    ASSERT_NE(renderer().meshData(first), nullptr);
    EXPECT_EQ(renderer().meshData(first)->triangleCount(), sphere.triangleCount());
    renderFrame();
    // One box of 12 triangles gives way to the sphere, and the other 99 are unchanged.
    EXPECT_EQ(renderer().stats().triangles, before - 12 + sphere.triangleCount());
    renderer().destroyMesh(first);
    EXPECT_EQ(renderer().meshData(first), nullptr);
    renderFrame();
    // The instance still names the destroyed mesh, so it has to add nothing while the rest of its
    // batch is still drawn.
    EXPECT_EQ(renderer().stats().triangles, before - 12);
}

TEST_F(StaticBatchingTest, BatchesKeepLayersApartForCullingMasks) {
    buildField(true);
    for (int i = 0; i < 50; ++i)
        scene().setLayer(field_[i], 5);
    // Indices 0 to 49 are the rows z = 0 to 4, with 25 boxes of each material. Clearing bit 5
    // hides them, which works only if no batch mixes them with the layer 0 boxes; those form the
    // two batches left.
    scene().camera(camera_)->cullingMask = ~(1u << 5);
    renderFrame();
    EXPECT_EQ(renderer().stats().triangles, 50u * 12u);
    EXPECT_EQ(renderer().stats().drawCalls, 2u);
}

TEST_F(StaticBatchingTest, GridCellsLetTheCameraSkipFarBatches) {
    // The size is set before the first render so that the batches are built with it. Two materials
    // alone would give two batches, so more than two shows the split.
    renderer().setStaticBatchCellSize(5.0f);
    buildField(true);
    renderFrame();
    const uint32_t allCells = renderer().stats().staticBatchesDrawn;
    EXPECT_GT(allCells, 2u);
    // Look at one corner through a narrow lens: most cells are out of view.
    Camera corner;
    corner.fieldOfView = 15;
    corner.clear = ClearMode::SolidColor;
    *scene().camera(camera_) = lookAt({-14, 4, -14}, {-6.75f, 0, -6.75f}, corner);
    renderFrame();
    EXPECT_LT(renderer().stats().staticBatchesDrawn, allCells);
    // Without this, a camera that culled everything would pass too.
    EXPECT_GT(renderer().stats().staticBatchesDrawn, 0u);
}

TEST_F(StaticBatchingTest, DynamicInstancesOutsideTheViewAreCulled) {
    buildField(false);
    *scene().camera(camera_) = lookAt({0, 1, 0}, {0, 1, 10}); // facing away from half the field
    // The eye is at z = 0, so the rows z = 0 to 4, centred from -6.75 to -0.75, are behind it:
    // about 50 boxes, with some margin in the limit of 40.
    renderFrame();
    const RenderStats& s = renderer().stats();
    EXPECT_EQ(s.instancesDrawn + s.instancesCulled, 100u);
    EXPECT_GT(s.instancesCulled, 40u);
    // The new camera keeps its default clear mode, so the sky adds a draw that the solid clear in
    // buildField does not.
    EXPECT_EQ(s.drawCalls, s.instancesDrawn + 1) << "one per mesh, and the sky";
}

} // namespace
} // namespace eng::gfx::test
