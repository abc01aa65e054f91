// Physics2D's static queries answering with components, on the current World.

#include "tests/physics2d/component_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

namespace {

// Three walls in a row along +x on layers 0, 8 and 9, and a trigger in front of them.
class Queries2D : public Components2D {
protected:
    // Each wall is 0.5 wide, so its near face is 0.25 before its centre: 1.75, 3.75 and 5.75. The
    // tests cast from the origin along +x and rely on these positions.
    Queries2D() {
        wall("Wall0", 2.0f, 0);
        wall("Wall8", 4.0f, 8);
        wall("Wall9", 6.0f, 9);
        // Shares layer 9 with Wall9, so a mask that includes 9 meets this trigger first, at x =
        // 0.75.
        make("Zone", {1.0f, 0.0f}, [](SceneObject& o) {
            auto* box = o.addComponent<BoxCollider2D>();
            box->size = {0.5f, 4.0f};
            box->isTrigger = true;
        })->setLayer(9);
        // The closest object to the origin, with its face at 0.4. It hides the others from a ray
        // whose mask includes layer 2, so a default ray shows at once whether it is skipped.
        make("Ignored", {0.5f, 0.0f}, [](SceneObject& o) {
            o.addComponent<BoxCollider2D>()->size = {0.2f, 4.0f};
        })->setLayer(2); // "Ignore Raycast"
        frames(1);
    }
    SceneObject* wall(const char* name, float x, int layer) {
        // The walls get a static rigidbody, while the two objects above are given just a collider;
        // the rigidbody comparison in the raycast test sees both set-ups.
        SceneObject* o = box(name, {x, 0.0f}, {0.5f, 4.0f}, RigidbodyType2D::Static);
        o->setLayer(layer);
        return o;
    }
};

} // namespace

TEST_F(Queries2D, RaycastHitsTheNearestColliderItsMaskLetsThrough) {
    struct Case {
        const char* name;
        LayerMask mask;
        float distance;
        const char* expected; // "" for no hit
        float hitX;
    };
    const Case cases[] = {
        {"default layers: the trigger first", Physics2D::kDefaultRaycastLayers, Physics2D::kInfinity, "Zone",
         0.75f},
        {"everything, Ignore Raycast too", Physics2D::kAllLayers, Physics2D::kInfinity, "Ignored", 0.4f},
        {"layer 0 only", 1u << 0, Physics2D::kInfinity, "Wall0", 1.75f},
        {"layers 8 and 9", (1u << 8) | (1u << 9), Physics2D::kInfinity, "Zone", 0.75f},
        {"layer 8 only", 1u << 8, Physics2D::kInfinity, "Wall8", 3.75f},
        {"layer 8, too short", 1u << 8, 3.0f, "", 0.0f},
        {"no layers", 0u, Physics2D::kInfinity, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, c.distance, c.mask);
        EXPECT_EQ(nameOf(hit), c.expected);
        EXPECT_EQ(static_cast<bool>(hit), *c.expected != '\0');
        // The collider is dereferenced below, so a miss must leave here.
        if (!hit) continue;
        EXPECT_NEAR(hit.point.x, c.hitX, 1e-4f);
        // The ray starts at x = 0, so the distance equals the x of the hit.
        EXPECT_NEAR(hit.distance, c.hitX, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
        EXPECT_EQ(hit.rigidbody.get(), hit.collider->attachedRigidbody());
    }
    const RaycastHit2D limited = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f, 1u << 8);
    // 3.75 / 10 = 0.375. Scaling the length by the direction's 2 would give 0.1875.
    EXPECT_NEAR(limited.fraction, 0.375f, 1e-5f) << "of the 10 m asked for, whatever the direction's length";
}

TEST_F(Queries2D, QueriesCanSkipTriggers) {
    // The switch belongs to the physics system and needs no argument at the calls, so it covers
    // raycasts and overlaps alike. The point (1, 0) lies in the trigger and in nothing else.
    physics().setQueriesHitTriggers(false);
    EXPECT_EQ(nameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f})), "Wall0");
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 0.0f}), nullptr);
}

TEST_F(Queries2D, RaycastAllAndOverlapsListEveryMatch) {
    std::vector<RaycastHit2D> hits;
    // Wall9 begins at 5.75, beyond the 5 m, and the default mask leaves out "Ignored".
    EXPECT_EQ(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, Physics2D::kDefaultRaycastLayers, hits),
              3);
    std::vector<std::string> names;
    for (const auto& h : hits)
        names.push_back(nameOf(h));
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Wall0", "Wall8"})) << "nearest first, within 5 m";

    // Wall8 covers y from -2 to 2, so 1.9 is inside and 2.1 just above it.
    EXPECT_EQ(nameOf(Physics2D::OverlapPoint({4.1f, 1.9f})), "Wall8");
    EXPECT_EQ(Physics2D::OverlapPoint({4.1f, 2.1f}), nullptr);
    // The circle spans x 2.2 to 3.8 and reaches 0.05 into both Wall0 and Wall8; the mask picks one
    // of them.
    EXPECT_EQ(nameOf(Physics2D::OverlapCircle({3.0f, 0.0f}, 0.8f, 1u << 8)), "Wall8");
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapCircleAll({3.0f, 0.0f}, 0.8f, Physics2D::kAllLayers, found), 2);
    EXPECT_EQ(nameOf(found.at(0)), "Wall0") << "in creation order";
    EXPECT_EQ(nameOf(found.at(1)), "Wall8");
    // Covers y from 1.5 to 4.5 and so overlaps the top of Wall9 by half a metre.
    EXPECT_EQ(nameOf(Physics2D::OverlapBox({6.0f, 3.0f}, {1.0f, 3.0f}, 0.0f)), "Wall9");
}

TEST_F(Queries2D, QueriesFollowCollidersComingAndGoing) {
    SceneObject* wall8 = world.find("Wall8");
    // No frame is run between the switch and the query, so the collider must leave at once, and
    // come back at once below. The mask keeps other walls from answering in its place.
    wall8->setActive(false);
    EXPECT_EQ(nameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, Physics2D::kInfinity, 1u << 8)), "");
    wall8->setActive(true);
    EXPECT_EQ(nameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, Physics2D::kInfinity, 1u << 8)), "Wall8");
}

// Uses plain TEST because the fixture would bring the 2D system with it. Here each query has to
// return its empty result without one.
TEST(Queries2DWithoutSystem, AWorldWithout2DPhysicsFindsNothing) {
    ScratchContent content;
    World world(WorldConfig{content.dir(), 1});
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_TRUE(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}).empty());
    EXPECT_EQ(world.system<Physics2DSystem>(), nullptr) << "queries alone do not start the system";
}
