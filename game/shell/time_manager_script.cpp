/*
 * Controls the clock's time scale: slow motion drops it, Update() eases it back to 1, and a stop
 * holds it at 0.
 */
#include "game/shell/time_manager_script.h"

#include "engine/core/world.h"

#include <algorithm>

namespace game {

void TimeManagerScript::Awake() {
    if (!Instance.get()) Instance = eng::Handle<TimeManagerScript>(this);
    eng::Clock& clock = eng::World::require().clock();
    // Clears a slowdown or stop still on the clock; a faster scale is kept.
    if (clock.timeScale() < 1.f) clock.setTimeScale(1.f);
}

void TimeManagerScript::DoSlowMotion() {
    eng::Clock& clock = eng::World::require().clock();
    clock.setTimeScale(slowDownFactor);
    clock.setFixedDeltaTime(clock.timeScale() * 0.2f);
}

void TimeManagerScript::Update() {
    if (!isTime || inLevelUiPaused) return;
    eng::World& world = eng::World::require();
    if (!world.findWithTag("Player")) return;
    eng::Clock& clock = world.clock();
    // Unscaled time, or the slowdown would slow its own recovery: with a length of 2, a 0.02 s
    // frame adds 0.01. A length of zero or less restores full speed in one frame.
    const float step = slowDownLength > 0.f ? clock.unscaledDeltaTime() / slowDownLength : 1.f;
    clock.setTimeScale(std::clamp(clock.timeScale() + step, 0.f, 1.f));
}

void TimeManagerScript::StopTime() {
    // Without this, Update() would raise the scale from 0 again.
    isTime = false;
    eng::World::require().clock().setTimeScale(0.f);
}

void TimeManagerScript::StartTime() {
    isTime = true;
    eng::World::require().clock().setTimeScale(1.f);
}

}  // namespace game
