// The character capsule: ground, slopes, steps, walls, ceilings and crouching.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics_test_util.h"

namespace eng {
namespace {

using test::kStep;
using test::radians;

// Drives a capsule character through small static scenes and checks where it ends up and what its
// last move reported. Most tests build a world, add geometry and a character, then let Walker
// alternate moveCharacter with a world step. The grounded result of one move picks the vertical
// speed of the next, so a Walker has to live across the frames of its test. Tests that need an
// exact displacement or the hit list call moveCharacter directly. Positions are the capsule's
// feet: standing on the ground reads y near 0, and the 0.5 m radius stops x half a metre short of
// a wall.
constexpr float kGravity = 9.81f;

// Walks like game code does: a horizontal velocity, gravity accumulating in the air and a
// small downward push while grounded.
struct Walker {
    Walker(PhysicsWorld& world, BodyId character) : world(world), character(character) {}

    // Held by reference, so the world must outlive the walker.
    PhysicsWorld& world;
    BodyId character;
    // Only y carries over between calls of walk, which overwrites x and z each frame.
    glm::vec3 velocity{0.0f};
    // Read before the first move has filled it, so its default grounded value decides the first
    // frame's vertical speed.
    CharacterMoveResult last;

    // The y of horizontal is ignored; height comes from gravity and the ground push alone.
    void walk(glm::vec3 horizontal, float seconds) {
        // Rounded because a float quotient such as 59.9999 would be cut to 59 frames instead of
        // 60.
        const int frames = int(std::round(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            velocity.x = horizontal.x;
            velocity.z = horizontal.z;
            // Landing replaces the gathered fall speed with the 1 m/s push, so the character does
            // not step off a ledge with the speed of an earlier fall.
            velocity.y = last.grounded ? -1.0f : velocity.y - kGravity * kStep;
            // moveCharacter takes a displacement, not a velocity, hence the factor kStep.
            last = world.moveCharacter(character, velocity * kStep, kStep);
            world.step(kStep);
        }
    }
    glm::vec3 position() const { return world.getTransform(character).position; }
};

// Size, step offset and slope limit stay at the CharacterDesc defaults, and the numbers expected
// below depend on them.
BodyId addCharacter(PhysicsWorld& world, glm::vec3 position, uint64_t userId = 99) {
    CharacterDesc desc;
    desc.position = position;
    desc.userId = userId;
    return world.createCharacter(desc);
}

// A ramp rising along +X from the ground at x = start with the given angle.
void addRamp(PhysicsWorld& world, float start, float angleRadians, float run) {
    auto mesh = std::make_shared<MeshData>();
    // A run of 8 m at 30 degrees rises 8 * 0.577 = 4.6 m.
    const float rise = run * std::tan(angleRadians);
    mesh->vertices = {{start, 0, -5}, {start, 0, 5}, {start + run, rise, 5}, {start + run, rise, -5}};
    // Both triangles are wound so that their counter-clockwise normal is along (-rise, run, 0), up
    // and back towards the walker.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    BodyId ramp = world.createBody(BodyDesc{});
    world.addShape(ramp, ShapeDesc::triangleMesh(mesh));
}

// One row of the walking table: build runs before the character exists, check after the walk has
// ended.
struct Scene {
    std::string name;
    std::function<void(PhysicsWorld&)> build;
    glm::vec3 walkVelocity;
    float seconds;
    std::function<void(const Walker&)> check;
};

TEST(PhysicsCharacter, WalkingTable) {
    const std::vector<Scene> scenes = {
        {"falls and stands on flat ground",
         [](PhysicsWorld&) {},
         {0, 0, 0},
         1.0f,
         [](const Walker& w) {
             EXPECT_TRUE(w.last.grounded);
             EXPECT_TRUE(w.last.flags & kCollidedBelow);
             EXPECT_NEAR(w.position().y, 0.0f, 0.03f);
             EXPECT_NEAR(w.last.groundNormal.y, 1.0f, 1e-3f);
         }},
        {"walks on flat ground at its speed",
         [](PhysicsWorld&) {},
         {3, 0, 0},
         1.0f,
         [](const Walker& w) {
             EXPECT_TRUE(w.last.grounded);
             EXPECT_NEAR(w.position().x, 3.0f, 0.1f);
             EXPECT_NEAR(w.position().y, 0.0f, 0.03f);
             EXPECT_NEAR(w.last.velocity.x, 3.0f, 0.01f);
         }},
        {"climbs a 30 degree slope",
         [](PhysicsWorld& world) { addRamp(world, 1.0f, radians(30), 8.0f); },
         {3, 0, 0},
         2.0f,
         [](const Walker& w) {
             EXPECT_TRUE(w.last.grounded);
             // Of the 6 m walked about 5 lie on the ramp, which gives 2.5 m of height even if the
             // speed is measured along the slope.
             EXPECT_GT(w.position().y, 1.5f);
             // The normal of a plane tilted by an angle has that angle's cosine as its y, here
             // 0.866.
             EXPECT_NEAR(w.last.groundNormal.y, std::cos(radians(30)), 0.01f);
         }},
        {"does not climb a 60 degree slope",
         [](PhysicsWorld& world) { addRamp(world, 1.0f, radians(60), 4.0f); },
         {3, 0, 0},
         2.0f,
         [](const Walker& w) {
             // Leaves room for the capsule to ride up a little at the foot of the ramp; unhindered
             // it would walk to x = 6.
             EXPECT_LT(w.position().y, 0.35f);
             EXPECT_LT(w.position().x, 1.5f);
         }},
        {"climbs a step lower than the step offset",
         [](PhysicsWorld& world) {
             // Centre and half extents: the top is at 0.125 + 0.125 = 0.25 m and the front face at
             // x = 2.
             test::addStaticBox(world, {4, 0.125f, 0}, {2, 0.125f, 5});
         },
         {3, 0, 0},
         1.5f,
         [](const Walker& w) {
             EXPECT_TRUE(w.last.grounded);
             EXPECT_NEAR(w.position().y, 0.25f, 0.03f);
             EXPECT_GT(w.position().x, 3.0f);
         }},
        {"is stopped by a step higher than the step offset",
         [](PhysicsWorld& world) {
             // Twice as high as the step before, with its top at 0.5 m and the same front face at
             // x = 2.
             test::addStaticBox(world, {4, 0.25f, 0}, {2, 0.25f, 5});
         },
         {3, 0, 0},
         1.5f,
         [](const Walker& w) {
             EXPECT_TRUE(w.last.grounded);
             EXPECT_TRUE(w.last.flags & kCollidedSides);
             EXPECT_NEAR(w.position().y, 0.0f, 0.03f);
             // The face at x = 2 less the 0.5 m radius.
             EXPECT_NEAR(w.position().x, 1.5f, 0.03f);
         }},
        {"slides along a wall",
         [](PhysicsWorld& world) {
             test::addStaticBox(world, {2.5f, 2, 0}, {0.5f, 2, 20});
         },
         {3, 0, 3},
         1.5f,
         [](const Walker& w) {
             EXPECT_NEAR(w.position().x, 1.5f, 0.03f);
             // Unhindered, z would reach 3 * 1.5 = 4.5.
             EXPECT_GT(w.position().z, 4.0f); // the along-wall part is kept
             EXPECT_TRUE(w.last.flags & kCollidedSides);
         }},
        {"stops in a corner",
         [](PhysicsWorld& world) {
             test::addStaticBox(world, {2.5f, 2, 0}, {0.5f, 2, 5});
             test::addStaticBox(world, {0, 2, 2.5f}, {5, 2, 0.5f});
         },
         {3, 0, 3},
         1.0f,
         [](const Walker& w) {
             EXPECT_NEAR(w.position().x, 1.5f, 0.03f);
             EXPECT_NEAR(w.position().z, 1.5f, 0.03f);
         }},
        {"walks off a ledge and falls",
         [](PhysicsWorld& world) {
             // The top is at height 0 and ends at x = 1, which the walker passes after about a
             // third of a second.
             test::addStaticBox(world, {0, -0.5f, 0}, {1, 0.5f, 1});
         },
         {3, 0, 0},
         1.0f,
         [](const Walker& w) {
             EXPECT_FALSE(w.last.grounded);
             EXPECT_LT(w.position().y, -0.5f);
         }},
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.name);
        PhysicsWorld world;
        // The ledge scene is recognised by its name, so the text here and in the table must change
        // together. With a ground at height 0 there would be nothing to fall from.
        if (scene.name != "walks off a ledge and falls") test::addGround(world);
        scene.build(world);
        Walker walker{world, addCharacter(world, {0, 0.5f, 0})};
        // Falling the 0.5 m from the start height takes about 0.32 s, so half a second is enough
        // to land.
        walker.walk({0, 0, 0}, 0.5f); // settle first
        walker.walk(scene.walkVelocity, scene.seconds);
        scene.check(walker);
    }
}

TEST(PhysicsCharacter, CrouchingFitsUnderALowCeiling) {
    PhysicsWorld world;
    test::addGround(world);
    // A slab whose underside is 1.5 m up, from x = 2 to x = 8.
    test::addStaticBox(world, {5, 2.0f, 0}, {3, 0.5f, 5});
    BodyId character = addCharacter(world, {0, 0.05f, 0});
    Walker walker{world, character};
    walker.walk({0, 0, 0}, 0.2f);

    walker.walk({3, 0, 0}, 1.0f);
    EXPECT_NEAR(walker.position().x, 1.5f, 0.03f) << "a standing capsule (2 m) is stopped";
    EXPECT_TRUE(walker.last.flags & kCollidedSides);

    // Crouch: a 1 m capsule centred 0.5 m up.
    world.setCharacterShape(character, 1.0f, 0.5f, {0, 0.5f, 0});
    // From x = 1.5 the crouched walk covers 3 m and ends near 4.5, still under the slab.
    walker.walk({3, 0, 0}, 1.0f);
    EXPECT_GT(walker.position().x, 4.0f);
    EXPECT_NEAR(walker.position().y, 0.0f, 0.03f);
    // Asks about a shape without taking it on: the ray at 1.2 m below still passes over the
    // crouched capsule.
    EXPECT_FALSE(world.characterFits(character, 2.0f, 0.5f, {0, 1, 0})) << "no headroom to stand";
    EXPECT_TRUE(world.characterFits(character, 1.0f, 0.5f, {0, 0.5f, 0}));
    ShapeHit hit;
    // The ray crosses the walker's path between the 1 m crouched top and the slab's underside at
    // 1.5 m, so only a standing capsule could be hit.
    EXPECT_FALSE(world.raycast({walker.position().x, 1.2f, -3}, {0, 0, 1}, 6, hit))
        << "the crouched capsule is low";
    EXPECT_TRUE(world.raycast({walker.position().x, 0.8f, -3}, {0, 0, 1}, 6, hit));
    EXPECT_EQ(hit.body, character);

    walker.walk({3, 0, 0}, 1.5f);
    // The slab ends at x = 8, so the capsule is clear of it from 8.5 on. The checks for standing
    // up mean nothing before that.
    ASSERT_GT(walker.position().x, 8.6f);
    EXPECT_TRUE(world.characterFits(character, 2.0f, 0.5f, {0, 1, 0}));
    world.setCharacterShape(character, 2.0f, 0.5f, {0, 1, 0});
    EXPECT_TRUE(world.raycast({walker.position().x, 1.8f, -3}, {0, 0, 1}, 6, hit));
}

TEST(PhysicsCharacter, JumpsAreNotEatenByTheStepOffsetAndCeilingsStopThem) {
    PhysicsWorld world;
    test::addGround(world);
    test::addStaticBox(world, {0, 3.5f, 0}, {5, 0.5f, 5}); // ceiling at 3 m
    BodyId character = addCharacter(world, {0, 0.02f, 0});
    Walker walker{world, character};
    walker.walk({0, 0, 0}, 0.2f);
    ASSERT_TRUE(walker.last.grounded);

    // The 0.1 m rise is smaller than the 0.25 m step the character can climb, so pulling it back
    // to the ground within step height would swallow the jump.
    CharacterMoveResult jump = world.moveCharacter(character, {0.1f, 0.1f, 0}, kStep);
    EXPECT_FALSE(jump.grounded);
    EXPECT_NEAR(walker.position().y, 0.1f, 0.02f);

    CharacterMoveResult bump = world.moveCharacter(character, {0, 2.0f, 0}, kStep);
    EXPECT_TRUE(bump.flags & kCollidedAbove);
    EXPECT_NEAR(walker.position().y, 1.0f, 0.03f); // head at 3 m
    // The reported velocity follows the 0.9 m really travelled, not the 2 m asked for.
    EXPECT_NEAR(bump.velocity.y, (1.0f - 0.1f) / kStep, 2.0f);
}

TEST(PhysicsCharacter, ReportsHitsAndTriggersButPassesThroughTriggers) {
    PhysicsWorld world;
    test::addGround(world);
    test::addTrigger(world, {2, 1, 0}, {0.5f, 1, 2}, 77);
    test::addStaticBox(world, {5, 1, 0}, {0.5f, 1, 2}, 0, 78);
    BodyId character = addCharacter(world, {0, 0.02f, 0}, 99);
    Walker walker{world, character};
    walker.walk({0, 0, 0}, 0.2f);

    int enters = 0;
    std::vector<CharacterHit> hits;
    // 60 moves of 0.1 m would cover 6 m, but the wall's face at x = 4.5 stops the capsule at 4
    // after about 40. The remaining moves keep pressing against it.
    for (int i = 0; i < 60; ++i) {
        // Cleared each frame, so after the loop the list holds the hits of the last move only.
        hits.clear();
        walker.last = world.moveCharacter(character, {0.1f, -0.02f, 0}, kStep, &hits);
        world.step(kStep);
        for (const auto& e : world.contactEvents())
            if (e.type == ContactEventType::TriggerEnter && (e.bodyUserA == 77 || e.bodyUserB == 77))
                ++enters;
    }
    // The capsule overlaps the trigger for many frames, yet entering is reported once.
    EXPECT_EQ(enters, 1);
    EXPECT_NEAR(walker.position().x, 4.0f, 0.03f);
    bool wallHit = false;
    for (const auto& h : hits)
        wallHit = wallHit || (h.bodyUserId == 78 && h.normal.x < -0.99f);
    EXPECT_TRUE(wallHit);
}

TEST(PhysicsCharacter, PushesOutOfWhatMovedIntoIt) {
    PhysicsWorld world;
    test::addGround(world);
    BodyId character = addCharacter(world, {0, 0.02f, 0});
    // A wall teleported half a metre into the capsule from the side.
    test::addStaticBox(world, {0.7f, 1, 0}, {0.5f, 1, 2});
    // The move has no sideways part, so any change in x comes from resolving the overlap. The
    // wall's face is at 0.7 - 0.5 = 0.2, and less the radius that gives -0.3.
    world.moveCharacter(character, {0, -0.01f, 0}, kStep);
    EXPECT_NEAR(world.getTransform(character).position.x, -0.3f, 0.03f);
}

TEST(PhysicsCharacter, SlidesDownASlopeTooSteepToStandOn) {
    PhysicsWorld world;
    test::addGround(world);
    addRamp(world, 1.0f, radians(60), 4.0f);
    // Dropped onto the slope about 3 m up.
    Walker walker{world, addCharacter(world, {3.0f, 4.5f, 0})};
    walker.walk({0, 0, 0}, 0.5f);
    // Touching a slope that is too steep does not count as ground, so Walker keeps adding gravity.
    EXPECT_FALSE(walker.last.grounded);
    EXPECT_LT(walker.position().x, 3.0f) << "pushed back down the slope";
    walker.walk({0, 0, 0}, 3.0f);
    EXPECT_TRUE(walker.last.grounded);
    EXPECT_LT(walker.position().y, 0.05f);
    EXPECT_LT(walker.position().x, 1.0f);
}

TEST(PhysicsCharacter, StaysGroundedWalkingDownStairs) {
    PhysicsWorld world;
    test::addGround(world);
    // Five 0.2 m steps down along +X, from 1 m high.
    for (int i = 0; i < 5; ++i) {
        // Tops run 1.0, 0.8, 0.6, 0.4 and 0.2 m; each box reaches down to the ground and is 1 m
        // long.
        const float top = 1.0f - 0.2f * float(i);
        test::addStaticBox(world, {0.5f + 1.0f * float(i), top / 2, 0}, {0.5f, top / 2, 3});
    }
    Walker walker{world, addCharacter(world, {0.3f, 1.05f, 0})};
    walker.walk({0, 0, 0}, 0.2f);
    ASSERT_TRUE(walker.last.grounded);
    int airborne = 0;
    for (int i = 0; i < 40; ++i) {
        // A walk of kStep seconds is exactly one frame, which lets the loop look at grounded after
        // every move.
        walker.walk({3, 0, 0}, kStep);
        airborne += !walker.last.grounded;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_GT(walker.position().x, 2.3f);
    // Past x = 2.3 the walker is over the third step, whose top is at 0.6 m.
    EXPECT_LT(walker.position().y, 0.7f);
}

TEST(PhysicsCharacter, FollowsTerrain) {
    PhysicsWorld world;
    auto field = std::make_shared<HeightFieldData>();
    field->columns = 21;
    field->rows = 21;
    // Rows outside, columns inside: x runs fastest in heights. The height depends on x alone, so
    // the waves are ridges along Z.
    for (int z = 0; z < field->rows; ++z)
        for (int x = 0; x < field->columns; ++x)
            field->heights.push_back(0.5f * std::sin(0.4f * float(x)));
    BodyId terrain = world.createBody(BodyDesc{});
    world.addShape(terrain, ShapeDesc::terrain(field));
    Walker walker{world, addCharacter(world, {1, 0.6f, 10})};
    walker.walk({0, 0, 0}, 0.5f);
    for (int i = 0; i < 250; ++i) {
        walker.walk({4, 0, 0}, kStep);
        const glm::vec3 p = walker.position();
        if (p.x > 18.0f) break;
        ASSERT_TRUE(walker.last.grounded) << "at x = " << p.x;
        ShapeHit below;
        ASSERT_TRUE(world.raycast(p + glm::vec3(0, 0.2f, 0), {0, -1, 0}, 1.0f, below));
        // On a slope the rounded bottom touches beside its lowest point, so the feet hang slightly
        // above the surface straight below them.
        EXPECT_LT(p.y - below.point.y, 0.15f) << "feet near the ground at x = " << p.x;
    }
    // A character stuck in place could pass every check in the loop, so the distance is checked
    // too.
    EXPECT_GT(walker.position().x, 15.0f);
}

TEST(PhysicsCharacter, LayerMatrixAndIgnorePairsLetItThrough) {
    struct Case {
        std::string name;
        bool disableLayers;
        bool ignorePair;
        bool expectBlocked;
    };
    const std::vector<Case> cases = {
        {"blocked by default", false, false, true},
        {"layers that do not collide", true, false, false},
        {"ignored pair", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        test::addGround(world);
        // The wall is on layer 5 and the character on layer 2, the pair that the second case
        // switches off.
        BodyId wall = test::addStaticBox(world, {2.5f, 1, 0}, {0.5f, 1, 3}, 5);
        CharacterDesc desc;
        desc.position = {0, 0.02f, 0};
        desc.layer = 2;
        BodyId character = world.createCharacter(desc);
        if (c.disableLayers) world.setLayerCollision(2, 5, false);
        if (c.ignorePair) world.setIgnoreCollision(character, wall, true);
        Walker walker{world, character};
        walker.walk({3, 0, 0}, 1.5f);
        // Blocked, the walk ends at x = 1.5; let through, it reaches about 4.5.
        EXPECT_EQ(walker.position().x < 2.0f, c.expectBlocked) << walker.position().x;
    }
}

TEST(PhysicsCharacter, MovesRepeatExactly) {
    // Each run builds its own world, so nothing in the world can carry over from the first to the
    // second.
    auto run = [] {
        PhysicsWorld world;
        test::addGround(world);
        addRamp(world, 2.0f, radians(25), 6.0f);
        test::addStaticBox(world, {-3, 0.1f, 0}, {1, 0.1f, 1});
        Walker walker{world, addCharacter(world, {0, 1, 0})};
        std::vector<glm::vec3> path;
        for (int i = 0; i < 8; ++i) {
            // Each leg turns 0.8 rad further, so the eight legs head from 0 to 5.6 rad, most of a
            // full circle.
            const float angle = float(i) * 0.8f;
            walker.walk({3 * std::cos(angle), 0, 3 * std::sin(angle)}, 0.4f);
            path.push_back(walker.position());
        }
        return path;
    };
    // Compares the floats exactly, with no tolerance: the smallest drift between the runs fails.
    EXPECT_EQ(run(), run());
}

} // namespace
} // namespace eng
