/*
 * attach() stores the effect's pose in the target's local space, and follow() rebuilds the world
 * pose from it when the target's transform version changes. LateUpdate first checks for expiry or
 * a lost target and then releases the object to the pool instead of following.
 */
#include "kits/shooter/impact_effect.h"

#include "engine/core/world.h"
#include "kits/shooter/object_pool.h"

namespace kit {

void ImpactEffect::attach(eng::SceneObject& target) {
    target_ = target.handle();
    const eng::Transform& t = target.transform();
    const eng::Transform& self = transform();
    localPosition_ = t.inverseTransformPoint(self.position());
    localRotation_ = glm::normalize(glm::inverse(t.rotation()) * self.rotation());
    seenVersion_ = t.worldVersion();
}

void ImpactEffect::OnEnable() {
    dueAt_ = eng::clock().time() + lifetime;
    // Enabling clears the target, so attach() has to come after activation.
    target_.reset();
}

void ImpactEffect::OnDisable() {
    target_.reset();
}

void ImpactEffect::follow() {
    eng::SceneObject* target = target_.get();
    if (!target) return;
    const eng::Transform& t = target->transform();
    const uint32_t version = t.worldVersion();
    if (version == seenVersion_) return; // a still wall costs one compare
    seenVersion_ = version;
    transform().setPositionAndRotation(t.transformPoint(localPosition_), t.rotation() * localRotation_);
}

void ImpactEffect::LateUpdate() {
    // A null handle means never attached, which is not a loss: such an effect simply lives out its
    // time.
    const bool lostTarget =
        !target_.isNull() && (!target_.get() || target_->isDestroyQueued() || !target_->activeInHierarchy());
    if (lostTarget || eng::clock().time() >= dueAt_) {
        ObjectPool::of(eng::World::require()).release(object());
        return;
    }
    follow();
}

} // namespace kit
