/*
 * Sets its deadline on each enable rather than once at creation, so re-enabling the same object
 * starts a full waitTime again; hitpoints play no part.
 */
#include "game/player/weapons/grenade.h"

#include "engine/core/world.h"
#include "kits/shooter/object_pool.h"

namespace game {

void grenade::OnEnable() {
    explodeAt_ = eng::clock().time() + waitTime;
}

void grenade::Update() {
    if (eng::clock().time() < explodeAt_) return;
    kit::ObjectPool& pool = kit::ObjectPool::of(eng::World::require());
    const eng::Transform& t = transform();
    pool.spawn(explosion, t.position(), t.rotation());
    pool.release(object());
}

} // namespace game
