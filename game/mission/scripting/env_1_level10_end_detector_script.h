#pragma once
// The goal of a scripted level: when the player walks into its volume (once), the first-person
// controller goes off, the goal marker goes, the police chief starts talking ("isTalk") and the
// closing cut-scene and its objects come up. The cut-scene ends by calling
// TriggerMissionCompleteScreen, which shows the mission complete screen 5 s of real time later.

#include "engine/anim/animator.h"
#include "engine/core/reflect.h"

#include <vector>

namespace game {

class Env_1Level10EndDetectorScript : public eng::Component {
public:
    using Objects = std::vector<eng::ObjectHandle>;

    bool isOnce = false;
    eng::Handle<eng::Animator> policeChiefAnimator; // trigger "isTalk"
    eng::ObjectHandle tpsPlayerPos;                 // not read
    eng::ObjectHandle effect;
    Objects cutSceneData, objToEnable, objToDisable;

    void OnTriggerEnter(eng::Collider& other) override;
    void TriggerMissionCompleteScreen();

    ENG_COMPONENT(Env_1Level10EndDetectorScript, eng::Component,
                  ENG_FIELDS(isOnce, policeChiefAnimator, tpsPlayerPos, effect, cutSceneData, objToEnable,
                             objToDisable),
                  ENG_OPS(TriggerMissionCompleteScreen))
};

} // namespace game
