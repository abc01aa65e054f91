// Queries through the component layer: which collider a ray, sweep or overlap reports, under
// layer masks and trigger settings.

#include <optional>

#include "components_fixture.h"

using namespace eng;
using namespace eng::test;

namespace {

constexpr int kCrateLayer = 8;
// Every layer but the crate's. It also lets in layer 2, which the default mask leaves out.
constexpr LayerMask kNotCrates = ~(1u << kCrateLayer);

// A fixed scene around kOrigin with known targets in each direction: Zone, Crate and Wall along
// +X, Hidden along -X, Panel along +Z, Big along -Z, the ground below and nothing above. No body
// in it is dynamic, so the distances hold from step to step.
class PhysicsQueries : public PhysicsComponents {
protected:
    PhysicsQueries() {
        ground();
        box("Zone", {3, 0.5f, 0}, glm::vec3(1))->setIsTrigger(true);
        box("Crate", {5, 0.5f, 0}, glm::vec3(1), kCrateLayer);
        wall = box("Wall", {10, 0.5f, 0}, {1, 4, 4});
        box("Hidden", {-5, 0.5f, 0}, glm::vec3(1), 2); // the "Ignore Raycast" layer
        SceneObject* cart = object("Cart", {0, 0.5f, 5});
        // The collider is on the child and the rigid body on the cart. The panel is 0.2 thick
        // around z = 6, so its near face is at 5.9.
        box("Panel", {0, 0.5f, 6}, {2, 1, 0.2f}, 0, cart);
        cartBody = cart->addComponent<Rigidbody>();
        cartBody->setIsKinematic(true);
        // The scale doubles the unit box to span z from -11 to -9, so a ray meets it after 9 m and
        // not 9.5.
        box("Big", {0, 0.5f, -10}, glm::vec3(1))->object().transform().setLocalScale(glm::vec3(2));
        // Brings the new colliders and their placement into the physics scene before the first
        // query.
        step();
    }

    BoxCollider* wall = nullptr;
    Rigidbody* cartBody = nullptr;
};

// Lies outside all the boxes and half a metre above the ground.
const glm::vec3 kOrigin(0, 0.5f, 0);

} // namespace

TEST_F(PhysicsQueries, RaycastReportsTheNearestColliderTheMaskAndTriggerSettingAllow) {
    struct Case {
        const char* name;
        glm::vec3 direction;
        float maxDistance;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expected; // object hit, or null for a miss
        float distance;
    };
    using Q = QueryTriggerInteraction;
    // Distances run to the near face: Zone at 3 - 0.5 = 2.5, Crate at 4.5, Wall at 9.5. The ray to
    // the ground has a direction of length 3 and still expects 0.5, as distances are in metres and
    // not in multiples of the direction.
    const Case cases[] = {
        {"triggers are hit by default", {1, 0, 0}, 100, kDefaultRaycastLayers, Q::UseGlobal, "Zone", 2.5f},
        {"ignoring triggers", {1, 0, 0}, 100, kDefaultRaycastLayers, Q::Ignore, "Crate", 4.5f},
        {"mask without the crate layer", {1, 0, 0}, 100, kNotCrates, Q::Ignore, "Wall", 9.5f},
        {"only the crate layer", {1, 0, 0}, 100, 1u << kCrateLayer, Q::Collide, "Crate", 4.5f},
        {"too short", {1, 0, 0}, 2, kAllLayers, Q::Collide, nullptr, 0},
        {"Ignore Raycast is left out by default",
         {-1, 0, 0},
         100,
         kDefaultRaycastLayers,
         Q::UseGlobal,
         nullptr,
         0},
        {"Ignore Raycast when asked for", {-1, 0, 0}, 100, kAllLayers, Q::UseGlobal, "Hidden", 4.5f},
        {"down to the ground", {0, -3, 0}, 100, kDefaultRaycastLayers, Q::UseGlobal, "Ground", 0.5f},
        {"child collider of a rigid body",
         {0, 0, 1},
         100,
         kDefaultRaycastLayers,
         Q::UseGlobal,
         "Panel",
         5.9f},
        {"scaled box", {0, 0, -1}, 100, kDefaultRaycastLayers, Q::UseGlobal, "Big", 9.0f},
        {"nothing above", {0, 1, 0}, 100, kAllLayers, Q::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(kOrigin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // The form without a hit must agree with the one that fills it.
        EXPECT_EQ(found, Physics::Raycast(kOrigin, c.direction, c.maxDistance, c.mask, c.triggers));
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        ASSERT_NE(hit.collider.get(), nullptr);
        EXPECT_EQ(hit.gameObject()->name(), c.expected);
        // The transform is that of the collider's own object: for the cart this is Panel, not the
        // parent that holds the body.
        EXPECT_EQ(hit.transform(), &hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::length(hit.point - (kOrigin + glm::normalize(c.direction) * c.distance)), 0.0f,
                    1e-3f);
        // The normal must face against the ray.
        EXPECT_LT(glm::dot(hit.normal, c.direction), 0.0f);
    }
}

TEST_F(PhysicsQueries, HitsNameTheRigidBodyOfTheCollider) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, {0, 0, 1}, hit));
    // The body is found on the collider's parent; the ground below has none and gives null.
    EXPECT_EQ(hit.rigidbody.get(), cartBody);
    ASSERT_TRUE(Physics::Raycast(kOrigin, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
}

TEST_F(PhysicsQueries, GlobalTriggerSettingAppliesToQueriesThatUseIt) {
    Physics::setQueriesHitTriggers(false);
    RaycastHit hit;
    // Gives no trigger setting, so the global one applies and the ray passes through Zone. The
    // next call asks for Collide, which overrides the global setting.
    ASSERT_TRUE(Physics::Raycast(kOrigin, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Crate");
    ASSERT_TRUE(Physics::Raycast(kOrigin, {1, 0, 0}, hit, 100, kAllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject()->name(), "Zone");
}

TEST_F(PhysicsQueries, RaycastAllListsEveryColliderNearestFirst) {
    std::vector<RaycastHit> hits;
    // Asserted, as the loop below indexes an array of three names.
    ASSERT_EQ(
        Physics::RaycastAll(kOrigin, {1, 0, 0}, hits, 100, kAllLayers, QueryTriggerInteraction::Collide), 3u);
    const char* expected[] = {"Zone", "Crate", "Wall"};
    for (size_t i = 0; i < hits.size(); ++i)
        EXPECT_EQ(hits[i].gameObject()->name(), expected[i]);
    // Uses the same vector again; Wall at index 0 shows that the earlier hits were replaced, not
    // added to.
    EXPECT_EQ(Physics::RaycastAll(kOrigin, {1, 0, 0}, hits, 100, kNotCrates, QueryTriggerInteraction::Ignore),
              1u);
    EXPECT_EQ(hits[0].gameObject()->name(), "Wall");
}

TEST_F(PhysicsQueries, SphereCastAndOverlapReportColliders) {
    RaycastHit hit;
    // The distance is how far the sphere's centre travels: 4.5 to the crate's face less the radius
    // of 0.4. At a height of 0.5 the sphere clears the ground by 0.1.
    ASSERT_TRUE(
        Physics::SphereCast(kOrigin, 0.4f, {1, 0, 0}, hit, 100, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "Crate");
    EXPECT_NEAR(hit.distance, 4.1f, 1e-2f);

    std::vector<Collider*> found;
    // The sphere reaches from y = -0.5 to 1.5 and so cuts into the ground. It starts at x = 4,
    // past Zone's end at 3.5.
    ASSERT_EQ(Physics::OverlapSphere({5, 0.5f, 0}, 1.0f, found), 2u);
    std::vector<std::string> names;
    for (Collider* c : found)
        names.push_back(c->object().name());
    // Sorted because the test does not rely on the order of an overlap's results.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Ground"}));
    ASSERT_EQ(Physics::OverlapSphere({5, 0.5f, 0}, 1.0f, 1u << kCrateLayer, found), 1u);
    EXPECT_EQ(found[0]->object().name(), "Crate");
}

TEST_F(PhysicsQueries, MovedCollidersAreFoundWhereTheyAreAfterASync) {
    wall->transform().setPosition({20, 0.5f, 0});
    RaycastHit hit;
    // Leaving out crates and triggers makes the wall the first thing along +X.
    ASSERT_TRUE(Physics::Raycast(kOrigin, {1, 0, 0}, hit, 100, kNotCrates, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f); // not pushed yet
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(kOrigin, {1, 0, 0}, hit, 100, kNotCrates, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);

    // Growing the object rebuilds its shape at the next sync.
    wall->transform().setLocalScale({3, 1, 1});
    step();
    ASSERT_TRUE(Physics::Raycast(kOrigin, {1, 0, 0}, hit, 100, kNotCrates, QueryTriggerInteraction::Ignore));
    // Three times as wide around x = 20, the wall's near face is at 20 - 1.5 = 18.5.
    EXPECT_NEAR(hit.distance, 18.5f, 1e-3f);
    wall->setSize({1, 4, 4}); // unchanged size, but the setter rebuilds from the same scale
    ASSERT_TRUE(Physics::Raycast(kOrigin, {1, 0, 0}, hit, 100, kNotCrates, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 18.5f, 1e-3f);
}

TEST_F(PhysicsQueries, DisabledAndDestroyedCollidersAreGone) {
    RaycastHit hit;
    wall->setEnabled(false);
    // No step has run, so switching the collider off must reach queries at once; so must switching
    // it on again.
    EXPECT_FALSE(Physics::Raycast(kOrigin, {1, 0, 0}, hit, 100, kNotCrates, QueryTriggerInteraction::Ignore));
    wall->setEnabled(true);
    ASSERT_TRUE(Physics::Raycast(kOrigin, {1, 0, 0}, hit, 100, kNotCrates, QueryTriggerInteraction::Ignore));
    const Handle<Collider> kept = hit.collider;
    world.destroy(&wall->object());
    step();
    // The handle turns false once its collider is destroyed, so a stored hit can be tested before
    // use.
    EXPECT_FALSE(kept);
    EXPECT_FALSE(Physics::Raycast(kOrigin, {1, 0, 0}, hit, 100, kNotCrates, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsQueries, BoundsFollowShapeAndTransform) {
    const ColliderBounds b = wall->bounds();
    EXPECT_NEAR(glm::length(b.center - glm::vec3(10, 0.5f, 0)), 0.0f, 1e-5f);
    // Extents are half the size on each axis: 1, 4, 4 gives 0.5, 2, 2.
    EXPECT_NEAR(glm::length(b.extents - glm::vec3(0.5f, 2, 2)), 0.0f, 1e-5f);
    wall->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Read without a step, so bounds follow the transform directly. They stay aligned to the
    // world's axes, and a quarter turn about Z swaps the x and y extents.
    const ColliderBounds turned = wall->bounds();
    EXPECT_NEAR(glm::length(turned.extents - glm::vec3(2, 0.5f, 2)), 0.0f, 1e-5f);
}
