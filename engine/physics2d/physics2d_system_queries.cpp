// Ray and overlap queries, answered with components.

#include <glm/trigonometric.hpp>

#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/rigidbody_2d.h"

namespace eng {

namespace {

// ignoreBody keeps its null default, so a query started inside or beside the caller's own body can
// report that body's colliders too.
QueryFilter2D filterOf(LayerMask layerMask, bool hitTriggers) {
    QueryFilter2D filter;
    filter.maskBits = layerMask;
    filter.hitTriggers = hitTriggers;
    return filter;
}

} // namespace

bool Physics2DSystem::raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask layerMask,
                              RaycastHit2D& hit) const {
    // Cleared before the cast, so a miss never leaves the caller with values from an earlier hit.
    hit = RaycastHit2D{};
    RayHit2D found;
    if (!backend_.rayCast(origin, direction, distance, found, filterOf(layerMask, queriesHitTriggers())))
        return false;
    // The backend answers with an id. If no component belongs to it the ray counts as a miss, and
    // hit keeps its cleared values.
    Collider2D* c = colliderOf(found.collider);
    if (!c) return false;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    // The share of the ray used up: a hit 2.5 m along a 10 m ray gives 0.25.
    hit.fraction = found.fraction;
    return true;
}

int Physics2DSystem::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask layerMask,
                                std::vector<RaycastHit2D>& hits) const {
    hits.clear();
    // rayScratch_ is a member reused between calls to save allocations, so two of these calls must
    // not overlap. The loop keeps the backend's order, and the returned count leaves out ids
    // without a component.
    backend_.rayCastAll(origin, direction, distance, rayScratch_, filterOf(layerMask, queriesHitTriggers()));
    for (const RayHit2D& found : rayScratch_) {
        Collider2D* c = colliderOf(found.collider);
        if (!c) continue;
        RaycastHit2D& hit = hits.emplace_back();
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.point = found.point;
        hit.normal = found.normal;
        hit.distance = found.distance;
        hit.fraction = found.fraction;
    }
    return static_cast<int>(hits.size());
}

namespace {

// Shared body of the overlap calls: query fills scratch with ids, which are then turned into
// components in the same order. Scratch is not cleared here, so query must replace its contents
// rather than append. With five ids of which one has no component, out holds four pointers and 4
// is returned.
template <class Query>
int collect(const Physics2DSystem& system, std::vector<ColliderId2D>& scratch, std::vector<Collider2D*>& out,
            Query&& query) {
    out.clear();
    query(scratch);
    for (ColliderId2D id : scratch)
        if (Collider2D* c = system.colliderOf(id)) out.push_back(c);
    return static_cast<int>(out.size());
}

} // namespace

int Physics2DSystem::overlapPoint(glm::vec2 point, LayerMask layerMask, std::vector<Collider2D*>& out) const {
    return collect(*this, overlapScratch_, out, [&](std::vector<ColliderId2D>& ids) {
        backend_.overlapPoint(point, ids, filterOf(layerMask, queriesHitTriggers()));
    });
}

int Physics2DSystem::overlapCircle(glm::vec2 center, float radius, LayerMask layerMask,
                                   std::vector<Collider2D*>& out) const {
    return collect(*this, overlapScratch_, out, [&](std::vector<ColliderId2D>& ids) {
        backend_.overlapCircle(center, radius, ids, filterOf(layerMask, queriesHitTriggers()));
    });
}

int Physics2DSystem::overlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, LayerMask layerMask,
                                std::vector<Collider2D*>& out) const {
    return collect(*this, overlapScratch_, out, [&](std::vector<ColliderId2D>& ids) {
        // The backend takes radians, so 90 degrees is passed on as about 1.571.
        backend_.overlapBox(center, size, glm::radians(angleDegrees), ids,
                            filterOf(layerMask, queriesHitTriggers()));
    });
}

} // namespace eng
