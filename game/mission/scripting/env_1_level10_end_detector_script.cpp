/*
 * Turns the player's first entry into the closing cut-scene and, on a separate call, asks the
 * interface for the complete screen. isOnce is set before the other steps, so a repeated entry
 * cannot start the scene again.
 */
#include "game/mission/scripting/env_1_level10_end_detector_script.h"

#include "engine/core/scene_object.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/scripting/script_util.h"
#include "game/mission/ui_manager_script.h"

namespace game {

using scripting::setActive;

void Env_1Level10EndDetectorScript::OnTriggerEnter(eng::Collider& other) {
    if (isOnce || !scripting::isPlayer(other)) return;
    isOnce = true;
    if (GameManagerScript* gm = GameManagerScript::Instance.get()) gm->ToSetFpsController(false);
    setActive(effect, false);
    if (eng::Animator* chief = policeChiefAnimator.get()) chief->SetTrigger("isTalk");
    setActive(cutSceneData, true);
    setActive(objToEnable, true);
    // Runs last, so an object listed both here and in objToEnable ends up hidden.
    setActive(objToDisable, false);
}

void Env_1Level10EndDetectorScript::TriggerMissionCompleteScreen() {
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->TriggerScreen(kScreenComplete, 5.f);
}

} // namespace game
