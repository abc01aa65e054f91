/*
 * Static front for scene queries and global 2D settings, forwarding to the physics system. Queries
 * use the current system and report nothing when there is none, while settings go through the
 * required world. The single-result overlaps run the full query into one shared vector and return
 * its first entry.
 */
#include "engine/physics2d/physics2d.h"

#include "engine/core/world.h"
#include "engine/physics2d/physics2d_system.h"

namespace eng {

namespace {

// Queries before any 2D component started find nothing; settings need the system itself.
Physics2DSystem* queries() {
    return Physics2DSystem::current();
}

Physics2DSystem& settings() {
    return Physics2DSystem::of(World::require());
}

// Shared by the single-result overlap forms; the game's frame is single-threaded.
std::vector<Collider2D*>& scratch() {
    // Being static, the vector keeps its capacity, so repeated single-result queries need not
    // allocate each time. Each use overwrites the last one's results, so no reference to it may be
    // kept across queries.
    static std::vector<Collider2D*> found;
    return found;
}

Collider2D* first(std::vector<Collider2D*>& found) {
    // This is whichever collider the system listed first; nothing here picks the nearest one.
    return found.empty() ? nullptr : found.front();
}

} // namespace

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask layerMask) {
    // A default hit is returned unchanged when there is no system to ask.
    RaycastHit2D hit;
    if (Physics2DSystem* system = queries()) system->raycast(origin, direction, distance, layerMask, hit);
    return hit;
}

int Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask layerMask,
                          std::vector<RaycastHit2D>& results) {
    // Clearing before the system check means a caller that reuses its vector never sees hits from
    // an earlier query, even when 0 is returned for lack of a system.
    results.clear();
    Physics2DSystem* system = queries();
    return system ? system->raycastAll(origin, direction, distance, layerMask, results) : 0;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                LayerMask layerMask) {
    std::vector<RaycastHit2D> results;
    RaycastAll(origin, direction, distance, layerMask, results);
    return results;
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 point, float radius, LayerMask layerMask) {
    OverlapCircleAll(point, radius, layerMask, scratch());
    return first(scratch());
}

int Physics2D::OverlapCircleAll(glm::vec2 point, float radius, LayerMask layerMask,
                                std::vector<Collider2D*>& results) {
    results.clear();
    Physics2DSystem* system = queries();
    return system ? system->overlapCircle(point, radius, layerMask, results) : 0;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, LayerMask layerMask) {
    OverlapPointAll(point, layerMask, scratch());
    return first(scratch());
}

int Physics2D::OverlapPointAll(glm::vec2 point, LayerMask layerMask, std::vector<Collider2D*>& results) {
    results.clear();
    Physics2DSystem* system = queries();
    return system ? system->overlapPoint(point, layerMask, results) : 0;
}

Collider2D* Physics2D::OverlapBox(glm::vec2 point, glm::vec2 size, float angleDegrees, LayerMask layerMask) {
    // This form has no All variant to clear the shared vector for it, so it must do so itself, or
    // first() could return a collider left by an earlier overlap.
    scratch().clear();
    if (Physics2DSystem* system = queries())
        system->overlapBox(point, size, angleDegrees, layerMask, scratch());
    return first(scratch());
}

glm::vec2 Physics2D::gravity() {
    return settings().gravity();
}

void Physics2D::setGravity(glm::vec2 gravity) {
    settings().setGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The system stores which layers do collide, so the flag is inverted here and again in the
    // getter: ignore = true is stored as false and reads back as true.
    settings().setLayersCollide(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !settings().layersCollide(layer1, layer2);
}

} // namespace eng
