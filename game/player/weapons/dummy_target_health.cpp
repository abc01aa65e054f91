/*
 * Takes damage until health runs out, then counts the death, switches its colliders off, tells
 * listeners and starts a sequence that folds the pivot, waits and stands it up again. Respawn cuts
 * that sequence short and restores the same state at once.
 */
#include "game/player/weapons/dummy_target_health.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace game {

void DummyTargetHealth::Awake() {
    if (!pivot) pivot = object().handle();
    // The pose at Awake is what both the fold and the recovery start from.
    rest_ = pivot->transform().localRotation();
    health = maxHealth;
}

void DummyTargetHealth::Damage(float amount) {
    // Hits while down are ignored, so one fall counts as one death.
    if (dead) return;
    health -= amount;
    if (health > 0.f) return;
    health = 0.f;
    dead = true;
    ++deaths;
    setHitVolumesEnabled(false);
    // In the log so a scripted run can tell that its shots brought the target down.
    eng::logInfo("practice target '", object().name(), "' is down (", deaths,
                 deaths == 1 ? " time)" : " times)");
    TargetKilled.emit(*this);
    startSequence(fallAndRise());
}

void DummyTargetHealth::setHitVolumesEnabled(bool on) {
    std::vector<eng::Collider*> colliders;
    object().getComponentsInChildren(colliders, true);
    for (eng::Collider* c : colliders)
        c->setEnabled(on);
}

void DummyTargetHealth::Respawn() {
    // A fall still running would go on turning the pivot after it was stood up.
    stopAllSequences();
    standUp();
}

void DummyTargetHealth::standUp() {
    if (eng::SceneObject* p = pivot.get()) p->transform().setLocalRotation(rest_);
    health = maxHealth;
    dead = false;
    setHitVolumesEnabled(true);
}

eng::Sequence DummyTargetHealth::fallAndRise() {
    eng::SceneObject* p = pivot.get();
    const glm::quat standing = rest_;
    // Multiplying on the right folds about the pivot's own X axis, whatever its resting rotation.
    const glm::quat down = standing * glm::angleAxis(glm::radians(foldAngle), glm::vec3(1.f, 0.f, 0.f));
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps && p; ++i) {
        // One step a frame: step 6 of 12 is half way, step 12 is fully down.
        p->transform().setLocalRotation(glm::slerp(standing, down, static_cast<float>(i) / kSteps));
        co_await eng::NextFrame();
    }
    co_await eng::WaitForSeconds(respawnDelay);
    standUp();
}

} // namespace game
