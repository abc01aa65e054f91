#pragma once
// The cooldown ring both consumable buttons refill after a use.

#include "engine/ui/image.h"

namespace game::cooldown {

// Real seconds between two ring steps, and the fill added per step: 50 steps, about 2.5 s.
inline constexpr float kStepSeconds = 0.05f;
inline constexpr float kStepFill = 0.02f;
inline constexpr int kSteps = 50;

inline void setRing(const eng::Handle<eng::Image>& ring, float fill) {
    if (eng::Image* image = ring.get()) image->setFillAmount(fill);
}

} // namespace game::cooldown
