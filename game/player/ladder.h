#pragma once
// Ladder: the trigger volume of a ladder. While the player's body stays inside it, it tells the
// player controller to climb: the climbing direction (bottom to top), the point on the ladder
// line at the player's height that the body is pulled to, and the facing (the volume's
// backward axis, so the volume's +Z points away from the rungs towards the approaching player).
// Leaving the volume ends the climb.

#include "engine/core/reflect.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

class Ladder : public eng::Component {
public:
    eng::ObjectHandle ladderTop, ladderBottom;
    glm::quat myrotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 direction{0.f, 1.f, 0.f}; // top minus bottom
    glm::vec3 wantedLadderposition{0.f};
    float ControllerY = 0.f;
    float lengthDiagonal = 0.f;
    glm::vec3 delta{0.f};
    float lengthB = 0.f;
    float wantedZ = 0.f, wantedX = 0.f;
    bool test = false; // a player is inside

    void Start() override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    ENG_COMPONENT(Ladder, eng::Component,
                  ENG_FIELDS(ladderTop, ladderBottom, myrotation, direction, wantedLadderposition,
                             ControllerY, lengthDiagonal, delta, lengthB, wantedZ, wantedX, test))
};

} // namespace game
