#pragma once
// What the two look components share: the angle clamp, the smoothing rate and the pause probe.

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/player/peer_access.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

// Seconds^-1 of the slerp towards the wanted look rotation (capped at one step per frame).
inline constexpr float kLookSmoothing = 12.5f;

// The rotation whose +Z points along forward with +Y as close to up as possible (identity for a
// zero or vertical forward).
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

// An angle below -360 gets 360 added, above 360 gets 360 subtracted, then it is clamped.
float clampLookAngle(float angle, float min, float max);

// Reads the in-level UI manager's pause flag: from the scene-configured manager object when
// set, else from the scene's single UIManagerScript (a library above this one, so by name).
// No manager reads as not paused.
class GamePauseProbe {
public:
    bool paused(const eng::ObjectHandle& uim);

private:
    eng::Handle<eng::Component> manager_;
    eng::ObjectHandle resolvedFor_; // the UIM the manager was found for
    peer_access::PeerField isGamePause_{eng::Name("isGamePause")};
};

} // namespace game
