/*
 * Moves the streak along its forward axis each frame and hands it to the pool once the due time,
 * set anew at each enabling, has passed.
 */
#include "kits/shooter/tracer_streak.h"

#include "engine/core/world.h"
#include "kits/shooter/object_pool.h"

namespace kit {

void TracerStreak::OnEnable() {
    dueAt_ = eng::clock().time() + lifetime;
}

void TracerStreak::OnDisable() {
    dueAt_ = 0.0;
}

void TracerStreak::Update() {
    eng::Clock& clock = eng::clock();
    eng::Transform& t = transform();
    t.setPosition(t.position() + t.forward() * (speed * clock.deltaTime()));
    if (clock.time() >= dueAt_) ObjectPool::of(eng::World::require()).release(object());
}

} // namespace kit
