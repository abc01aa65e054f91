// The pickups in the real gameplay scene: the level manager's weapon prompt is the enemy-drop
// pickup, and walking into it equips its weapon on the player's rig.

#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/pickups/destroy_player_on_zone.h"
#include "game/mission/pickups/in_game_weapon_pickup_script.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shell/mm_stats_holder.h"

#include <gtest/gtest.h>

// Uses the game's own scene without the yard, so it covers the wiring that the other tests set up
// by hand: the manager's prompt object, the rig's components and the stats holder.
TEST(PickupsInScene, TheEnemyDropShowsWhereTheEnemyFellAndEquipsTheRig) {
    eng::test::Scenario s;
    ASSERT_TRUE(s.loadScene("GamePlay_Env_1"));
    s.stepSeconds(1.0);
    game::GameManagerScript* gm = game::GameManagerScript::Instance.get();
    ASSERT_NE(gm, nullptr);
    eng::SceneObject& player = s.object("Player");
    EXPECT_NE(player.getComponent<game::DestroyPlayerOnZone>(), nullptr) << "kill zones kill the rig";
    auto* selector = player.getComponent<game::weaponselector>();
    ASSERT_NE(selector, nullptr);

    const glm::vec3 feet = player.transform().position();
    // Four units away from the player, so that the drop can appear and be examined before anything
    // touches it.
    const glm::vec3 fell = feet + glm::vec3(0.f, 0.f, 4.f);
    gm->EnablingWeaponPickUp(fell);
    // The drop is looked for 0.7 s after the call, not in the same frame.
    s.stepSeconds(0.7);
    eng::SceneObject& drop = s.object("Weapon Pick Up");
    ASSERT_TRUE(drop.activeSelf());
    auto* pickup = s.object("Weapon Pick Up/Holder").getComponent<game::InGameWeaponPickupScript>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_NE(pickup->weaponID, 0);
    EXPECT_NE(pickup->weaponID, 4);
    // Read while the drop is still showing; the draw is random, so the expected weapon can't be
    // written down in advance.
    const int weapon = pickup->weaponToEquip();
    ASSERT_GE(weapon, 0);

    player.transform().setPosition(fell);
    s.step(4);
    EXPECT_FALSE(drop.activeSelf());
    EXPECT_EQ(selector->equipWeapon, weapon);
    EXPECT_TRUE(game::MMStatsHolder::Instance->pickUpGun);
}
