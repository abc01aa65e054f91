/*
 * Makes one trigger alternate between placing a bomb and setting it off. The placedBomb handle is
 * the whole state: empty means the next fire places, set means it detonates. After detonating, the
 * player gets the previous weapon back.
 */
#include "game/player/weapons/remoter.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/player/weapons/peer.h"
#include "game/player/weapons/remote_bomb.h"
#include "game/player/weapons/weaponselector.h"
#include "kits/shooter/object_pool.h"

namespace game {

namespace {
const peer::PeerType kWrapper("PlayerControllerWrapperScript");
}

void remoter::fire() {
    // The clip started at the end of fire blocks the next press until it has finished, so a bomb
    // cannot be placed and set off in one go.
    if (animationPlaying()) return;
    if (placedBomb)
        setbomb();
    else
        placebomb();
    playClip(fireAnim, fireAnimSpeed);
}

void remoter::placebomb() {
    if (placedBomb || projectile.empty()) return;
    const eng::SceneObject* body = player.get();
    const eng::Transform& from = body ? body->transform() : transform();
    glm::vec3 forward = from.forward();
    // Flattened so that looking up or down does not change the distance. Looking straight up
    // leaves almost no length to normalize, hence the fixed direction below.
    forward.y = 0.f;
    if (glm::length(forward) < 1e-4f) forward = glm::vec3(0.f, 0.f, 1.f);
    forward = glm::normalize(forward);
    glm::vec3 spot = from.position() + forward * placeDistance + glm::vec3(0.f, 1.f, 0.f);
    eng::RaycastHit ground;
    // The ray starts 1 above the player's position and reaches 5 down, so ground up to 4 below is
    // found. Layer 2 and triggers are skipped. Without ground the bomb stays at the raised spot.
    if (eng::Physics::Raycast(spot, glm::vec3(0.f, -1.f, 0.f), ground, 5.f, ~(1u << 2),
                              eng::QueryTriggerInteraction::Ignore))
        spot = ground.point;
    eng::SceneObject* bomb = kit::ObjectPool::of(eng::World::require())
                                 .spawn(projectile, spot, eng::Transform::fromEuler({0.f, 0.f, 0.f}));
    if (!bomb) return;
    if (RemoteBomb* rb = bomb->getComponent<RemoteBomb>()) rb->damage = damage;
    placedBomb = bomb->handle();
}

void remoter::setbomb() {
    eng::SceneObject* bomb = placedBomb.get();
    // Cleared even if the bomb is already gone, so the next fire places a new one.
    placedBomb.reset();
    if (bomb)
        if (RemoteBomb* rb = bomb->getComponent<RemoteBomb>()) rb->Detonate();
    playShotSound();
    giveBackLastWeapon();
}

void remoter::giveBackLastWeapon() {
    eng::SceneObject* body = player.get();
    if (eng::Component* wrapper = body ? kWrapper.on(*body) : nullptr) {
        wrapper->call("EquipWeaponLastWeapon");
        return;
    }
    // A negative slot means that no earlier weapon is known.
    if (weaponselector* inv = inventory.get(); inv && inv->slotBeforeCurrent() >= 0)
        inv->SwitchWeaponWithIndex(inv->slotBeforeCurrent());
}

} // namespace game
