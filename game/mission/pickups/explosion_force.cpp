/*
 * Carries out a whole explosion from Start: it sets the rotation, finds an audio source if none
 * was assigned, schedules its own removal, then plays the sound and applies the blast. The removal
 * is delayed by waitTime, which also limits how long the sound can play if its source sits on this
 * object.
 */
#include "game/mission/pickups/explosion_force.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

#include <glm/gtc/quaternion.hpp>

#include <utility>

namespace game {

namespace {
const eng::Name kDamage("Damage");
}

void explosionForce::Start() {
    transform().setRotation(glm::quat(glm::radians(myrotation)));
    if (!myaudio) myaudio = getComponent<eng::AudioSource>();
    eng::World::require().destroy(&object(), waitTime);
    playSound();
    blast();
}

void explosionForce::playSound() {
    eng::AudioSource* source = myaudio.get();
    if (!source || explodeSounds.empty()) return;
    // Entry 0 is the clip heard last; with a single clip there is no other to choose.
    const int count = static_cast<int>(explodeSounds.size());
    // Drawing from 1 leaves out entry 0.
    const int a = count > 1 ? eng::random().range(1, count) : 0;
    source->setClip(explodeSounds[static_cast<size_t>(a)]);
    source->setPitch(0.9f + eng::random().range(0.f, 1.f) * 0.1f);
    source->Play();
    // With clips A, B, C and a draw of 2, C plays and the list becomes C, B, A.
    std::swap(explodeSounds[static_cast<size_t>(a)], explodeSounds[0]);
}

void explosionForce::blast() {
    const glm::vec3 centre = transform().position();
    eng::Physics::OverlapSphere(centre, radius, eng::kAllLayers, found_);
    for (eng::Collider* c : found_) {
        if (eng::Rigidbody* body = c->attachedRigidbody())
            body->AddExplosionForce(power, centre, radius, kUpwardsModifier);
        eng::SceneObject& o = c->object();
        // The layer is tested on the collider's own object, not on its body or parents.
        if (o.layer() == kEnemyLayer) {
            ENG_LOG_DEBUG("On Enemy");
            o.sendMessageUpwards(kDamage, damage);
        }
    }
}

} // namespace game
