/*
 * Replaces the bomb with its explosion and returns the bomb to the pool.
 */
#include "game/player/weapons/remote_bomb.h"

#include "engine/core/world.h"
#include "game/player/weapons/weapon_explosion.h"
#include "kits/shooter/object_pool.h"

namespace game {

void RemoteBomb::Detonate() {
    kit::ObjectPool& pool = kit::ObjectPool::of(eng::World::require());
    if (eng::SceneObject* blast =
            pool.spawn(explosion, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f)))
        if (WeaponExplosion* e = blast->getComponent<WeaponExplosion>()) e->damage = damage;
    // Comes last, because the spawn above still reads the bomb's position and damage.
    pool.release(object());
}

} // namespace game
