// The goal of a scripted level, from its template in the first gameplay scene: the player walks
// in, the controller goes off, the chief talks, the closing cut-scene plays, and the mission
// complete screen follows 5 s of real time after it ends. Only the player's entry counts, once.

#include "mission_fixture.h"

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "game/mission/scripting/cut_scene_handler.h"
#include "game/mission/scripting/env_1_level10_end_detector_script.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using missiontest::Entry;
using missiontest::MissionLevel;

TEST(EndDetector, the_player_walking_in_ends_the_level_through_the_closing_cut_scene) {
    MissionLevel m(Entry{.mode = 0});
    m.s.instantiate("scripting/EndDetector");
    m.s.step(1);
    auto& detector = m.s.component<game::Env_1Level10EndDetectorScript>("EndDetector");
    auto& closing = m.s.component<game::CutSceneHandler>("EndDetector/Closing Cut Scene");
    const float length = std::accumulate(closing.duration.begin(), closing.duration.end(), 0.f);

    // Something else crossing the volume changes nothing.
    detector.OnTriggerEnter(m.s.createWith<eng::BoxCollider>("Crate"));
    EXPECT_FALSE(detector.isOnce);

    detector.OnTriggerEnter(*m.s.object("Player").getComponent<eng::Collider>());
    EXPECT_TRUE(detector.isOnce);
    EXPECT_FALSE(m.s.object("Player").activeSelf()) << "the first-person controller goes off";
    EXPECT_FALSE(m.s.object("EndDetector/Goal Marker").activeSelf());
    EXPECT_TRUE(m.s.object("EndDetector/Closing Cut Scene").activeInHierarchy());
    m.s.stepSeconds(0.4);
    EXPECT_TRUE(m.s.component<eng::Animator>("EndDetector/Police Chief").isInState("Talk"));

    m.s.stepSeconds(length - 0.3);
    EXPECT_TRUE(m.s.object("EndDetector/Closing Cut Scene/Game Data").activeInHierarchy());
    EXPECT_FALSE(m.screenShown(1));
    m.s.stepSeconds(4.8);
    EXPECT_FALSE(m.screenShown(1));
    m.s.stepSeconds(0.3);
    EXPECT_TRUE(m.screenShown(1)) << "the complete screen 5 s after the closing cut-scene";
}

} // namespace
