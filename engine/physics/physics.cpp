/*
 * Forwards game code's queries and settings to the current physics system and its backend. A query
 * combines the layer mask with the resolved trigger choice into a filter, runs on the backend, and
 * has its raw hits turned into colliders through their user ids. Queries returning lists first
 * collect into buffers owned by the system, then replace the caller's list. Most calls need a
 * current system.
 */
#include "engine/physics/physics.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace eng {

SceneObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    // Null when the handle yields no collider, so callers must check before use.
    return c ? &c->object() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::current();
    ShapeHit hit;
    // Only the yes or no answer is returned; the hit details are dropped.
    return system.backend().raycast(origin, direction, maxDistance, hit,
                                    QueryFilter{layerMask, system.hitsTriggers(triggers)});
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::current();
    ShapeHit found;
    // On a miss the caller's hit is left as it was, so it may still hold an earlier result.
    if (!system.backend().raycast(origin, direction, maxDistance, found,
                                  QueryFilter{layerMask, system.hitsTriggers(triggers)}))
        return false;
    system.fillHit(found, hit);
    return true;
}

size_t Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit>& hits,
                           float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::current();
    // This buffer belongs to the system, so its contents last only until something else fills it.
    // The hits are therefore converted into the caller's vector before returning.
    std::vector<ShapeHit>& found = system.scratchHits();
    system.backend().raycastAll(origin, direction, maxDistance, found,
                                QueryFilter{layerMask, system.hitsTriggers(triggers)});
    hits.clear();
    for (const ShapeHit& h : found) {
        if (!PhysicsSystem::colliderOf(h.shapeUserId)) continue; // a body made on the backend directly
        // The new element is filled in place. Skipped hits add none, so the count returned can be
        // lower than the backend's.
        system.fillHit(h, hits.emplace_back());
    }
    return hits.size();
}

bool Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::current();
    ShapeHit found;
    if (!system.backend().sphereCast(origin, radius, direction, maxDistance, found,
                                     QueryFilter{layerMask, system.hitsTriggers(triggers)}))
        return false;
    system.fillHit(found, hit);
    return true;
}

size_t Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask,
                              std::vector<Collider*>& results, QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::current();
    std::vector<OverlapHit>& found = system.scratchOverlaps();
    system.backend().overlapSphere(center, radius, found,
                                   QueryFilter{layerMask, system.hitsTriggers(triggers)});
    results.clear();
    // The backend's order is kept, and shapes without a collider component are left out.
    for (const OverlapHit& h : found)
        if (Collider* c = PhysicsSystem::colliderOf(h.shapeUserId)) results.push_back(c);
    return results.size();
}

size_t Physics::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                              LayerMask layerMask, QueryTriggerInteraction triggers) {
    // Only the argument order differs; the mask in third place selects the other overload.
    return OverlapSphere(center, radius, layerMask, results, triggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The pair is recorded by body id, so two colliders on one rigid body share the setting.
    PhysicsSystem::current().backend().setIgnoreCollision(a.bodyId(), b.bodyId(), ignore);
}

bool Physics::GetIgnoreCollision(Collider& a, Collider& b) {
    return PhysicsSystem::current().backend().isIgnoringCollision(a.bodyId(), b.bodyId());
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The system stores whether layers collide, the opposite of ignoring, so the flag is inverted
    // here and again when read back. A negative layer changes nothing.
    PhysicsSystem::current().setLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A negative layer never collides in the system's answer, so (-1, 3) is reported as ignored.
    return !PhysicsSystem::current().layersCollide(layerA, layerB);
}

glm::vec3 Physics::gravity() {
    return PhysicsSystem::current().backend().gravity();
}

void Physics::setGravity(glm::vec3 g) {
    PhysicsSystem::current().backend().setGravity(g);
}

bool Physics::queriesHitTriggers() {
    return PhysicsSystem::current().queriesHitTriggers();
}

void Physics::setQueriesHitTriggers(bool hit) {
    PhysicsSystem::current().setQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
    // Runs the same sync that opens a fixed step, without stepping, so queries made right after
    // see moved transforms.
    PhysicsSystem::current().syncTransforms();
}

} // namespace eng
