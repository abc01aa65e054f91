// CharacterController through the component layer: ground, slopes, steps, crouching,
// teleports and triggers.

#include <cmath>
#include <functional>

#include "components_fixture.h"

using namespace eng;
using namespace eng::test;

namespace {

class PhysicsCharacterController : public PhysicsComponents {
protected:
    PhysicsCharacterController() {
        ground();
        SceneObject* o = object("Player", {-1, 0.01f, 0});
        player = o->addComponent<CharacterController>();
        player->setCenter({0, 1, 0});
        step();
    }

    // Walks along +X by stride a frame (with a small push down, as games do), for frames.
    void walk(int frames, float stride = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            player->Move({stride, -0.05f, 0});
            step();
        }
    }
    glm::vec3 at() const { return player->transform().position(); }

    // A ramp rising along +X at angle degrees whose top surface starts at x = 1 on the ground.
    void ramp(float degrees) {
        const float a = glm::radians(degrees);
        BoxCollider* r =
            box("Ramp", {1 + 3 * std::cos(a) + 0.1f * std::sin(a), 3 * std::sin(a) - 0.1f * std::cos(a), 0},
                {6, 0.2f, 4});
        r->transform().setRotation(glm::angleAxis(a, glm::vec3(0, 0, 1)));
    }
    // A step of that height from x = 1 to x = 3.
    void stepUp(float height) { box("Step", {2, height / 2, 0}, {2, height, 4}); }

    CharacterController* player = nullptr;
};

} // namespace

TEST_F(PhysicsCharacterController, GroundedOnFlatGroundAndNotInTheAir) {
    EXPECT_EQ(player->Move({0, -0.1f, 0}), CollisionFlags::Below);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(at().y, 0.0f, 0.02f);
    player->transform().setPosition({0, 3, 0});
    player->Move({0, -0.01f, 0});
    EXPECT_FALSE(player->isGrounded());
    EXPECT_NEAR(at().y, 2.99f, 1e-3f); // moved from where the script put it
}

TEST_F(PhysicsCharacterController, SlopesStepsAndWallsFollowTheLimits) {
    struct Case {
        const char* name;
        std::function<void()> build;
        float minX, maxX; // where the walk ends
        float minY, maxY;
        bool sidesHit; // ran into something it could not climb
    };
    const Case cases[] = {
        {"flat", [] {}, 2.9f, 3.1f, -0.02f, 0.02f, false},
        {"30 degree slope climbs", [this] { ramp(30); }, 2.0f, 3.1f, 0.6f, 1.3f, false},
        {"60 degree slope blocks", [this] { ramp(60); }, 0.0f, 1.0f, -0.02f, 0.35f, true},
        {"0.2 m step climbs", [this] { stepUp(0.2f); }, 2.9f, 3.1f, 0.18f, 0.22f, false},
        {"0.6 m step blocks", [this] { stepUp(0.6f); }, 0.0f, 0.55f, -0.02f, 0.02f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        player->transform().setPosition({-1, 0.01f, 0});
        bool sides = false;
        for (int i = 0; i < 80; ++i) {
            sides = hasFlag(player->Move({0.05f, -0.05f, 0}), CollisionFlags::Sides) || sides;
            step();
        }
        EXPECT_GE(at().x, c.minX);
        EXPECT_LE(at().x, c.maxX);
        EXPECT_GE(at().y, c.minY);
        EXPECT_LE(at().y, c.maxY);
        EXPECT_EQ(sides, c.sidesHit);
        EXPECT_GT(player->velocity().x, c.sidesHit ? -0.1f : 1.0f); // 0.05 m over 0.02 s when free
        for (const char* name : {"Ramp", "Step"})
            if (SceneObject* o = world.find(name)) world.destroy(o);
        step();
    }
}

TEST_F(PhysicsCharacterController, CrouchingPassesUnderALowBar) {
    box("Bar", {2, 2, 0}, {1, 1, 4}); // its underside is 1.5 m up
    walk(60);
    EXPECT_LT(at().x, 1.05f); // a 2 m tall capsule stops at the bar
    player->setHeight(1.0f);
    player->setCenter({0, 0.5f, 0});
    walk(20);
    EXPECT_NEAR(at().x, 2.0f, 0.3f); // under the bar now
    EXPECT_FALSE(player->fits(2.0f, 0.5f, {0, 1, 0}));
    walk(40);
    EXPECT_GT(at().x, 3.5f);
    EXPECT_TRUE(player->fits(2.0f, 0.5f, {0, 1, 0}));
    player->setHeight(2.0f);
    player->setCenter({0, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at() + glm::vec3(0, 1.8f, -3), {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), player); // standing again
}

TEST_F(PhysicsCharacterController, SimpleMoveFallsUnderGravityAndLands) {
    player->transform().setPosition({0, 2, 0});
    float lowest = 2;
    for (int i = 0; i < 60; ++i) {
        player->SimpleMove({1, 5, 0}); // the vertical part is ignored
        lowest = std::min(lowest, at().y);
        step();
    }
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(at().y, 0.0f, 0.02f);
    EXPECT_NEAR(at().x, 0.02f * 60, 0.05f);
}

TEST_F(PhysicsCharacterController, TurningTheObjectKeepsItsGround) {
    player->Move({0, -0.1f, 0});
    ASSERT_TRUE(player->isGrounded());
    player->transform().setRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    step();
    // Only a new place counts as a teleport, which would make the capsule forget its ground.
    EXPECT_TRUE(physics().backend().lastMove(player->bodyId()).grounded);
    player->Move({0.01f, -0.01f, 0});
    EXPECT_TRUE(player->isGrounded());
}

TEST_F(PhysicsCharacterController, CharacterEntersTriggersAsACollider) {
    BoxCollider* zone = box("Zone", {2, 1, 0}, {1, 2, 4});
    zone->setIsTrigger(true);
    logOn(zone->object());
    logOn(player->object());
    walk(100);
    const std::vector<std::string> log = takeLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone trigger enter Player"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Player trigger enter Zone"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone trigger exit Player"), 1);
}
