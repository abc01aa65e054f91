#pragma once

// Game-side physics queries and settings, on the current World's physics. Queries see bodies as
// of the last fixed step, plus colliders created since; call SyncTransforms first to also see
// transforms a script moved since then. Results name colliders by handle.
//
// Layer masks select objects by layer. Triggers are hit when the query says Collide, or when it
// says UseGlobal and queriesHitTriggers is on (the default). Directions need not be unit
// length; distances are measured along them and capped at 10 km.

#include <cstddef>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/tags_layers.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

inline constexpr LayerMask kIgnoreRaycastLayer = 1u << 2;
inline constexpr LayerMask kDefaultRaycastLayers = ~kIgnoreRaycastLayer;

struct RaycastHit {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody; // empty for static colliders and characters
    glm::vec3 point{0.0f};       // world
    glm::vec3 normal{0.0f};      // unit, facing the query
    float distance = 0.0f;

    SceneObject* gameObject() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray, if any.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, once each, nearest first; hits is replaced. Returns the count.
    static size_t RaycastAll(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit>& hits,
                             float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of radius from origin. Colliders it starts in are hit at distance 0 when it
    // moves into them.
    static bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping the sphere, each once, in a stable order; results is replaced.
    // The pointers are for use right away, not to keep.
    static size_t OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask,
                                std::vector<Collider*>& results,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static size_t OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                                LayerMask layerMask = kAllLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The two colliders' bodies stop touching (and reporting contacts) or start again. Applies to
    // the whole bodies: all colliders of a rigid body. Lasts until either collider is disabled.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(Collider& a, Collider& b);
    // The layer collision matrix (symmetric). Changing it re-pairs every body: set it up at load.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static glm::vec3 gravity();
    static void setGravity(glm::vec3 g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    // Pushes transforms scripts changed since the last fixed step into the physics world now.
    static void SyncTransforms();
};

} // namespace eng
