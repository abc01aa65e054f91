/*
 * Turns shots into pooled objects: tracers or bubbles along the line of fire, and impacts laid on
 * a surface. Start() fills the tracer and bubble pools; impacts are not prewarmed, so their first
 * spawns build objects. The two rotation helpers give each spawn its pose.
 */
#include "kits/shooter/weapon_effects.h"

#include "engine/core/world.h"
#include "kits/shooter/impact_effect.h"
#include "kits/shooter/object_pool.h"
#include "kits/shooter/tracer_streak.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace kit {

glm::quat surfaceRotation(const glm::vec3& up, float rollDegrees) {
    // The shortest turn taking +Y onto up; straight down turns about X.
    const glm::vec3 from(0.f, 1.f, 0.f);
    const float cosAngle = glm::dot(from, up);
    glm::quat toNormal(1.f, 0.f, 0.f, 0.f);
    // Near either pole the cross product below shrinks towards zero and gives no usable axis, so
    // straight down gets a fixed one and straight up keeps the identity.
    if (cosAngle < -0.9999f) {
        toNormal = glm::angleAxis(glm::pi<float>(), glm::vec3(1.f, 0.f, 0.f));
    } else if (cosAngle < 0.9999f) {
        const glm::vec3 axis = glm::normalize(glm::cross(from, up));
        toNormal = glm::angleAxis(std::acos(std::clamp(cosAngle, -1.f, 1.f)), axis);
    }
    return toNormal * glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0.f, 1.f, 0.f));
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 u = up;
    // A forward parallel to `up` would make the cross product zero; +Z then stands in as the up
    // hint.
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = glm::vec3(0.f, 0.f, 1.f);
    const glm::vec3 r = glm::normalize(glm::cross(u, f));
    // Columns are right, up and forward: forward +Z with up +Y gives right +X, the identity.
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

void WeaponEffects::Start() {
    ObjectPool& pool = ObjectPool::of(eng::World::require());
    pool.prewarm(tracer, prewarm);
    pool.prewarm(bubbles, prewarm / 2);
}

void WeaponEffects::emitPlayerTracer(const glm::vec3& direction, const glm::vec3& origin, float tracerDist,
                                     float swimDist) {
    const float length = glm::length(direction);
    if (length < 1e-6f) return;
    const glm::vec3 along = direction / length;
    const glm::quat facing = lookRotation(along);
    ObjectPool& pool = ObjectPool::of(eng::World::require());
    if (underWater) {
        // The offset uses the raw direction, so its length scales the distance: length 2 with
        // swimDist 1.5 starts 3 m behind the origin.
        pool.spawn(bubbles, origin - direction * swimDist, facing);
        return;
    }
    // Set on every spawn, since a reused streak keeps its old speed; Update() reads it, so setting
    // it after OnEnable is in time.
    if (eng::SceneObject* o = pool.spawn(tracer, origin + direction * tracerDist, facing))
        if (TracerStreak* streak = o->getComponent<TracerStreak>()) streak->speed = tracerSpeed;
}

eng::SceneObject* WeaponEffects::placeImpact(const eng::TemplateRef& impact, const glm::vec3& point,
                                             const glm::vec3& normal, float rollDegrees,
                                             eng::SceneObject* surface) {
    if (impact.empty()) return nullptr;
    const float n = glm::length(normal);
    const glm::vec3 up = n > 1e-6f ? normal / n : glm::vec3(0.f, 1.f, 0.f);
    eng::SceneObject* o =
        ObjectPool::of(eng::World::require()).spawn(impact, point, surfaceRotation(up, rollDegrees));
    if (o && surface)
        if (ImpactEffect* effect = o->getComponent<ImpactEffect>()) effect->attach(*surface);
    return o;
}

} // namespace kit
