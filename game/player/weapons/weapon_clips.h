#pragma once
// Clips made in code for weapons whose model has none: each moves the child "Model" about its
// rest pose (local origin, no rotation) and ends there, or, without a "Model" child, only
// lasts its length (the behaviours time their actions by clip lengths).

#include "engine/anim/clip_player.h"

#include <string>

namespace game::weaponclips {

enum class Kind { Fire, Reload, Ready, Hide, Strike, StrikeBack, Throw, Spin };

// Adds the clip to the player unless it has one of that name. Call before the first play.
void ensure(eng::ClipPlayer& player, const std::string& name, Kind kind, float length, bool animateModel);

} // namespace game::weaponclips
