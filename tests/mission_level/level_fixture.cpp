/*
 * Builds a small level in code and drives it for the tests. The constructor creates the holder,
 * level manager and spawner switched off, fills in their fields, and start() then activates the
 * manager and steps one frame. Tests place their spawn points and change the tables between those
 * two calls, before the level reads them. After that kill() advances the kill count without a shot
 * being fired, and the two counting methods report what the spawner has done.
 */
#include "level_fixture.h"

#include "engine/core/world.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/mission/enemy/fighter_health.h"
#include "kits/ai/ai_fighter.h"

#include <gtest/gtest.h>

namespace leveltest {

const char* const kEnemyTemplates[5] = {"ai/PistolEnemy", "ai/ShotgunEnemy", "ai/AssaultEnemy",
                                        "ai/BossEnemy", "ai/RifleEnemy"};

namespace {

// The collider is 1 thick and centred at -0.5, so its top lies at y = 0, the height at which
// spawnPoint() puts its points. The mesh is built from a separate plane, and rebuild() has to come
// after that source and the cell sizes are set. A failed rebuild fails the test but does not stop
// the construction.
eng::SceneObject& floorWithMesh(eng::test::Scenario& s) {
    eng::SceneObject& floor = s.create("Floor");
    floor.transform().setLocalPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>()->setSize({200, 1, 200});
    eng::SceneObject& surface = s.create("Floor Surface");
    surface.transform().setLocalScale({200, 1, 200});
    auto& settings = s.createWith<eng::NavMeshSettings>("Navigation");
    settings.cellSize = 0.5f;
    settings.cellHeight = 0.2f;
    surface.addComponent<eng::NavMeshSource>()->shape = eng::NavSourceShape::Plane;
    EXPECT_TRUE(eng::NavigationSystem::of(s.world()).rebuild());
    return floor;
}

// Switching the object off before it gets any component lets the caller fill in the fields before
// it first becomes active.
eng::SceneObject& inactive(eng::test::Scenario& s, const char* name, eng::SceneObject* parent = nullptr) {
    eng::SceneObject& o = s.create(name, parent);
    o.setActive(false);
    return o;
}

} // namespace

// Members are initialised in the order the header declares them, so the scenario exists first and
// the holder exists before the spawner object that becomes its child. The comma expression lays
// the floor before the player is created.
SoloLevel::SoloLevel(LevelSetup setup)
    : msh(s.createWith<game::MMStatsHolder>("MMStatsHolder")), player((floorWithMesh(s), s.create("Player"))),
      holder(inactive(s, "Solo")), managerObject(inactive(s, "Level Manager")),
      spawnerObject(inactive(s, "Wave Spawner", &holder)), points(s.create("Spawn Points")),
      layout(s.add<game::LevelPlacemenetManager>(holder)), gm(s.add<game::GameManagerScript>(managerObject)),
      spawner(s.add<game::Spawner>(spawnerObject)) {
    msh.selectedMode = setup.mode;
    msh.selectedLevelID = setup.level;
    // The child order matters: child 0 is the start and child 1 the content, which the tests look
    // up by index. The tables grow in step with the levels and are indexed by the zero-based id,
    // so id 3 is the object named "Level 4".
    for (int i = 0; i < setup.levelCount; ++i) {
        eng::SceneObject& level = inactive(s, ("Level " + std::to_string(i + 1)).c_str(), &holder);
        s.create("Start", &level);
        inactive(s, "Content", &level);
        levels.push_back(&level);
        layout.levels.push_back(level.handle());
        layout.isKillBAse.push_back(true);
        layout.EnemiesInLevel.push_back(3);
        layout.bombInDiffusal.push_back(2);
    }
    layout.spawnerObj = spawnerObject.handle();
    spawner.radius = setup.searchRadius;
    gm.levelPlacementHolder = {holder.handle()};
    gm.bombDiffusal = {holder.handle()};
    gm.captureTheFlag = {holder.handle()};
    gm.totalTime = std::vector<int>(static_cast<size_t>(setup.levelCount), 300);
    gm.player = player.handle();
    for (const char* t : kEnemyTemplates)
        gm.Enemies.emplace_back(t);
    if (setup.withDance) dance = &s.createWith<PLayerEndDanceHandlerScript>("Victory");
}

eng::SceneObject& SoloLevel::spawnPoint(float x, float z) {
    eng::SceneObject& p = s.create("Spawn Point", &points);
    p.setTag(eng::Name("SpawnPoints"));
    p.transform().setLocalPosition({x, 0, z});
    auto* c = p.addComponent<eng::SphereCollider>();
    c->setRadius(0.3f);
    c->setIsTrigger(true);
    return p;
}

void SoloLevel::start() {
    managerObject.setActive(true);
    s.step(1);
}

void SoloLevel::kill() {
    // The count goes up before the notification, so listeners already see the new total. It is
    // capped: with 4 enemies, a fifth call leaves it at 4 but still raises the notification.
    gm.totalKilledEnemies = std::min(gm.totalKilledEnemies + 1, gm.totalInLevelEnemy);
    game::FighterHealth::EnemyDeath().emit();
    s.step(1);
}

// This counts fighters present in the world, and kill() itself removes none, so the number need
// not drop after a kill.
int SoloLevel::livingEnemies() {
    return static_cast<int>(s.world().findAll(kit::AIFighter::staticType()).size());
}

int SoloLevel::enemiesSpawned() const {
    return spawner.totalEnemiesSpawned;
}

} // namespace leveltest
