#pragma once
// The shooter kit's weapon effects on a firer: bullet tracers (pooled TracerStreak objects)
// and, under water, bubbles; impact effects placed on surfaces. Pools are filled before the
// first frame so that firing allocates nothing.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

#include <glm/glm.hpp>

namespace kit {

class WeaponEffects : public eng::Component {
public:
    eng::TemplateRef tracer;   // a TracerStreak object
    eng::TemplateRef bubbles;  // a short-lived bubble burst (an ImpactEffect or TracerStreak)
    float tracerSpeed = 300.f; // metres per second, overrides the streak's own speed
    bool underWater = false;   // the player holds its breath under water: bubbles instead of tracers
    int prewarm = 12;          // instances of each template made before the first frame

    void Start() override;

    // One player tracer: from origin + direction * tracerDist along the direction (which
    // need not be unit length), or bubbles at origin - direction * swimDist under water.
    void emitPlayerTracer(const glm::vec3& direction, const glm::vec3& origin, float tracerDist,
                          float swimDist);

    // An impact template at a surface point: its up axis along the normal, turned about it by
    // rollDegrees, stuck to `surface` (if any). Returns the effect object or nullptr.
    static eng::SceneObject* placeImpact(const eng::TemplateRef& impact, const glm::vec3& point,
                                         const glm::vec3& normal, float rollDegrees,
                                         eng::SceneObject* surface);

    ENG_COMPONENT(WeaponEffects, eng::Component,
                  ENG_FIELDS(tracer, bubbles, tracerSpeed, underWater, prewarm))
};

// A rotation whose up axis is `up` (unit), turned by rollDegrees about it.
glm::quat surfaceRotation(const glm::vec3& up, float rollDegrees);
// A rotation whose +Z looks along `forward` (any length but 0) with +Y as close to `up` as
// possible, as Transform::lookAt turns an object.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.f, 1.f, 0.f));

} // namespace kit
