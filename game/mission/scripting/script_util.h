#pragma once
// Small helpers shared by the level scripts: the selected mode, switching optional objects on
// and off (an empty reference skips the step) and the player test of trigger volumes.

#include "engine/core/handle.h"

#include <vector>

namespace eng {
class Collider;
class SceneObject;
} // namespace eng

namespace game::scripting {

// The selected mode of the cross-scene state (0 Solo when there is none).
int selectedMode();
int selectedEnvID();

void setActive(const eng::ObjectHandle& object, bool active);
void setActive(const std::vector<eng::ObjectHandle>& objects, bool active);

// Trigger volumes react to the player's body, which carries the "Player" tag.
bool isPlayer(const eng::Collider& other);

} // namespace game::scripting
