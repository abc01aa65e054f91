#pragma once
// A damage volume: while `burning`, every `interval` seconds it sends "Damage" (upwards, no
// receiver required) with damagePerSecond x interval once to each object tree on the damage
// layers that has a collider within `radius` of the point `offset` ahead of it. Flames,
// spilled fire and saw blades are made of it. With a lifetime above 0 it goes back to its
// pool that many seconds after it appears.

#include "engine/core/reflect.h"
#include "engine/core/tags_layers.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class Collider;
}

namespace game {

class DamageVolume : public eng::Component {
public:
    float radius = 1.f;
    glm::vec3 offset{0.f}; // in the object's local space
    float damagePerSecond = 100.f;
    float interval = 0.1f;
    eng::LayerMask damageMask = 1u << 14;
    bool burning = true;
    float lifetime = 0.f;

    void OnEnable() override;
    void FixedUpdate() override;

    ENG_COMPONENT(DamageVolume, eng::Component,
                  ENG_FIELDS(radius, offset, damagePerSecond, interval, damageMask, burning, lifetime))

private:
    double nextTick_ = 0.0;
    double dueAt_ = 0.0;
    std::vector<eng::Collider*> found_;
    std::vector<eng::SceneObject*> damaged_;
};

} // namespace game
