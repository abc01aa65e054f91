#include "game/mission/level/level_handler_script.h"

#include "engine/core/scene_object.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/level/level_placemenet_manager.h"

namespace game {

namespace {

void setActiveAll(const LevelHandlerScript::Objects& list, bool active) {
    for (const eng::ObjectHandle& h : list)
        if (eng::SceneObject* o = h.get()) o->setActive(active);
}

} // namespace

void LevelHandlerScript::Start() {
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (gm && isControllerDisable) gm->ToSetFpsController(false);
    setActiveAll(objDisableOnStart, false);
    setActiveAll(objEnableOnStart, true);
    if (gm) {
        gm->SwitchToFPSController();
        gm->ResetPlayerFPSPosition(fpsPlayerPos);
    }
    invoke("EnableMiniMap", 4.f);
    invoke("EnablingEnablingEnemy", 4.5f);
}

void LevelHandlerScript::Update() {
    if (isEnableOnClear || isOnce) return;
    const LevelPlacemenetManager* layout = LevelPlacemenetManager::Instance.get();
    const GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!layout || !gm || layout->enemyInSelectedLevel != gm->totalKilledEnemies) return;
    setActiveAll(objToEnableOnAllKills, true);
    isOnce = true;
}

void LevelHandlerScript::EnableMiniMap() {
    if (const GameManagerScript* gm = GameManagerScript::Instance.get())
        if (eng::SceneObject* map = gm->miniMap.get()) map->setActive(true);
}

} // namespace game
