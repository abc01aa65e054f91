// Bystanders: waypoints that never repeat and never leave a walker stuck, and the reactions
// to a hit with their timings.

#include "enemy_fixture.h"

#include "game/mission/enemy/animal_character_damage.h"
#include "game/mission/enemy/my_animal_controller.h"
#include "game/player/weapons/raycastfire.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace enemytest {
namespace {

// Plain pointers into the level's world, owning nothing, so a Walker must not outlive its
// EnemyLevel.
struct Walker {
    eng::SceneObject* body;
    game::MyAnimalController* ai;
};

// Spawns the template with exactly `points` as its waypoints, in that order, so waypoints[0]
// stands at points[0]. An empty list is allowed and gives a bystander with nowhere to go.
Walker bystander(EnemyLevel& level, std::string_view name, const std::vector<glm::vec3>& points,
                 glm::vec3 at = {0, 0, 0}) {
    eng::SceneObject& o = level.s.instantiate("enemies/" + std::string(name));
    // Kept inactive while it is placed and its waypoints are swapped, so the stepped frame after
    // activation works from the test's list and position, not the template's.
    o.setActive(false);
    o.transform().setPosition(at);
    auto* ai = o.getComponent<game::MyAnimalController>();
    ai->waypoints.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        eng::SceneObject& p = level.s.create("Waypoint " + std::to_string(i));
        p.transform().setPosition(points[i]);
        ai->waypoints.push_back(p.handle());
    }
    o.setActive(true);
    level.s.step(1); // its first frame picks the first destination
    return {&o, ai};
}

TEST(Bystanders, ARandomWaypointNeverRepeatsTheLastOne) {
    EnemyLevel level({.withManager = false});
    Walker w = bystander(level, "Goat", {{-6, 0, 0}, {6, 0, 0}, {0, 0, 6}});
    std::set<const eng::SceneObject*> seen;
    for (int i = 0; i < 300; ++i) {
        // Already set on the first pass, because bystander() has run the frame that picks a
        // destination.
        eng::SceneObject* last = w.ai->TempTransform.get();
        eng::SceneObject* next = w.ai->RandomWaypoint();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, last) << "draw " << i;
        seen.insert(next);
        // Makes this pick the one the next draw must avoid, as if the walker had set off for it.
        w.ai->TempTransform = next->handle();
    }
    EXPECT_EQ(seen.size(), 3u) << "every other waypoint comes up";
}

TEST(Bystanders, TooFewDifferentWaypointsEndTheDrawInsteadOfLoopingForever) {
    EnemyLevel level({.withManager = false});
    Walker one = bystander(level, "Goat", {{5, 0, 0}});
    EXPECT_EQ(one.ai->TempTransform.get(), one.ai->waypoints[0].get()) << "it walks to its only waypoint";
    EXPECT_EQ(one.ai->RandomWaypoint(), nullptr) << "and then stays there";

    Walker none = bystander(level, "Goat", {}, {3, 0, 3});
    EXPECT_EQ(none.ai->RandomWaypoint(), nullptr);

    // The duplicate is added after the first frame, so the walker's current target is already that
    // waypoint. Both entries are then the same object as the last one, and a draw that compared
    // only list positions would wrongly accept the second.
    Walker same = bystander(level, "Goat", {{5, 0, 5}});
    same.ai->waypoints.push_back(same.ai->waypoints[0]); // the same waypoint twice
    EXPECT_EQ(same.ai->RandomWaypoint(), nullptr);

    level.s.stepSeconds(3.0); // and nothing hangs while they stand
    // A hit must also cope with an empty waypoint list, where there is no new destination to run
    // to.
    none.ai->AiHit();
    level.s.stepSeconds(1.0);
}

TEST(Bystanders, AWanderingBystanderKeepsWalkingBetweenTwoWaypoints) {
    EnemyLevel level({.withManager = false});
    Walker w = bystander(level, "Goat", {{-4, 0, 0}, {4, 0, 0}}, {0, 0, 0});
    auto* agent = w.body->getComponent<eng::NavMeshAgent>();
    EXPECT_FLOAT_EQ(w.ai->WalkSpeed, agent->speed);
    EXPECT_FLOAT_EQ(w.ai->RunSpeed, 4.f * agent->speed);
    std::vector<const eng::SceneObject*> legs;
    // 60 * 60 frames is one minute at 60 frames a second.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        level.s.step(1);
        const eng::SceneObject* now = w.ai->TempTransform.get();
        // Adds an entry only when the destination changes, so the size counts legs, not frames.
        // The first leg is just 4 m, about 4.4 s; with about 8.9 s for each later one, roughly
        // eight entries fit in the minute, which leaves slack above the five required.
        if (legs.empty() || legs.back() != now) legs.push_back(now);
    }
    // 8 m a leg at 0.9 m/s: about 9 s each, so a minute holds several, alternating.
    EXPECT_GE(legs.size(), 5u);
    for (size_t i = 1; i < legs.size(); ++i)
        EXPECT_NE(legs[i], legs[i - 1]);
}

TEST(Bystanders, AHitMakesAWandererRunForFiveSeconds) {
    EnemyLevel level({.withManager = false});
    Walker w = bystander(level, "Civilian", {{-8, 0, 0}, {8, 0, 0}, {0, 0, 8}});
    auto* agent = w.body->getComponent<eng::NavMeshAgent>();
    level.s.step(2);
    const float walk = agent->speed;
    const eng::SceneObject* before = w.ai->TempTransform.get();
    // The hit reaches it through its body part, as a blast's relay would.
    w.body->transform().find("Body")->object().getComponent<game::AnimalCharacterDamage>()->ApplyDamage();
    // No frame is stepped since the hit, so the speed and the destination must both change inside
    // the ApplyDamage call.
    EXPECT_FLOAT_EQ(agent->speed, 4.f * walk);
    EXPECT_NE(w.ai->TempTransform.get(), before) << "runs to a new waypoint";
    // The two steps bracket the five seconds: still running at 4.9 s, walking again at 5.1 s.
    level.s.stepSeconds(4.9);
    EXPECT_FLOAT_EQ(agent->speed, 4.f * walk);
    level.s.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(agent->speed, walk);
}

TEST(Bystanders, ThePlayersShotStartlesTheBystanderItHits) {
    EnemyLevel level({.withManager = false});
    Walker w = bystander(level, "Civilian", {{-8, 0, 6}, {8, 0, 6}, {0, 0, 12}}, {0, 0, 6});
    auto* agent = w.body->getComponent<eng::NavMeshAgent>();
    const float walk = agent->speed;
    eng::SceneObject& gun = level.s.create("Firer");
    // Six metres in front of the body along z and 1.2 m up, with no rotation set, so the shot has
    // to travel along +z. With inaccuracy at zero it cannot stray, and the result does not depend
    // on chance.
    gun.transform().setPosition(w.body->transform().position() + glm::vec3(0, 1.2f, -6.f));
    auto& firer = level.s.add<game::raycastfire>(gun);
    firer.inaccuracy = 0.f;
    level.s.step(1);
    firer.firebullet();
    EXPECT_FLOAT_EQ(agent->speed, 4.f * walk) << "it runs";
}

TEST(Bystanders, AnIdleBystanderStartlesThroughItsStatesOnceAtATime) {
    EnemyLevel level({.withManager = false});
    Walker camel = bystander(level, "Camel", {}, {0, 0, 5});
    auto* anim = camel.body->getComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->hasParameter(eng::Name("State")));
    auto state = [&] { return anim->GetFloat(eng::Name("State")); };
    level.s.step(1);

    camel.ai->AiHit();
    EXPECT_FALSE(camel.ai->canHitCamel);
    // (seconds after the hit, State) through the sequence: 0.3 for 3.15 s, 0.6 for 3 s,
    // 0.8 for 2.6 s, 1.1 for 0.01 s, then 0.
    struct Check {
        double at;
        float state;
    };
    // The changes fall at 3.15, 6.15 and 8.75 s, and the checks sit about 0.05 s either side of
    // each. The 1.1 state lasts less than one frame, so it is not checked; by 8.8 s State is back
    // to 0.
    const Check checks[] = {{0.1, 0.3f}, {3.1, 0.3f}, {3.2, 0.6f}, {6.1, 0.6f},
                            {6.2, 0.8f}, {8.7, 0.8f}, {8.8, 0.f}};
    double elapsed = 0.0;
    for (const Check& c : checks) {
        // Times in the table count from the hit, so only the difference is stepped, for example
        // 3.1 - 0.1 = 3.0 s.
        level.s.stepSeconds(c.at - elapsed);
        elapsed = c.at;
        EXPECT_FLOAT_EQ(state(), c.state) << "at " << c.at << " s";
        // The exact comparison holds because both sides come from the same literal. Had this
        // second hit restarted the sequence, State would still be 0.3 at the 3.2 s check instead
        // of 0.6.
        if (c.at == 3.1) {
            camel.ai->AiHit(); // startled already: nothing restarts
            EXPECT_FALSE(camel.ai->canHitCamel);
        }
    }
    // The end of the sequence lets the next hit startle it again.
    EXPECT_TRUE(camel.ai->canHitCamel);
}

} // namespace
} // namespace enemytest
