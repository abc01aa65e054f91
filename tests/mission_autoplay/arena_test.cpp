// The bot in the arena: it finds the kit's enemies, walks to them on the navigation mesh, turns
// onto them with the look axes and shoots them down with the rig's own firer; an enemy it can
// neither reach nor see is given up, not chased for ever.

#include "arena_fixture.h"

#include "game/player/weapons/generic_shooter.h"
#include "game/player/weapons/weapon_keys.h"
#include "game/player/weapons/weaponselector.h"

using autoplaytest::Arena;

namespace {

int stored(const char* key) {
    return eng::prefs().getInt(key);
}

} // namespace

TEST(AutoPlay, KillsOneEnemyThroughThePlayersControls) {
    Arena a;
    // Behind the player, off to the side and out of range: the bot has to turn round and walk.
    a.enemy("ai/PistolEnemy", {6, 0, -16}, 0.f);
    a.start({0, 0, 15}, 0.f);

    ASSERT_TRUE(a.playUntilAllDead(60)) << a.s.log().dump();
    EXPECT_GT(a.bot->shotsHeld, 0);
    EXPECT_GT(stored(game::keys::kTotalShootHit), 0) << "the rig's firer landed the hits";
    ASSERT_NE(a.player(), nullptr) << "the player survived";
    EXPECT_GT(a.player()->hitpoints, 0.f);
    EXPECT_EQ(a.bot->goalsGivenUp, 0);
    EXPECT_LT(a.rig->transform().position().z, 15.f - 8.f) << "it walked into range";
}

TEST(AutoPlay, KillsSeveralEnemiesOneOfThemBehindCover) {
    Arena a;
    // A long wall across the arena hides the third enemy; the bot must walk round it.
    a.wall("Cover", {-4, 1.5f, 4}, {24, 3, 0.6f});
    a.enemy("ai/PistolEnemy", {-6, 0, -6}, 180.f);
    a.enemy("ai/PistolEnemy", {10, 0, -2}, 180.f);
    a.enemy("ai/PistolEnemy", {-8, 0, 12}, 180.f);
    a.start({0, 0, -15}, 0.f);

    ASSERT_TRUE(a.playUntilAllDead(150)) << a.alive() << " still alive\n" << a.s.log().dump();
    ASSERT_NE(a.player(), nullptr) << "the player survived";
    const glm::vec3 at = a.rig->transform().position();
    EXPECT_TRUE(at.x > 8.f || at.x < -16.f || at.z > 4.3f)
        << "it went round an end of the cover to the last one, ended at " << at.x << ", " << at.z;
    EXPECT_GE(stored(game::keys::kTotalShootHit), 3);
}

TEST(AutoPlay, GivesUpAnEnemyItCanNeitherReachNorSee) {
    Arena a;
    // A sealed box in a corner: no way in, no line of sight.
    a.wall("BoxN", {12, 1.5f, 16}, {6, 3, 0.5f});
    a.wall("BoxS", {12, 1.5f, 10}, {6, 3, 0.5f});
    a.wall("BoxE", {15, 1.5f, 13}, {0.5f, 3, 6});
    a.wall("BoxW", {9, 1.5f, 13}, {0.5f, 3, 6});
    a.wall("BoxTop", {12, 3.2f, 13}, {6.5f, 0.4f, 6.5f});
    eng::Handle<kit::AIHealth> sealed(&a.enemy("ai/PistolEnemy", {12, 0, 13}, 180.f));
    a.start({0, 0, -15}, 0.f);
    a.bot->goalTimeout = 8.f;
    // The sealed one is the only enemy at first; a reachable one comes later.
    a.s.stepSeconds(25);
    EXPECT_GE(a.bot->goalsGivenUp, 1) << a.s.log().dump();
    eng::Handle<kit::AIHealth> open(&a.enemy("ai/PistolEnemy", {-10, 0, -5}, 90.f));
    ASSERT_TRUE(a.s.stepUntil([&] { return !open.get() || open->isDead(); }, 60 * 60)) << a.s.log().dump();
    ASSERT_TRUE(sealed.get());
    EXPECT_FALSE(sealed->isDead());
}

// The mission complete screen ends the bot's play: it lets go of the controls, notes how long
// the level took, and with quitOnResult asks the app to end a few real seconds later (the game
// then runs at a crawl, so the wait is in real time).
TEST(AutoPlay, AtTheResultScreenItLetsGoAndAsksTheAppToEnd) {
    Arena a;
    a.enemy("ai/PistolEnemy", {6, 0, -16}, 0.f);
    a.start({0, 0, 15}, 0.f);
    a.bot->quitOnResult = true;
    auto& ui = a.s.component<game::UIManagerScript>("InLevelUI");
    for (const char* name : {"Pause", "Complete", "Failed"}) {
        eng::SceneObject& screen = a.s.create(name);
        screen.setActive(false);
        ui.Screens.push_back(screen.handle());
    }
    eng::InputSystem& input = eng::InputModule::of(a.s.world());
    a.s.stepSeconds(2);
    ASSERT_NE(input.axisRaw("Vertical"), 0.f) << "walking to the enemy";

    ui.TriggerScreen(1, 0.f);
    a.s.stepSeconds(1);
    EXPECT_EQ(a.bot->result, 1);
    EXPECT_NEAR(a.bot->playSeconds, 2.0, 0.1);
    EXPECT_GT(a.bot->playFrames, 110);
    EXPECT_EQ(input.axisRaw("Vertical"), 0.f);
    EXPECT_FALSE(input.buttonHeld("Fire1"));
    EXPECT_TRUE(a.s.log().contains("autoplay: mission complete after", eng::LogLevel::Info))
        << a.s.log().dump();
    EXPECT_FALSE(a.s.world().quitRequested());
    a.s.stepSeconds(2.5);
    EXPECT_TRUE(a.s.world().quitRequested());

    // Another level (as after the screen's Next): a new rig, a new start, no result yet.
    ui.Screens[1]->setActive(false);
    a.s.setTimeScale(1.f);
    a.s.world().destroy(a.rig);
    a.s.step();
    a.s.instantiate("PlayerRig").transform().setPosition({0, 0, 15});
    a.s.stepSeconds(1);
    EXPECT_EQ(a.bot->result, 0);
    EXPECT_NE(input.axisRaw("Vertical"), 0.f) << "playing again";
}

// With no rounds left in the clip or in reserve, the gun's bash is all a player has: the bot
// walks up to the fighter and holds "Melee" until it is down.
TEST(AutoPlay, WithNoRoundsLeftItClosesInAndBashes) {
    Arena a;
    kit::AIHealth& enemy = a.enemy("ai/PistolEnemy", {4, 0, 0}, 180.f);
    eng::Handle<kit::AIHealth> target(&enemy);
    a.start({0, 0, -15}, 0.f);
    a.bot->setEnabled(false);
    a.s.stepSeconds(2.5); // the weapon drawn
    auto* carousel = a.rig->getComponent<game::weaponselector>();
    eng::SceneObject* gun = carousel->Weapons[static_cast<size_t>(carousel->currentweapon)].get();
    ASSERT_NE(gun, nullptr);
    auto* shooter = gun->getComponent<game::genericShooter>();
    ASSERT_NE(shooter, nullptr);
    shooter->ammo = shooter->currentammo = 0;
    carousel->WeaponsAmmo[static_cast<size_t>(carousel->currentweapon)] = 0;
    const int shots = eng::prefs().getInt(game::keys::kTotalShoot);
    a.bot->setEnabled(true);

    ASSERT_TRUE(a.s.stepUntil([&] { return !target.get() || target->isDead(); }, 60 * 60))
        << a.s.log().dump();
    EXPECT_EQ(eng::prefs().getInt(game::keys::kTotalShoot), shots) << "not a shot fired";
    EXPECT_LT(glm::distance(a.rig->transform().position(), target->transform().position()), 4.f);
}
