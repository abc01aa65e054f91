// The layer collision matrix and ignore pairs decide what touches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_test_util.h"

namespace eng {
namespace {

// Drops a box from 1 m onto the ground and reports whether it landed (rather than fell through).
bool landed(PhysicsWorld& world, BodyId box) {
    test::run(world, 60);
    return world.getTransform(box).position.y > 0.1f; // a 0.5 m box rests at 0.25
}

TEST(PhysicsFiltering, LayerMatrixTable) {
    struct Case {
        std::string name;
        uint32_t boxLayer;
        uint32_t groundLayer;
        std::vector<std::pair<uint32_t, uint32_t>> disabled;
        bool expectLanded;
    };
    const std::vector<Case> cases = {
        {"default: everything collides", 4, 9, {}, true},
        {"pair disabled", 4, 9, {{4, 9}}, false},
        {"pair disabled the other way round", 4, 9, {{9, 4}}, false},
        {"unrelated pair disabled", 4, 9, {{4, 8}, {3, 9}}, true},
        {"same layer disabled", 6, 6, {{6, 6}}, false},
        {"highest layer", 31, 0, {{31, 0}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        for (auto [a, b] : c.disabled)
            world.setLayerCollision(a, b, false);
        test::addGround(world, c.groundLayer);
        BodyId box =
            test::addDynamic(world, ShapeDesc::box({0.25f, 0.25f, 0.25f}), {0, 1, 0}, 1.0f, c.boxLayer);
        EXPECT_EQ(landed(world, box), c.expectLanded);
        for (auto [a, b] : c.disabled) {
            EXPECT_FALSE(world.layersCollide(a, b));
            EXPECT_FALSE(world.layersCollide(b, a));
        }
    }
}

TEST(PhysicsFiltering, MatrixAndLayerChangesApplyToRestingBodies) {
    PhysicsWorld world;
    test::addGround(world, 2);
    BodyId box = test::addDynamic(world, ShapeDesc::box({0.25f, 0.25f, 0.25f}), {0, 1, 0}, 1.0f, 1);
    ASSERT_TRUE(landed(world, box));

    // Moving the box to a layer that does not touch the ground drops it through.
    world.setLayerCollision(3, 2, false);
    world.setLayer(box, 3);
    world.wake(box);
    test::run(world, 30);
    EXPECT_LT(world.getTransform(box).position.y, 0.0f);

    // Back to a colliding layer from above: it lands again.
    world.setTransform(box, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    world.setLinearVelocity(box, {0, 0, 0});
    world.setLayer(box, 1);
    EXPECT_TRUE(landed(world, box));

    // Switching the matrix off under a resting body takes effect at once.
    world.setLayerCollision(1, 2, false);
    world.wake(box);
    test::run(world, 30);
    EXPECT_LT(world.getTransform(box).position.y, 0.0f);
    EXPECT_EQ(world.layerCollisionMask(1) & (1u << 2), 0u);
    EXPECT_EQ(world.layerCollisionMask(2) & (1u << 1), 0u);
}

TEST(PhysicsFiltering, IgnorePairs) {
    PhysicsWorld world;
    BodyId ground = test::addGround(world);
    BodyId ghost = test::addDynamic(world, ShapeDesc::box({0.25f, 0.25f, 0.25f}), {0, 1, 0});
    BodyId solid = test::addDynamic(world, ShapeDesc::box({0.25f, 0.25f, 0.25f}), {3, 1, 0});
    world.setIgnoreCollision(ghost, ground, true);
    EXPECT_TRUE(world.isIgnoringCollision(ground, ghost));
    test::run(world, 60);
    EXPECT_LT(world.getTransform(ghost).position.y, 0.0f);
    EXPECT_GT(world.getTransform(solid).position.y, 0.2f);

    // Two dynamic bodies that ignore each other pass through each other.
    BodyId upper = test::addDynamic(world, ShapeDesc::box({0.25f, 0.25f, 0.25f}), {3, 2, 0});
    world.setIgnoreCollision(upper, solid, true);
    test::run(world, 60);
    EXPECT_LT(world.getTransform(upper).position.y - world.getTransform(solid).position.y, 0.1f);

    // Un-ignoring while resting on top of the ground restores the contact.
    world.setTransform(ghost, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    world.setLinearVelocity(ghost, {0, 0, 0});
    world.setIgnoreCollision(ghost, ground, false);
    EXPECT_FALSE(world.isIgnoringCollision(ghost, ground));
    EXPECT_TRUE(landed(world, ghost));

    // A destroyed body's ignore pairs go with it: its slot's next owner starts clean.
    world.destroyBody(upper);
    BodyId reused = test::addDynamic(world, ShapeDesc::box({0.25f, 0.25f, 0.25f}), {3, 2, 0});
    EXPECT_EQ(reused.index, upper.index);
    EXPECT_FALSE(world.isIgnoringCollision(reused, solid));
    EXPECT_FALSE(world.isValid(upper));
}

TEST(PhysicsFiltering, IgnoredPairReportsNoContacts) {
    PhysicsWorld world;
    BodyId zone = test::addTrigger(world, {0, 0, 0}, {2, 2, 2}, 10);
    BodyDesc desc;
    desc.type = BodyType::Kinematic;
    desc.userId = 20;
    BodyId mover = world.createBody(desc);
    world.addShape(mover, ShapeDesc::sphere(0.5f));
    world.setIgnoreCollision(zone, mover, true);
    test::run(world, 3);
    EXPECT_TRUE(world.contactEvents().empty());
    world.setIgnoreCollision(zone, mover, false);
    world.step(test::kStep);
    ASSERT_EQ(world.contactEvents().size(), 1u);
    EXPECT_EQ(world.contactEvents()[0].type, ContactEventType::TriggerEnter);
}

} // namespace
} // namespace eng
