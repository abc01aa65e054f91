/*
 * Advances the clock's time totals and frame count once per frame.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace eng {

void Clock::beginFrame(double frameDt, double realDt) {
    ++frameCount_;
    // The cap comes before scaling: at time scale 2, a 1 s hitch capped to 0.25 s adds 0.5 s of
    // game time.
    unscaledDeltaTime_ = static_cast<float>(std::min<double>(frameDt, maximumDeltaTime_));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    gameTime_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    realTime_ += realDt;
}

} // namespace eng
