// Scripted level goals in the first gameplay scene. The end detector from its template: the
// player walks in, the controller goes off, the chief talks, the closing cut-scene plays, and the
// mission complete screen follows 5 s of real time after it ends; only the player's entry counts,
// once. The detonator volume: the player's controller wrapper hands out slot 31.

#include "mission_fixture.h"

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "game/mission/scripting/cut_scene_handler.h"
#include "game/mission/scripting/env_1_level10_end_detector_script.h"
#include "game/mission/scripting/trigger_weapon_on_collision_script.h"
#include "game/player/weapons/weaponselector.h"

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

TEST(DetonatorVolume, hands_the_player_the_remote_detonator_once) {
    MissionLevel m(Entry{.mode = 0});
    auto& volume = m.s.createWith<game::TriggerWeaponOnCollisionScript>("Detonator Volume");
    m.s.step(1);
    auto& carousel = m.s.component<game::weaponselector>("Player");
    const int before = carousel.currentweapon;
    ASSERT_NE(before, 31);

    volume.OnTriggerEnter(*m.s.object("Player").getComponent<eng::Collider>());
    m.s.stepSeconds(2);
    EXPECT_EQ(carousel.currentweapon, 31) << "found the scene's player wrapper by its type name";
    EXPECT_TRUE(volume.isOnce);
}

} // namespace
