/*
 * Prepares the level once in Start, then waits in Update for the kill count to meet the layout's
 * target and switches on the follow-up objects. The order in Start matters: objects are switched
 * before the navigation mesh is rebuilt, and the player is placed before the look script takes
 * over the new facing. Both managers are reached through their Instance handles, and either may be
 * absent.
 */
#include "game/mission/level/level_handler_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/level/level_placemenet_manager.h"
#include "game/player/player_rotate.h"

namespace game {

namespace {

void setActiveAll(const LevelHandlerScript::Objects& list, bool active) {
    for (const eng::ObjectHandle& h : list)
        if (eng::SceneObject* o = h.get()) o->setActive(active);
}

// Whether any of the objects carries navigation geometry (a roadblock closing a street).
bool shapesTheGround(const LevelHandlerScript::Objects& list) {
    // Inactive children count too, since the objects just switched off also change the mesh.
    for (const eng::ObjectHandle& h : list)
        if (const eng::SceneObject* o = h.get())
            if (o->getComponentInChildren<eng::NavMeshSource>(true)) return true;
    return false;
}

} // namespace

void LevelHandlerScript::Start() {
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (gm && isControllerDisable) gm->ToSetFpsController(false);
    setActiveAll(objDisableOnStart, false);
    // Enabling comes second, so an object in both lists ends up on.
    setActiveAll(objEnableOnStart, true);
    // The mesh was built at the scene load without this level's switched objects.
    if (shapesTheGround(objDisableOnStart) || shapesTheGround(objEnableOnStart)) {
        eng::NavigationSystem& nav = eng::NavigationSystem::of(eng::World::require());
        if (!nav.rebuild())
            eng::logError("LevelHandlerScript: the navigation mesh could not be rebuilt: ",
                          nav.lastBuildError());
    }
    if (gm) {
        gm->SwitchToFPSController();
        gm->ResetPlayerFPSPosition(fpsPlayerPos);
        // The horizontal look eases the body towards the facing it started with: the start
        // pose's facing becomes that rest facing.
        if (playerrotate* look = gm->playerRotator.get()) {
            // Read after ResetPlayerFPSPosition, or the facing from before the move would become
            // the rest facing.
            look->originalRotation = look->transform().localRotation();
            look->tRotation = look->originalRotation;
            look->rotationX = 0.f;
        }
    }
    invoke("EnableMiniMap", 4.f);
    invoke("EnablingEnablingEnemy", 4.5f);
}

void LevelHandlerScript::Update() {
    if (isEnableOnClear || isOnce) return;
    const LevelPlacemenetManager* layout = LevelPlacemenetManager::Instance.get();
    const GameManagerScript* gm = GameManagerScript::Instance.get();
    // While either manager is missing, the test is simply repeated next frame. With a target of
    // 12, the objects come on in the frame that finds 12 kills, and isOnce then ends the checks.
    if (!layout || !gm || layout->enemyInSelectedLevel != gm->totalKilledEnemies) return;
    setActiveAll(objToEnableOnAllKills, true);
    isOnce = true;
}

void LevelHandlerScript::EnableMiniMap() {
    if (const GameManagerScript* gm = GameManagerScript::Instance.get())
        if (eng::SceneObject* map = gm->miniMap.get()) map->setActive(true);
}

} // namespace game
