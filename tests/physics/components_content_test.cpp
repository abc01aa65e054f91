// Physics content: .obj meshes, height maps, physics.json and scene files naming the physics
// components' fields.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <png.h>
#include <unistd.h>

#include "components_fixture.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/terrain_collider.h"

using namespace eng;
using namespace eng::test;

namespace {

namespace fs = std::filesystem;

// A content folder of its own for each test, removed afterwards.
class PhysicsContentFiles : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the counter does so for
    // the tests within one process.
    PhysicsContentFiles() {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("physics_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(dir);
    }
    // The error code form of remove_all reports a failure instead of throwing, as an exception
    // leaving a destructor would end the program.
    ~PhysicsContentFiles() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Creates the folders on the way. The stream is a temporary, so the file is flushed and closed
    // when the statement ends and can be read at once. Binary mode keeps the bytes of raw samples
    // unchanged.
    void write(const std::string& relative, const std::string& text) {
        const fs::path file = dir / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Writes the low byte first, whatever the machine's own byte order: 32768 (0x8000) becomes 00
    // 80.
    void writeRaw16(const std::string& relative, const std::vector<uint16_t>& samples) {
        std::string bytes;
        for (uint16_t s : samples) {
            bytes.push_back(char(s & 0xFF));
            bytes.push_back(char(s >> 8));
        }
        write(relative, bytes);
    }
    // Expects width x height bytes, one per pixel, row after row without padding; the row stride
    // of 0 tells libpng so.
    void writeGreyPng(const std::string& relative, int width, int height,
                      const std::vector<uint8_t>& pixels) {
        const fs::path file = dir / relative;
        fs::create_directories(file.parent_path());
        png_image image{};
        // libpng checks this field and refuses an image whose version is not set.
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(width);
        image.height = png_uint_32(height);
        image.format = PNG_FORMAT_GRAY;
        // A failed assert leaves only this helper; the test is marked as failed but its body goes
        // on.
        ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr))
            << image.message;
    }

    fs::path dir;
};

// A unit cube: quads, slashed corners and counting back from the end.
const char* kCubeObj = R"(# cube
o Cube
v -0.5 -0.5 -0.5
v 0.5 -0.5 -0.5
v 0.5 0.5 -0.5
v -0.5 0.5 -0.5
v -0.5 -0.5 0.5
v 0.5 -0.5 0.5
v 0.5 0.5 0.5
v -0.5 0.5 0.5
vn 0 0 1
f 1 2 3 4
f 5/1 6/2 7/3 8/4
f 1//1 2//1 6//1 5//1
f -5 -6 -2 -1
f 1/1/1 4/1/1 8/1/1 5/1/1
f 2 3 7 6
)";

// Casts 100 m straight down and gives the point hit. A miss gives -999 on each axis, so a check of
// the height fails clearly instead of reading an unset hit.
glm::vec3 rayDown(glm::vec3 from) {
    RaycastHit hit;
    return Physics::Raycast(from, {0, -1, 0}, hit, 100) ? hit.point : glm::vec3(-999);
}

} // namespace

TEST(PhysicsObjMesh, ParsesPositionsAndFacesAndReportsBadLines) {
    struct Case {
        const char* name;
        const char* text;
        // The counts are compared only for texts that parse.
        size_t vertices;
        size_t triangles;
        const char* error; // part of the message, or null when it parses
    };
    // The cube's six quads split into two triangles each, so 12 triangles and 36 indices. Negative
    // corners count back from the last vertex: with eight read, -5 -6 -2 -1 means 4 3 7 8.
    const Case cases[] = {
        {"cube", kCubeObj, 8, 12, nullptr},
        {"triangle with comments and blank lines", "# hi\n\nv 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n", 3, 1,
         nullptr},
        {"windows line ends", "v 0 0 0\r\nv 1 0 0\r\nv 0 0 1\r\nf 1 2 3\r\n", 3, 1, nullptr},
        {"malformed vertex", "v 0 0\nf 1 2 3\n", 0, 0, "line 1: malformed vertex"},
        {"index past the end", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 4\n", 0, 0, "line 4: bad vertex index '4'"},
        {"index zero", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 0 1 2\n", 0, 0, "bad vertex index"},
        {"face of two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", 0, 0, "at least three corners"},
        {"no faces", "v 0 0 0\n", 0, 0, "no faces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        MeshData mesh;
        std::string error;
        const bool ok = parseObjMesh(in, mesh, error);
        if (c.error) {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // After a failure only the message is checked; what the mesh holds then is left open.
            continue;
        }
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.indices.size(), c.triangles * 3);
    }
}

TEST_F(PhysicsContentFiles, HeightMapsLoadFromRawAndPngAndRefuseBadFiles) {
    // A raw file has no header, so the size must come from the sample count: four samples make a 2
    // x 2 map. The three samples in the next file make no square and are refused.
    writeRaw16("a.raw", {0, 65535, 32768, 0});
    writeRaw16("odd.r16", {1, 2, 3});
    writeGreyPng("b.png", 3, 2, {0, 255, 0, 51, 102, 204});
    write("broken.png", "not a png");
    write("c.bmp", "BM");

    std::string error;
    auto raw = loadHeightMap(dir / "a.raw", error);
    ASSERT_TRUE(raw) << error;
    EXPECT_EQ(raw->columns, 2);
    EXPECT_EQ(raw->rows, 2);
    EXPECT_FLOAT_EQ(raw->heights[1], 1.0f);
    // Samples are scaled by 65535, so 32768 gives 0.500008, hence the tolerance.
    EXPECT_NEAR(raw->heights[2], 0.5f, 1e-4f);

    auto png = loadHeightMap(dir / "b.png", error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->columns, 3);
    EXPECT_EQ(png->rows, 2);
    // Guards the indexing below. Heights keep the order of the pixels: index 3 starts the second
    // row and index 5 ends it.
    ASSERT_EQ(png->heights.size(), 6u);
    EXPECT_FLOAT_EQ(png->heights[1], 1.0f);
    EXPECT_NEAR(png->heights[3], 0.2f, 1e-6f); // grey 51 of 255, with no gamma applied
    EXPECT_NEAR(png->heights[5], 0.8f, 1e-6f);

    // Four ways to fail: a sample count that is no square, a .png that holds something else, a
    // .bmp file, and a file that does not exist.
    for (const char* bad : {"odd.r16", "broken.png", "c.bmp", "missing.raw"}) {
        SCOPED_TRACE(bad);
        // Cleared so that a message left by the file before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(loadHeightMap(dir / bad, error));
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST_F(PhysicsContentFiles, SettingsFileSetsGravityTriggersAndTheLayerMatrix) {
    // Gives names to layers 8 and 9, which the settings then use. Layer 10 has none and is given
    // by number, so one pair mixes both forms.
    write("project/tags_layers.json", R"({"layers": {"8": "Player", "9": "Debris"}})");
    write("project/physics.json", R"({"gravity": [0, -5, 0], "queriesHitTriggers": false,
        "ignoreLayerCollisions": [["Player", "Debris"], ["Debris", 10]]})");
    // The world reads the settings while it is built, so both files must be written before this
    // line.
    World world(WorldConfig{dir});
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -5, 0));
    EXPECT_FALSE(Physics::queriesHitTriggers());
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    // Players and layer 10 are each paired with Debris but not with each other, so this pair must
    // still collide.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 10));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
}

TEST_F(PhysicsContentFiles, BadSettingsAreReportedAndTheRestApplies) {
    struct Case {
        const char* name;
        const char* text;
        // Every text listed must turn up in the one message, so loading may not stop at the first
        // bad entry.
        std::vector<const char*> problems;
        bool appliesPair; // the good [8, 9] entry still takes effect
    };
    const Case cases[] = {
        {"malformed", "{ nope", {"malformed JSON"}, false},
        {"not an object", "[1, 2]", {"malformed JSON"}, false},
        {"bad entries",
         R"({"gravity": "down", "ignoreLayerCollisions": [["Player", "Nobody"], [8, 9], [40, 1]]})",
         {"gravity must be", "[\"Player\",\"Nobody\"]", "[40,1]"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("settings.json", c.text);
        // A new world for each case brings back the defaults. The file lies outside the project
        // folder and is loaded by hand, which gives the test the return value and the message.
        World world(WorldConfig{dir});
        std::string error;
        // Returns false even when part of the file was applied.
        EXPECT_FALSE(PhysicsSystem::of(world).loadSettings(dir / "settings.json", error));
        EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
        for (const char* p : c.problems)
            EXPECT_NE(error.find(p), std::string::npos) << error;
        // In the last case the good pair stands between two bad ones, so it applies only if
        // loading skips the bad entry before it.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(8, 9), c.appliesPair);
        // A gravity that cannot be used leaves the default in place.
        EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
    }
}

TEST_F(PhysicsContentFiles, SceneFilesSetUpMeshTerrainBodiesAndJoints) {
    write("project/tags_layers.json", R"({"layers": {"8": "Player"}})");
    write("meshes/cube.obj", kCubeObj);
    // 3 x 3 samples, the middle one at full height.
    writeRaw16("terrain/peak.raw", {0, 0, 0, 0, 65535, 0, 0, 0, 0});
    // The hinge names its connected body by object. Its anchor, 2 m above the crate's centre at y
    // = 6, falls on the centre of Anchor at y = 8.
    write("scenes/test.json", R"({"objects": [
        {"name": "Terrain", "position": [-5, 0, -5],
         "components": [{"type": "TerrainCollider", "heightMap": "terrain/peak.raw", "size": [10, 4, 10]}]},
        {"name": "Block", "position": [20, 0, 0],
         "components": [{"type": "MeshCollider", "sharedMesh": "meshes/cube.obj"}]},
        {"name": "Anchor", "position": [30, 8, 0],
         "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.25}]},
        {"name": "Crate", "position": [30, 6, 0], "layer": "Player", "components": [
            {"type": "MeshCollider", "sharedMesh": "meshes/cube.obj", "convex": true},
            {"type": "Rigidbody", "mass": 3, "constraints": ["FreezeRotationX", "FreezeRotationZ"],
             "collisionDetectionMode": "Continuous"},
            {"type": "HingeJoint", "connectedBody": "Anchor", "anchor": [0, 2, 0], "axis": [0, 0, 1],
             "useLimits": true, "limits": {"min": -45, "max": 10}}]}
    ]})");
    World world(WorldConfig{dir});
    ASSERT_TRUE(world.scenes().loadSceneNow("test")) << world.scenes().lastErrors().front();

    auto* crate = world.find("Crate")->getComponent<Rigidbody>();
    EXPECT_EQ(crate->mass, 3.0f);
    EXPECT_EQ(crate->constraints,
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(crate->collisionDetectionMode, CollisionDetectionMode::Continuous);
    // "Player" becomes 8 through tags_layers.json.
    EXPECT_EQ(crate->object().layer(), 8);
    auto* hinge = world.find("Crate")->getComponent<HingeJoint>();
    EXPECT_EQ(hinge->connectedBody.get(), world.find("Anchor")->getComponent<Rigidbody>());
    EXPECT_EQ(hinge->limits.min, -45.0f);
    EXPECT_EQ(hinge->limits.max, 10.0f);
    // The joint must exist as soon as the scene is loaded, before a frame has run.
    EXPECT_TRUE(hinge->isMade());

    EXPECT_NEAR(rayDown({0, 10, 0}).y, 4.0f, 1e-3f);        // the peak
    // The point is 0.1 m in from two edges of a 5 m cell that rises 4 m, so its height is at most
    // 0.1 / 5 x 4 = 0.08.
    EXPECT_NEAR(rayDown({-4.9f, 10, 4.9f}).y, 0.0f, 0.1f);  // near a corner
    EXPECT_NEAR(rayDown({20.2f, 10, 0.1f}).y, 0.5f, 1e-3f); // the block's top face
    // One second, in which a crate without a working hinge would fall about 4.9 m.
    for (int i = 0; i < 50; ++i)
        world.runFrame(0.02, 0.02);
    // Hanging from the anchor 2 m above its centre, it stays put.
    EXPECT_NEAR(crate->transform().position().y, 6.0f, 0.05f);
}

TEST_F(PhysicsComponents, MeshAndTerrainCollidersFromCode) {
    // A ramp of two triangles rising 2 m over 4 m along X.
    MeshData ramp;
    ramp.vertices = {{0, 0, -1}, {4, 2, -1}, {4, 2, 1}, {0, 0, 1}};
    // Two triangles sharing the edge from corner 0 to corner 2.
    ramp.indices = {0, 1, 2, 0, 2, 3};
    auto* mesh = object("Ramp", {0, 0, 0})->addComponent<MeshCollider>();
    EXPECT_FALSE(mesh->hasShape()); // nothing to build yet
    ASSERT_TRUE(mesh->setMesh(ramp));
    EXPECT_TRUE(mesh->hasShape());
    // Halfway along the ramp, at x = 2, the height is 1. No step runs in between, so the new shape
    // must be open to queries at once.
    EXPECT_NEAR(rayDown({2, 10, 0}).y, 1.0f, 1e-3f);
    // With a single vertex, index 0 is the only valid one.
    EXPECT_FALSE(mesh->setMesh(MeshData{{{0, 0, 0}}, {0, 0, 1}})); // index past the end

    auto* terrain = object("Terrain", {10, 0, 0})->addComponent<TerrainCollider>();
    terrain->setSize({4, 2, 4});
    ASSERT_TRUE(terrain->setHeights(2, 2, {0.5f, 0.5f, 0.5f, 0.5f}));
    // Heights are fractions of the size's y: 0.5 x 2 = 1. After the resize the same samples give
    // 0.5 x 6 = 3, without being set again.
    EXPECT_NEAR(rayDown({12, 10, 2}).y, 1.0f, 1e-3f);
    terrain->setSize({4, 6, 4});
    EXPECT_NEAR(rayDown({12, 10, 2}).y, 3.0f, 1e-3f);
    EXPECT_FALSE(terrain->setHeights(2, 2, {1, 2, 3})); // too few values
    // Still the old flat terrain, so the refused heights changed nothing. Its bounds have no
    // thickness: y is 3 at both ends, and x runs from 10 to 14 because the object's position is a
    // corner, not the centre.
    const ColliderBounds b = terrain->bounds();
    EXPECT_NEAR(glm::length(b.min() - glm::vec3(10, 3, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(b.max() - glm::vec3(14, 3, 4)), 0.0f, 1e-4f);
}
