/*
 * Watches the primary pointer each frame and, on the frame its touch begins, instantiates the
 * tracer at the spawn point's pose and sets its velocity once.
 */
#include "game/player/shoot_script.h"

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/physics/rigidbody.h"
#include "game/player/pointer.h"

namespace game {

void ShootScript::Update() {
    eng::World& world = eng::World::require();
    const eng::Touch* pointer = primaryPointer(eng::InputModule::of(world));
    if (!pointer || pointer->phase != eng::TouchPhase::Began || tracer.empty() || !tracerSpawnPoint) return;
    const eng::Transform& spawn = tracerSpawnPoint->transform();
    eng::SceneObject* copy = world.instantiate(tracer, spawn.position(), spawn.rotation());
    if (!copy) return;
    // A template without a Rigidbody is still spawned but gets no velocity.
    if (eng::Rigidbody* body = copy->getComponent<eng::Rigidbody>())
        body->setVelocity(transform().right() * tracerSpeed);
}

} // namespace game
