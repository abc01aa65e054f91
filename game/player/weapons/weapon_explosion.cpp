/*
 * Applies a blast in two passes over a single sphere query: physics bodies are pushed first, then
 * damage is sent per object tree. OnEnable arms it, the next Update fires it once, and the delayed
 * Remove returns it to the pool. The result lists are members, so repeated blasts reuse their
 * storage.
 */
#include "game/player/weapons/weapon_explosion.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/player/weapons/weapon_keys.h"
#include "kits/shooter/object_pool.h"

#include <algorithm>

namespace game {

void damageOncePerTree(const std::vector<eng::Collider*>& colliders, eng::LayerMask layers, float amount,
                       std::vector<eng::SceneObject*>& done) {
    done.clear();
    for (eng::Collider* c : colliders) {
        eng::SceneObject& o = c->object();
        // Tested before the root is recorded, so a collider on another layer does not use up its
        // tree's one message.
        if ((layers & (1u << o.layer())) == 0) continue;
        eng::SceneObject* root = &o.transform().root()->object();
        if (std::find(done.begin(), done.end(), root) != done.end()) continue;
        done.push_back(root);
        o.sendMessageUpwards(WeaponNames::get().damage, amount);
    }
}

void WeaponExplosion::Awake() {
    // Kept because a spawner may overwrite damage for a single blast.
    templateDamage_ = damage;
}

void WeaponExplosion::OnEnable() {
    // Goes off in its first frame, so whoever spawned it can still set its damage.
    pending_ = true;
    invoke("Remove", lifetime);
}

void WeaponExplosion::Update() {
    if (!pending_) return;
    pending_ = false;
    Explode();
}

void WeaponExplosion::OnDisable() {
    cancelInvoke("Remove");
    damage = templateDamage_; // a pooled blast starts from its own damage again
}

void WeaponExplosion::Explode() {
    const glm::vec3 centre = transform().position();
    if (!myaudio) myaudio = getComponent<eng::AudioSource>();
    if (eng::AudioSource* s = myaudio.get(); s && !explodeSounds.empty() && s->isActiveAndEnabled()) {
        const Clip& clip = explodeSounds[static_cast<size_t>(
            eng::random().range(0, static_cast<int>(explodeSounds.size())))];
        // Pitch varies between 0.9 and 1.0, so repeated blasts do not sound identical.
        s->setPitch(0.9f + eng::random().range(0.f, 1.f) * 0.1f);
        if (clip) s->PlayOneShot(clip);
    }
    eng::Physics::OverlapSphere(centre, radius, eng::kAllLayers, found_);
    pushed_.clear();
    for (eng::Collider* c : found_) {
        eng::Rigidbody* body = c->attachedRigidbody();
        // A body built from several colliders appears several times in the query result but must
        // be pushed once.
        if (!body || std::find(pushed_.begin(), pushed_.end(), body) != pushed_.end()) continue;
        pushed_.push_back(body);
        body->AddExplosionForce(power, centre, radius, 3.f);
    }
    damageOncePerTree(found_, damageMask, damage, damaged_);
}

void WeaponExplosion::Remove() {
    kit::ObjectPool::of(eng::World::require()).release(object());
}

} // namespace game
