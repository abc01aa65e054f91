#pragma once
// DeathCameraFall: the view of the dead-body object the player controller leaves behind. The
// camera sinks from its eye height to restHeight and rolls onto its side over fallTime seconds
// of game time, then tells the body the fall is over: the upward message
// "TriggerMissionFailedScreen" (the death relay raises the failed screen where the mode has
// one). "HideOtherUI" goes up at the start of the fall.

#include "engine/core/reflect.h"

#include <glm/vec3.hpp>

namespace game {

class DeathCameraFall : public eng::Component {
public:
    float fallTime = 1.2f;    // seconds
    float restHeight = 0.3f;  // local height at the end, metres
    float rollAngle = 75.f;   // degrees about the view axis at the end
    float pitchAngle = -20.f; // degrees at the end (negative looks up)
    float holdTime = 1.2f;    // seconds on the ground before the failed screen

    void Start() override;
    void Update() override;

    ENG_COMPONENT(DeathCameraFall, eng::Component,
                  ENG_FIELDS(fallTime, restHeight, rollAngle, pitchAngle, holdTime))

private:
    glm::vec3 startPosition_{0.f};
    glm::vec3 startAngles_{0.f};
    float elapsed_ = 0.f;
    bool done_ = false;
};

} // namespace game
