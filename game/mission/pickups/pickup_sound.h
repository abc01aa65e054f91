#pragma once
// One-shot sounds of pickups and hazards played where they happen, and the scene's audio manager.

#include "game/shell/sound_handler_script.h"

#include <glm/glm.hpp>

namespace game::pickup_sound {

// Plays the clip once from a short-lived source at `position`; an empty clip plays nothing.
void playAt(const Clip& clip, glm::vec3 position, float volume = 1.f);

// The audio manager, or nullptr when the scene has none.
SoundHandlerScript* audioManager();

} // namespace game::pickup_sound
