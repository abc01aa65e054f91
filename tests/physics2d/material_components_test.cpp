// Shared 2D materials through components: loading from files, swapping at run time, editing
// a material shared by several colliders.

#include <algorithm>

#include "tests/physics2d/component_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

namespace {

// Drops the ball from 2 m above the ground's top and returns the highest point of its centre
// after the first bounce, over two seconds.
float reboundHeight(World& world, SceneObject& ballObject) {
    // Moves an existing ball back to its start, so the same object can be dropped repeatedly with
    // different materials. It steps frame by frame to sample the peak. If the ball never moves
    // upward, -1 comes back, which is below the 0.25 its centre has when it lies on the ground.
    Rigidbody2D* rb = ballObject.getComponent<Rigidbody2D>();
    // Keeps x, so that each ball lands on the ground made for it.
    rb->setPosition({xy(&ballObject).x, 2.0f});
    // A ball from an earlier drop may still be moving; leftover speed would change the height of
    // the next bounce.
    rb->setVelocity({0.0f, 0.0f});
    bool bounced = false;
    float highest = -1.0f;
    for (int i = 0; i < 100; ++i) {
        frames(world, 1);
        // Heights count only after the first upward velocity. Without this the 2 m start would be
        // the highest point in each run.
        if (rb->velocity().y > 0.0f) bounced = true;
        if (bounced) highest = std::max(highest, xy(&ballObject).y);
    }
    return highest;
}

} // namespace

TEST_F(Components2D, SwappingTheSharedMaterialAtRunTimeChangesTheNextBounce) {
    content.write("physics/rubber.json", R"({"friction": 0.6, "bounciness": 0.8})");
    content.write("physics/clay.json", R"({"friction": 0.9, "bounciness": 0.0})");
    std::string error;
    auto rubber = world.assets().load<PhysicsMaterial2D>("physics/rubber.json", error);
    // A failed load must stop the test, because null is also the table's way of saying "no
    // material".
    ASSERT_TRUE(rubber) << error;
    auto clay = world.assets().load<PhysicsMaterial2D>("physics/clay.json", error);
    ASSERT_TRUE(clay) << error;

    struct Case {
        const char* name;
        std::shared_ptr<PhysicsMaterial2D> from, to; // the ball's; the ground has none (no bounce)
        bool higher;
    };
    // Falling from a centre height of 2 with radius 0.25 is a 1.75 m drop. Keeping 0.8 of the
    // speed keeps 0.64 of the height, about 1.12 m, so on rubber the centre ideally peaks near
    // 1.37.
    const Case cases[] = {
        {"clay to rubber", clay, rubber, true},
        {"none to rubber", nullptr, rubber, true},
        {"rubber to clay", rubber, clay, false},
        {"rubber to none", rubber, nullptr, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 5.0f;
        SceneObject* floor = make("Ground", {x, -0.5f}, [](SceneObject& o) {
            o.addComponent<BoxCollider2D>()->size = {2.0f, 1.0f};
        });
        SceneObject* b = ball("Ball", {x, 2.0f}, 0.25f, [&](SceneObject& o) {
            o.getComponent<Collider2D>()->sharedMaterial = AssetRef<PhysicsMaterial2D>("", c.from);
        });
        // The first drop is the baseline. The same ball is then dropped again on the same ground,
        // so the material is the one thing that differs between the two heights.
        const float before = reboundHeight(world, *b);
        b->getComponent<Collider2D>()->setSharedMaterial(AssetRef<PhysicsMaterial2D>("", c.to));
        const float after = reboundHeight(world, *b);
        if (c.higher)
            EXPECT_GT(after, before + 0.5f) << before << " then " << after;
        else
            EXPECT_LT(after, before - 0.5f) << before << " then " << after;
        world.destroy(floor);
        world.destroy(b);
        frames(1);
    }
}

TEST_F(Components2D, EditingASharedMaterialReachesEveryColliderUsingIt) {
    AssetRef<PhysicsMaterial2D> shared = PhysicsMaterial2D::make(0.4f, 0.0f);
    std::vector<SceneObject*> balls;
    for (float x : {0.0f, 5.0f}) {
        make("Ground", {x, -0.5f}, [](SceneObject& o) {
            o.addComponent<BoxCollider2D>()->size = {2.0f, 1.0f};
        });
        // Both balls take the same reference, not equal copies, so one edit has two users to
        // reach.
        balls.push_back(ball("Ball", {x, 2.0f}, 0.25f,
                             [&](SceneObject& o) { o.getComponent<Collider2D>()->sharedMaterial = shared; }));
    }
    const float dull = reboundHeight(world, *balls[0]);
    // The new value has to be in the field before notifyChanged announces it.
    shared->bounciness = 0.9f;
    shared->notifyChanged();
    for (SceneObject* b : balls) {
        const float lively = reboundHeight(world, *b);
        // At 0.9 the ideal rebound is 0.81 of 1.75 m, about 1.42 m, well clear of the 0.8 m
        // margin.
        EXPECT_GT(lively, dull + 0.8f) << "both users bounce now";
    }
    // Reads the value the backend holds for the second ball, the one not used for the baseline.
    // This shows that the edit went past the component's own asset.
    const Collider2D* second = balls[1]->getComponent<Collider2D>();
    const Material2D inWorld =
        physics().backend().material(physics().backend().colliderMaterial(second->colliderId()));
    EXPECT_FLOAT_EQ(inWorld.bounciness, 0.9f);
}

TEST_F(Components2D, MaterialFilesAreCheckedWhenLoaded) {
    struct Case {
        const char* text;
        const char* complaint; // nullptr: loads
        Material2D expected;
    };
    // A missing key takes its default, friction 0.4 or bounciness 0, and a bounciness of exactly 1
    // is still accepted. A misspelled key is an error, so a typo cannot quietly turn into the
    // default. Broken JSON gives the same complaint as JSON that is not an object.
    const Case cases[] = {
        {R"({"friction": 0.2, "bounciness": 0.5})", nullptr, {0.2f, 0.5f}},
        {R"({"bounciness": 1})", nullptr, {0.4f, 1.0f}},
        {R"({})", nullptr, {0.4f, 0.0f}},
        {R"({"friction": 0.2, "bounciness": 1.5})", "'bounciness' must be between 0 and 1", {}},
        {R"({"friction": -1})", "'friction' must be zero or more", {}},
        {R"({"friction": "high"})", "'friction' must be a number", {}},
        {R"({"frictoin": 0.2})", "unknown key 'frictoin'", {}},
        {R"([0.2, 0.5])", "expected a JSON object", {}},
        {R"({"friction": 0.2,)", "expected a JSON object", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets a path of its own, m0.json, m1.json and so on, so no load repeats an
        // earlier path.
        const std::string file = "physics/m" + std::to_string(n++) + ".json";
        content.write(file, c.text);
        std::string error;
        auto material = world.assets().load<PhysicsMaterial2D>(file, error);
        if (!c.complaint) {
            ASSERT_TRUE(material) << error;
            EXPECT_FLOAT_EQ(material->friction, c.expected.friction);
            EXPECT_FLOAT_EQ(material->bounciness, c.expected.bounciness);
        } else {
            EXPECT_FALSE(material);
            // Searches for a part of the message, so its wording may grow as long as the complaint
            // and the file's path both stay in it.
            EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
            EXPECT_NE(error.find(file), std::string::npos) << "names the file: " << error;
        }
    }
}
