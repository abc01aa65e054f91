// Hazards: barrels, blasts, mines and their spawner, the kill zone.

#include "pickups_fixture.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/mission/pickups/barrel_explotion_handler_script.h"
#include "game/mission/pickups/destroy_player_on_zone.h"
#include "game/mission/pickups/explosion_force.h"
#include "game/mission/pickups/mina_spawner.h"
#include "game/mission/pickups/mine_damage.h"
#include "game/player/weapons/raycastfire.h"
#include "kits/ai/ai_health.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

using namespace pickuptest;

namespace {

// A destroyed object can still be found until its removal is carried out, so blasts already queued
// for destruction are left out of the count.
int liveBlasts(Yard& y) {
    std::vector<game::explosionForce*> all;
    y.s.world().findAll(all);
    int n = 0;
    for (auto* b : all)
        if (!b->object().isDestroyQueued()) ++n;
    return n;
}

} // namespace

// Every hit takes 20, so the health reads 30, 10, -10 and -30. The third hit takes it below zero
// and sets off the blast; the fourth still lowers the health but must not add another blast.
TEST(Barrel, ExplodesOnItsThirdHitOnceAndGoesAway) {
    Yard y({.rig = false});
    eng::SceneObject& barrel = y.s.instantiate("level/ExplosiveBarrel");
    barrel.transform().setPosition({0, 0, 6});
    auto* handler = barrel.getComponent<game::BarrelExplotionHandlerScript>();
    eng::SceneObject* fire = &y.s.object("ExplosiveBarrel/Fire");
    y.s.step();

    struct Hit {
        float health;
        int blasts;
    };
    for (const Hit& h : {Hit{30.f, 0}, Hit{10.f, 0}, Hit{-10.f, 1}, Hit{-30.f, 1}}) {
        handler->DoDamageExplodeBarrel();
        EXPECT_FLOAT_EQ(handler->health, h.health);
        EXPECT_EQ(liveBlasts(y), h.blasts) << "a pellet in the last 0.2 s must not set off a second blast";
    }
    // Handles are taken while both objects exist, because they can be tested after the barrel and
    // its fire are gone, when the raw pointers must not be used.
    eng::ObjectHandle barrelHandle(&barrel), fireHandle(fire);
    y.s.stepSeconds(0.1);
    EXPECT_TRUE(barrelHandle) << "the barrel lingers 0.2 s";
    // The two waits add up to 0.25 s, just past the 0.2 s for which the barrel lingers.
    y.s.stepSeconds(0.15);
    EXPECT_FALSE(barrelHandle);
    EXPECT_FALSE(fireHandle);
    std::vector<game::explosionForce*> blasts;
    y.s.world().findAll(blasts);
    ASSERT_EQ(blasts.size(), 1u);
    // The blast must appear where the barrel stood and outlive it.
    EXPECT_NEAR(glm::distance(blasts[0]->transform().position(), glm::vec3(0, 0, 6)), 0.f, 1e-4f);
}

TEST(Barrel, TheRigsShotsTakeTwentyAPelletWhateverTheWeapon) {
    Yard y({.rig = false});
    eng::SceneObject& barrel = y.s.instantiate("level/ExplosiveBarrel");
    barrel.transform().setPosition({0, 1.3f, 5});
    eng::SceneObject& eye = y.s.create("Eye");
    eye.transform().setPosition({0, 1.75f, 0});
    auto& firer = y.s.add<game::raycastfire>(eye);
    y.s.step(3);
    // Without inaccuracy the shot goes where the eye points, so the hit does not depend on chance.
    firer.inaccuracy = 0.f;
    // The weapon's damage is set far above the barrel's health, yet the barrel must end at 30,
    // having lost only its fixed 20 for one hit.
    firer.damage = 500.f;
    firer.fire();
    EXPECT_FLOAT_EQ(barrel.getComponent<game::BarrelExplotionHandlerScript>()->health, 30.f);
}

// The crate and the near enemy stand on opposite sides of the blast, each about 2.1 m from its
// centre, while the second enemy is some 40 m away. One blast thus shows the push, the damage and
// the range together.
TEST(Blast, PushesPropsAndHurtsEnemiesButNotThePlayer) {
    Yard y;
    y.s.step(30); // the rig settles and regenerates nothing (full health)
    eng::SceneObject& crate = y.s.create("Crate");
    crate.transform().setPosition({2, 0.5f, 3});
    y.s.add<eng::BoxCollider>(crate).setSize({1, 1, 1});
    auto& body = y.s.add<eng::Rigidbody>(crate);
    // With gravity off, the speed measured later comes from the blast and not from a fall.
    body.useGravity = false;
    eng::SceneObject& enemy = y.s.instantiate("ai/PistolEnemy");
    enemy.transform().setPosition({-2, 0, 3});
    enemy.transform().setRotation(glm::quat(glm::radians(glm::vec3(0, 180, 0))));
    auto* health = enemy.getComponentInChildren<kit::AIHealth>();
    ASSERT_NE(health, nullptr);
    // The huge health keeps the enemy alive through several hits, so the full damage can be read
    // as a difference.
    health->health = health->maxHealth = 100000.f;
    eng::SceneObject& far = y.s.instantiate("ai/PistolEnemy");
    far.transform().setPosition({30, 0, 30});
    auto* farHealth = far.getComponentInChildren<kit::AIHealth>();
    y.s.step(2);
    const float before = health->health;
    const float farBefore = farHealth->health;
    const float playerBefore = y.pc->hitpoints;

    y.s.world().instantiate(eng::TemplateRef("level/BarrelExplosion"), glm::vec3(0, 0.5f, 2.5f),
                            glm::quat(1, 0, 0, 0));
    y.s.step(3);

    EXPECT_GT(glm::length(body.velocity()), 1.f) << "the crate is thrown";
    const float taken = before - health->health;
    EXPECT_GE(taken, 150.f) << "150 per hit volume in range";
    // A blast can touch several hit volumes of one enemy, so the total is not fixed, but it must
    // be a whole multiple of 150, such as 300 for two volumes.
    EXPECT_EQ(std::fmod(taken, 150.f), 0.f);
    EXPECT_EQ(farHealth->health, farBefore) << "out of range";
    EXPECT_EQ(y.pc->hitpoints, playerBefore) << "the player stands inside the blast unhurt";
}

// The blast must still exist at 4.9 s and be gone at 5.1 s. The handle can be checked safely after
// the object has been removed, which the reference could not.
TEST(Blast, RemovesItselfAfterItsWaitTime) {
    Yard y({.rig = false});
    eng::SceneObject& b = y.s.instantiate("level/MineExplosion");
    eng::ObjectHandle h(&b);
    y.s.stepSeconds(4.9);
    EXPECT_TRUE(h);
    y.s.stepSeconds(0.2);
    EXPECT_FALSE(h);
}

TEST(Mine, OnlyTheRigSetsItOffAndOnlyOnce) {
    Yard y;
    y.s.step(30);
    const float full = y.pc->hitpoints;

    eng::SceneObject& m = y.s.instantiate("level/Mine");
    m.transform().setPosition({0, 0, 6});
    auto* mine = m.getComponent<game::MineDamage>();
    y.s.step();

    // Things that are not the player's rig walk over it.
    eng::SceneObject& crate = y.s.create("Crate");
    // The crate is a moving body with a collider but no player tag, so it shows that mere contact
    // does not set off the mine.
    crate.transform().setPosition({0, 0.3f, 6});
    y.s.add<eng::BoxCollider>(crate).setSize({0.4f, 0.4f, 0.4f});
    y.s.add<eng::Rigidbody>(crate).isKinematic = true;
    eng::SceneObject& tagged = y.s.create("Tagged Player");
    // This object carries the player's tag, a collider and a body but is not the rig, so the tag
    // alone must not be enough either.
    tagged.setTag("Player");
    tagged.transform().setPosition({0.2f, 0.3f, 6});
    y.s.add<eng::SphereCollider>(tagged).radius = 0.2f;
    y.s.add<eng::Rigidbody>(tagged).isKinematic = true;
    // Five frames give the physics time to report both contacts before the mine is checked.
    y.s.step(5);
    EXPECT_FALSE(mine->exploded());
    EXPECT_FALSE(y.mineFlash->activeSelf());

    eng::ObjectHandle mineHandle(&m);
    y.moveRig({0, 0, 6}, 2);
    EXPECT_FALSE(mineHandle);
    // The rig regenerates between the hit and the reading, so the loss may fall slightly short of
    // 100. A second hit would read about 200 and fail.
    EXPECT_NEAR(full - y.pc->hitpoints, 100.f, 5.f) << "one mine's damage (less a frame of regeneration)";
    EXPECT_TRUE(y.mineFlash->activeSelf());
    EXPECT_EQ(y.countNamed("MineExplosion"), 1);
}

TEST(Mine, TwoContactsInOneFrameHurtOnce) {
    Yard y;
    y.s.step(30);
    const float full = y.pc->hitpoints;
    eng::SceneObject& m = y.s.instantiate("level/Mine");
    // The mine lies far from the rig, so the only contacts are the two calls made by hand below.
    m.transform().setPosition({0, 0, 20});
    y.s.step();
    // The mine goes away at the end of the frame; another of the rig's colliders touching it
    // before then must not count.
    auto* mine = m.getComponent<game::MineDamage>();
    auto* capsule = y.rig->getComponent<eng::CharacterController>();
    // Both calls come without a frame between them, while the mine still exists. No regeneration
    // can run either, so the loss is compared with exactly 100.
    mine->OnTriggerEnter(*capsule);
    mine->OnTriggerEnter(*capsule);
    EXPECT_FLOAT_EQ(full - y.pc->hitpoints, 100.f);
    y.s.step();
    EXPECT_EQ(y.countNamed("MineExplosion"), 1);
}

// The number placed is the smaller of what the level asks for and the places there are: level 1
// gives 3 of 8, and level 2 asks for 6 but gets 4.
TEST(MineField, PlacesTheLevelsMinesOnItsPlacesInOrder) {
    struct Case {
        const char* what;
        int level;
        int places;
        int expected;
    };
    for (const Case& c : {Case{"level 0 asks for none", 0, 8, 0}, Case{"level 1 asks for three", 1, 8, 3},
                          Case{"more mines than places get one a place", 2, 4, 4}}) {
        SCOPED_TRACE(c.what);
        Yard y({.level = c.level, .rig = false});
        eng::SceneObject& field = y.s.instantiate("level/MineField");
        auto* spawner = field.getComponent<game::MinaSpawner>();
        // The field is switched off while its tables are replaced, and the frame after it comes
        // back on lets the spawner work from the new ones.
        field.setActive(false);
        spawner->mineNumbers = {0, 3, 6};
        // This keeps the template's first places. The loop below uses each of them without a
        // check, so the template has to supply at least eight.
        spawner->mineTransforms.resize(static_cast<size_t>(c.places));
        field.setActive(true);
        y.s.step();
        EXPECT_EQ(spawner->totalMines, c.expected);
        EXPECT_EQ(y.countNamed("Mine"), c.expected);
        for (int i = 0; i < c.places; ++i) {
            eng::SceneObject* place = spawner->mineTransforms[static_cast<size_t>(i)].get();
            // A mine becomes the child of its place, so the child count shows which places were
            // used. They must be filled from the front without gaps.
            const bool hasMine = place->transform().childCount() == 1;
            EXPECT_EQ(hasMine, i < c.expected) << "place " << i;
        }
    }
}

namespace {
// The game's content with one more template, test/Bomb: a bomb carrying PlantingBomb with id 10
// (the real bomb comes with the objective modes).
std::filesystem::path contentWithTestBomb() {
    namespace fs = std::filesystem;
    const fs::path real = fs::path(GAME_CONTENT_DIR);
    // The process id keeps test processes that run at the same time out of each other's
    // directories. Anything left under the same name is removed first, because creating a link
    // over an existing entry would throw.
    const fs::path dir = fs::temp_directory_path() / ("pickups_content_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "templates" / "test");
    // The templates directory is made for real and its entries are linked one by one. Linking it
    // whole would put the test bomb into the game's own content.
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "templates") fs::create_symlink(e.path(), dir / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "templates"))
        fs::create_symlink(e.path(), dir / "templates" / e.path().filename());
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before any scenario loads it.
    std::ofstream(dir / "templates" / "test" / "Bomb.json")
        << R"({"name": "Bomb", "components": [{"type": "PlantingBomb", "id": 10}]})";
    return dir;
}
} // namespace

// The bombs must be absent at 5.9 s and present at 6.1 s. The template's id is 10, so the three
// bombs are numbered 11, 12 and 13 in the order of their spots.
TEST(MineField, BombDiffusalBombsAppearSixSecondsInNumberedInOrder) {
    const std::filesystem::path content = contentWithTestBomb();
    Yard y({.mode = 2, .level = 1, .rig = false, .content = content});
    eng::SceneObject& layoutObj = y.s.create("Layout");
    // The layout stays off until its levels, handlers and bomb spots are all in place, so it never
    // starts with half-filled lists.
    layoutObj.setActive(false);
    auto& layout = y.s.add<LevelPlacemenetManager>(layoutObj);
    // The two entries differ on purpose: the selected level 1 asks for 3 bombs, so reading level
    // 0's entry would give 1 and fail.
    layout.bombInDiffusal = {1, 3};
    eng::SceneObject& level0 = y.s.create("Level 0", &layoutObj);
    eng::SceneObject& level1 = y.s.create("Level 1", &layoutObj);
    y.s.add<LevelHandlerScript>(level0);
    auto& handler = y.s.add<LevelHandlerScript>(level1);
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject& spot = y.s.create("Bomb Spot " + std::to_string(i), &level1);
        spot.transform().setPosition({static_cast<float>(i) * 3.f, 0, 10});
        handler.bombTransforms.emplace_back(&spot);
    }
    layout.levels = {&level0, &level1};
    layoutObj.setActive(true);

    eng::SceneObject& field = y.s.create("Field");
    field.setActive(false);
    auto& spawner = y.s.add<game::MinaSpawner>(field);
    spawner.bomb = eng::TemplateRef("test/Bomb");
    field.setActive(true);

    y.s.stepSeconds(5.9);
    EXPECT_TRUE(y.gm->bombs.empty());
    y.s.stepSeconds(0.2);
    ASSERT_EQ(y.gm->bombs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject* bomb = y.gm->bombs[static_cast<size_t>(i)].get();
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->getComponent<PlantingBomb>()->id, 10 + i + 1);
        // Each bomb must hang under the spot with its own index, which ties the numbering to the
        // order of the list.
        EXPECT_EQ(bomb->parent(), handler.bombTransforms[static_cast<size_t>(i)].get());
    }
    // Removing the directory deletes the links themselves and does not follow them, so the real
    // content stays.
    std::filesystem::remove_all(content);
}

TEST(KillZone, KillsTheRigOnContactAndNothingElseDoes) {
    Yard y;
    y.rig->addComponent<game::DestroyPlayerOnZone>();
    eng::SceneObject& wall = y.s.create("Harmless");
    wall.transform().setPosition({0, 0.5f, 6});
    y.s.add<eng::BoxCollider>(wall).setSize({3, 1, 3});
    // The harmless box is a trigger too, so walking into it shows that a trigger contact alone
    // does not kill.
    wall.getComponent<eng::BoxCollider>()->setIsTrigger(true);
    eng::SceneObject& zone = y.s.instantiate("level/KillZone");
    zone.transform().setPosition({0, 0.5f, -8});
    y.s.step();

    y.moveRig({0, 0, 6});
    EXPECT_GT(y.pc->hitpoints, 0.f);
    // The rig is destroyed further down, so a handle is taken now to check for that afterwards.
    eng::ObjectHandle rig(y.rig);
    y.moveRig({0, 0, -8}, 1);
    // The zone takes the hitpoints hugely below zero rather than just to zero, and this is read
    // before the two frames in which the rig is removed.
    EXPECT_LE(y.pc->hitpoints, -1e15f);
    y.s.step(2);
    EXPECT_FALSE(rig) << "a Solo death removes the rig";
}

TEST(Blast, NeverPlaysTheClipHeardLastAndMakesItTheLastOne) {
    const auto paths = [](const game::ClipList& clips) {
        std::vector<std::string> out;
        for (const auto& c : clips)
            out.push_back(c.path());
        return out;
    };
    // The clip is picked at random, so twelve seeds try different picks. A single run could avoid
    // entry 0 by luck.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        eng::test::Scenario s(eng::test::ScenarioOptions{.seed = seed});
        eng::SceneObject& b = s.instantiate("level/BarrelExplosion");
        auto* blast = b.getComponent<game::explosionForce>();
        // The list is copied before the first frame because the blast reorders it when it plays
        // its clip.
        const std::vector<std::string> before = paths(blast->explodeSounds);
        s.step();
        const std::vector<std::string> after = paths(blast->explodeSounds);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_NE(after[0], before[0]) << "entry 0 held the clip heard last";
        EXPECT_EQ(b.getComponent<eng::AudioSource>()->clip.path(), after[0]);
        // The old entry 0 took the played clip's place.
        const auto at = std::find(after.begin(), after.end(), before[0]);
        ASSERT_NE(at, after.end());
        // The two entries have swapped: if A, B, C becomes B, A, C, then A is now at index 1, and
        // index 1 used to hold B, the clip that was played. Nothing is lost from the list.
        EXPECT_EQ(before[static_cast<size_t>(at - after.begin())], after[0]);
    }
}
