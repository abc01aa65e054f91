#pragma once
// playerrotate: turns the player's body left and right from the look axis "Mouse X". The
// sensitivity comes from the stored "sensitivity" (half of it while "Aim" is held), look input
// is ignored while the game is paused, and the body eases towards the wanted yaw. On a ladder
// the body turns to face the ladder and the yaw starts again from that facing.

#include "engine/core/reflect.h"
#include "engine/input/named_inputs.h"
#include "game/player/look_common.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

class playerrotate : public eng::Component {
public:
    float sensitivityX = 6.f; // the sensitivity in use this frame
    float minimumX = -360.f;
    float maximumX = 360.f;
    float rotationX = 0.f;  // accumulated yaw, degrees
    float aimSens = 2.f;    // "sensitivity" x 0.5 from the first frame on
    float normalSens = 6.f; // "sensitivity" from the first frame on; the level's touch setting
    bool climbing = false;  // set by the player controller while on a ladder
    glm::vec3 ladderforward{0.f, 0.f, 1.f};
    glm::quat originalRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat tRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat ladderrotation{1.f, 0.f, 0.f, 0.f};
    eng::ObjectHandle UIM; // the in-level UI manager's object; empty: the scene's single one
    // A recoil kick that nothing drives; kept at rest for scene files.
    float offsetX = 0.f, totalOffsetX = 0.f, resetSpeed = 1.f, resetDelay = 0.f, maxKickback = 0.f,
          smoothFactor = 2.f;

    static float ClampAngle(float angle, float min, float max) { return clampLookAngle(angle, min, max); }

    void Start() override;
    void Update() override;

    ENG_COMPONENT(playerrotate, eng::Component,
                  ENG_FIELDS(sensitivityX, minimumX, maximumX, rotationX, aimSens, normalSens, climbing,
                             ladderforward, originalRotation, tRotation, ladderrotation, UIM, offsetX,
                             totalOffsetX, resetSpeed, resetDelay, maxKickback, smoothFactor))

private:
    GamePauseProbe pause_;
    eng::AxisId lookAxis_;
    eng::ButtonId aimButton_;
};

} // namespace game
