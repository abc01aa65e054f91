#pragma once
// camerarotate: tilts the look camera up and down from the look axis "Mouse Y", at most 70
// degrees either way. Sensitivity from the stored "sensitivity" (half while "Aim" is held; the
// level's sensitivity buttons change normalSens), nothing while the game is paused, a slow idle
// sway while not aiming, and smoothing towards the wanted pitch. Only the pitch of the local
// rotation is written, so yaw and roll set by others stay.

#include "engine/core/reflect.h"
#include "engine/input/named_inputs.h"
#include "game/player/look_common.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

class camerarotate : public eng::Component {
public:
    float sensitivityY = 6.f;
    float minimumY = -70.f;
    float maximumY = 70.f;
    float rotationY = 0.f; // accumulated pitch, degrees; positive looks up
    float aimSens = 2.f;
    float normalSens = 6.f;
    float idleSway = 0.01f; // degrees per frame times sin(game time); 0 while aiming
    glm::quat originalRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat tRotation{1.f, 0.f, 0.f, 0.f};
    eng::ObjectHandle UIM; // the in-level UI manager's object; empty: the scene's single one
    float offsetY = 0.f, totalOffsetY = 0.f, resetSpeed = 1.f, resetDelay = 0.f, maxKickback = 0.f,
          smoothFactor = 2.f;

    static float ClampAngle(float angle, float min, float max) { return clampLookAngle(angle, min, max); }
    // The player controller's "dorecoil" on damage: accepted, no kick.
    void dorecoil(float recoil);

    void Start() override;
    void Update() override;

    ENG_COMPONENT(camerarotate, eng::Component,
                  ENG_FIELDS(sensitivityY, minimumY, maximumY, rotationY, aimSens, normalSens, idleSway,
                             originalRotation, tRotation, UIM, offsetY, totalOffsetY, resetSpeed, resetDelay,
                             maxKickback, smoothFactor),
                  ENG_OPS(dorecoil))

private:
    GamePauseProbe pause_;
    eng::AxisId lookAxis_;
    eng::ButtonId aimButton_;
};

} // namespace game
