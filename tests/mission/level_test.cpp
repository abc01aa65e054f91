// The playable area: the ladders reach the rooftop and the tower platform, and the props stand.

#include "mission_fixture.h"

#include "engine/input/input_module.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using missiontest::MissionLevel;

namespace {

struct Climb {
    const char* ladder;
    glm::vec3 foot; // where the player stands in the ladder's volume
    float yaw;      // facing the rungs
    float landing;  // height of the floor at the top, metres
};

} // namespace

TEST(MissionLevelArea, BothLaddersTakeThePlayerUp) {
    for (const Climb& c : {Climb{"Command Building", {-4.4f, 0.f, 12.9f}, -90.f, 6.2f},
                           Climb{"Watchtower", {13.f, 0.f, 15.4f}, 0.f, 5.08f}}) {
        SCOPED_TRACE(c.ladder);
        MissionLevel m;
        eng::SceneObject& player = m.s.object("Player");
        auto* pc = player.getComponent<game::playercontroller>();
        ASSERT_NE(pc, nullptr);
        player.transform().setPosition(c.foot);
        player.transform().setEulerAngles({0.f, c.yaw, 0.f});
        eng::InputSystem& input = eng::InputModule::of(m.s.world());
        m.s.stepSeconds(1.5); // past the first jump gate
        ASSERT_TRUE(pc->climbladder) << "standing in the ladder's volume";
        input.injectButton("Jump", true);
        m.s.step(2);
        input.injectButton("Jump", false);
        // The axis stays at 1 until it is set back below, so the player keeps pushing forward up
        // the ladder and over its top.
        input.injectAxis("Vertical", 1.f);
        float highest = 0.f;
        ASSERT_TRUE(m.s.stepUntil(
            [&] {
                // The peak is recorded on each check, because the player may drop onto the floor
                // after leaving the ladder; it must exceed the landing, 6.2 for the first ladder.
                // The wait ends when climbladder goes false, and the test fails if that does not
                // happen within the limit of 600.
                highest = std::max(highest, player.transform().position().y);
                return !pc->climbladder;
            },
            600));
        EXPECT_GT(highest, c.landing);
        m.s.step(40); // on over the top
        // Forward is released before the last 60 steps, so that the height is read from a player
        // no longer being pushed. For the first ladder 6.12 to 6.28 passes.
        input.injectAxis("Vertical", 0.f);
        m.s.step(60);
        EXPECT_NEAR(player.transform().position().y, c.landing, 0.08f) << "standing up there";
    }
}

TEST(MissionLevelArea, LoosePropsSettleOnTheGround) {
    MissionLevel m;
    m.s.stepSeconds(3.0);
    for (const char* name : {"Loose Crate 1", "Loose Crate 3", "Loose Barrel 1", "Loose Barrel 2"}) {
        eng::SceneObject& prop = m.s.object(std::string("Level/Props/") + name);
        ASSERT_NE(prop.getComponent<eng::Rigidbody>(), nullptr) << name;
        const float y = prop.transform().position().y;
        EXPECT_GT(y, 0.2f) << name << " does not sink through the sand";
        EXPECT_LT(y, 0.7f) << name << " rests on the ground";
    }
    // A prop on the ground reads below 0.7, as the ones above do, so more than 1.0 means the stack
    // still stands after the three seconds.
    EXPECT_GT(m.s.object("Level/Props/Loose Crate 2").transform().position().y, 1.0f) << "stacked on crate 1";
}

TEST(MissionLevelArea, EverySurfaceAShotCanHitTellsTheImpactWhatItIs) {
    MissionLevel m;
    m.s.step(2);
    // Compared letter for letter with the collider's tag, capital and small letters included.
    const std::set<std::string> surfaces{"Dirt", "concrete", "metal", "wood"};
    // Bodies answer hits with their hit volumes (layer 14), not with an impact.
    const int enemyLayer = m.s.world().tags().layerFromName("Enemy");
    int hits = 0;
    // Straight down over the compound and its surroundings, and level rays in every direction
    // from the yard at chest height.
    for (float x = -30.f; x <= 30.f; x += 1.5f)
        for (float z = -24.f; z <= 34.f; z += 1.5f) {
            eng::RaycastHit hit;
            // From height 30 a ray of 60 reaches down to -30. Triggers are ignored, so a volume
            // without a solid surface cannot be reported as the thing hit.
            if (!eng::Physics::Raycast({x, 30.f, z}, {0.f, -1.f, 0.f}, hit, 60.f, eng::kDefaultRaycastLayers,
                                       eng::QueryTriggerInteraction::Ignore))
                continue;
            if (hit.collider->object().getComponentInParent<game::playercontroller>()) continue;
            if (hit.collider->object().layer() == enemyLayer) continue;
            ++hits;
            const std::string tag(hit.collider->object().tag().str());
            EXPECT_TRUE(surfaces.count(tag)) << hit.collider->object().path() << " is tagged '" << tag << "'";
        }
    for (int i = 0; i < 72; ++i) {
        // 72 steps of 5 degrees make the full circle, starting along +z at 0 and reaching +x at
        // 90. The third starting point is 7 high, above the two at chest height.
        const float a = glm::radians(i * 5.f);
        for (glm::vec3 from :
             {glm::vec3(0.f, 1.3f, -6.f), glm::vec3(2.f, 1.3f, 8.f), glm::vec3(-12.f, 7.f, 14.f)}) {
            eng::RaycastHit hit;
            if (!eng::Physics::Raycast(from, {std::sin(a), 0.f, std::cos(a)}, hit, 80.f,
                                       eng::kDefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore))
                continue;
            if (hit.collider->object().getComponentInParent<game::playercontroller>()) continue;
            if (hit.collider->object().layer() == enemyLayer) continue;
            ++hits;
            const std::string tag(hit.collider->object().tag().str());
            EXPECT_TRUE(surfaces.count(tag)) << hit.collider->object().path() << " is tagged '" << tag << "'";
        }
    }
    // Guards against a pass in which few rays met anything. The grid casts 41 by 39 = 1599 rays
    // and the circles 3 by 72 = 216, so the level rays alone cannot reach 1000.
    EXPECT_GT(hits, 1000);
}
