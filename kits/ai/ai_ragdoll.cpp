/*
 * Hands a body over from animation to physics, once. Awake settles which rigidbodies count as
 * bones and holds them kinematic. activate then switches off whatever drives the pose, stops the
 * body's own colliders from hitting each other, frees the bones and pushes the one nearest the
 * hit. The ragdolled_ flag makes later calls do nothing.
 */
#include "kits/ai/ai_ragdoll.h"

#include "kits/ai/damage_info.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <glm/geometric.hpp>

#include <limits>

namespace kit {

namespace {
template <class T>
void disableAll(eng::SceneObject& root) {
    std::vector<T*> found;
    root.getComponentsInChildren(found, true);
    for (T* c : found)
        c->setEnabled(false);
}
} // namespace

void AIRagdoll::Awake() {
    // A list filled in beforehand is kept as it stands, so it can name just some of the bodies;
    // the tree is searched only when it is empty.
    if (bones.empty()) {
        std::vector<eng::Rigidbody*> found;
        object().getComponentsInChildren(found, true);
        for (eng::Rigidbody* b : found)
            bones.emplace_back(b);
    }
    for (const auto& b : bones)
        if (eng::Rigidbody* body = b.get()) body->setIsKinematic(true);
}

void AIRagdoll::activate(const DamageInfo* hit) {
    if (ragdolled_) return;
    ragdolled_ = true;
    disableAll<eng::NavMeshAgent>(object());
    disableAll<eng::Animator>(object());
    disableAll<eng::ClipPlayer>(object());

    // Parts of one body overlap at the joints; left to collide they would fling it apart.
    std::vector<eng::Collider*> parts;
    for (const auto& b : bones)
        if (eng::Rigidbody* body = b.get())
            for (eng::Collider* c : body->attachedColliders())
                parts.push_back(c);
    // Visits each unordered pair once, so 20 colliders give 190 pairs. Colliders on the same
    // rigidbody move as one and are skipped.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            if (parts[i]->attachedRigidbody() != parts[j]->attachedRigidbody())
                eng::Physics::IgnoreCollision(*parts[i], *parts[j]);

    // Squared distances rank the same as distances and need no square root. They are measured to
    // each bone's position, not its surface, so a long bone can lose to a neighbour whose origin
    // lies closer to the hit.
    eng::Rigidbody* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& b : bones) {
        eng::Rigidbody* body = b.get();
        if (!body) continue;
        body->setIsKinematic(false);
        body->setUseGravity(true);
        body->WakeUp();
        if (hit) {
            const glm::vec3 d = body->transform().position() - hit->point;
            if (glm::dot(d, d) < best) {
                best = glm::dot(d, d);
                nearest = body;
            }
        }
    }
    // The direction may have any length, so it is normalized here; the length test keeps a zero
    // vector from becoming NaN. The push waits until the loop has compared all bones and made them
    // dynamic.
    if (nearest && hit && glm::dot(hit->direction, hit->direction) > 0.f)
        nearest->AddForceAtPosition(glm::normalize(hit->direction) * deathImpulse, hit->point,
                                    eng::ForceMode::Impulse);
}

} // namespace kit
