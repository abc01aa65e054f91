#include <gtest/gtest.h>

#include "engine/physics2d/physics_world_2d.h"

TEST(Bodies, Smoke) {
    eng::PhysicsWorld2D world;
    auto b = world.createBody();
    EXPECT_TRUE(world.isValid(b));
}
