#pragma once

// 2D physics from game code, on the current World: ray casts, overlap tests, gravity and the
// layer collision matrix. Queries see the world as the last physics step left it (plus colliders
// added since); layerMask tests each collider's object layer. Triggers are hit unless the
// project's settings say otherwise (queriesHitTriggers). A ray starting inside a collider does
// not report that collider.
//
//   if (RaycastHit2D hit = Physics2D::Raycast(feet, {0, -1}, 0.1f, groundLayers)) ...

#include <limits>
#include <vector>

#include "engine/core/tags_layers.h"
#include "engine/physics2d/raycast_hit_2d.h"

namespace eng {

class Collider2D;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but layer 2 ("Ignore Raycast").
    static constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);
    static constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

    // The nearest collider along the ray within distance; a hit that reads false if none.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                LayerMask layerMask = kDefaultRaycastLayers);
    // Every collider along the ray, nearest first. The first form reuses results (no allocation
    // once it is large enough) and returns the count.
    static int RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask layerMask,
                          std::vector<RaycastHit2D>& results);
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance = kInfinity,
                                                LayerMask layerMask = kDefaultRaycastLayers);

    // The first collider (in creation order) overlapping the circle / containing the point /
    // overlapping the box; nullptr if none. Valid until the object goes away: keep a handle.
    static Collider2D* OverlapCircle(glm::vec2 point, float radius,
                                     LayerMask layerMask = kDefaultRaycastLayers);
    static int OverlapCircleAll(glm::vec2 point, float radius, LayerMask layerMask,
                                std::vector<Collider2D*>& results);
    static Collider2D* OverlapPoint(glm::vec2 point, LayerMask layerMask = kDefaultRaycastLayers);
    static int OverlapPointAll(glm::vec2 point, LayerMask layerMask, std::vector<Collider2D*>& results);
    static Collider2D* OverlapBox(glm::vec2 point, glm::vec2 size, float angleDegrees,
                                  LayerMask layerMask = kDefaultRaycastLayers);

    static glm::vec2 gravity();
    static void setGravity(glm::vec2 gravity);
    // The layer collision matrix (symmetric; everything collides by default).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

} // namespace eng
