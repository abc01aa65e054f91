/*
 * Finds the point on the line between the ladder's two end objects that matches the player's
 * height, and hands it to the playercontroller on each stay callback. Start captures the rotation
 * and direction once, while the line is worked out from the current end positions. OnTriggerStay
 * sets climbladder and OnTriggerExit clears it.
 */
#include "game/player/ladder.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/player/player_controller.h"

#include <cmath>

namespace game {

namespace {
const eng::Name kPlayerTag("Player");
}

void Ladder::Start() {
    myrotation = transform().rotation();
    if (ladderTop && ladderBottom)
        direction = ladderTop->transform().position() - ladderBottom->transform().position();
}

void Ladder::OnTriggerStay(eng::Collider& other) {
    if (!other.compareTag(kPlayerTag)) {
        test = false;
        return;
    }
    // The other rig's body is tagged "Player" too but does not climb.
    playercontroller* pc = other.getComponent<playercontroller>();
    if (!pc || !ladderTop || !ladderBottom) return;
    const glm::vec3 top = ladderTop->transform().position();
    const glm::vec3 bottom = ladderBottom->transform().position();

    ControllerY = other.transform().position().y;
    test = true;
    delta = top - bottom;
    lengthDiagonal = std::sqrt(delta.x * delta.x + delta.z * delta.z);
    // Both tests guard divisions below, one by the horizontal length and one by the height
    // difference.
    if (lengthDiagonal == 0.f || top.y == bottom.y) {
        // Upright: the ladder line is the bottom's vertical.
        wantedX = bottom.x;
        wantedZ = bottom.z;
    } else {
        // Slanted: the point of the line at the player's height.
        lengthB = lengthDiagonal * (ControllerY - bottom.y) / (top.y - bottom.y);
        // With ends at (0, 0, 0) and (3, 6, 4) lengthDiagonal is 5. At height 3 lengthB is 2.5,
        // giving x 1.5 and z 2. Heights beyond the ends extend the line, as nothing is clamped.
        wantedX = bottom.x + delta.x * lengthB / lengthDiagonal;
        wantedZ = bottom.z + delta.z * lengthB / lengthDiagonal;
    }
    wantedLadderposition = glm::vec3(wantedX, ControllerY, wantedZ);

    pc->climbdirection = direction;
    pc->climbladder = true;
    pc->ladderposition = wantedLadderposition;
    pc->ladderforward = -transform().forward();
    pc->ladderRotation = myrotation;
}

void Ladder::OnTriggerExit(eng::Collider& other) {
    if (!other.compareTag(kPlayerTag)) return;
    if (playercontroller* pc = other.getComponent<playercontroller>()) pc->climbladder = false;
    test = false;
}

} // namespace game
