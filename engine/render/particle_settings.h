#pragma once
// What a particle emitter does. Presets for the game's effects are in particle_presets.h.

#include <cstdint>

#include "engine/render/render_types.h"

namespace eng::gfx {

enum class EmitterShape : uint8_t {
    Point,  // from the emitter's origin in all directions
    Sphere, // from inside a sphere of `radius`, outwards
    Cone,   // along the emitter's forward (-Z), spread by coneAngle, from a disc of `radius`
};

struct ParticleSettings {
    uint32_t maxParticles = 64; // pool size: allocated once, never grown while running
    float duration = 1.0f;      // seconds per cycle
    bool looping = false;       // restart the cycle when it ends
    bool playOnCreate = true;
    float emissionRate = 0.0f;           // particles per second during a cycle
    uint32_t burstCount = 0;             // particles at the start of each cycle
    glm::vec2 lifetime{0.5f, 1.0f};      // seconds, random in [x, y]
    glm::vec2 speed{1.0f, 2.0f};         // metres per second at birth
    glm::vec2 startSize{0.1f, 0.2f};     // metres
    float endSizeScale = 1.0f;           // size at death relative to birth
    glm::vec2 rotationSpeed{0.0f, 0.0f}; // degrees per second, random in [x, y]
    Color startColor{1.0f};              // birth colour is random between startColor and startColorAlt
    Color startColorAlt{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f}; // multiplies the birth colour at death
    glm::vec3 gravity{0.0f};                // metres per second squared
    float drag = 0.0f;                      // fraction of speed lost per second
    EmitterShape shape = EmitterShape::Cone;
    float coneAngle = 25.0f; // degrees from the axis
    float radius = 0.0f;
    float stretch = 0.0f; // > 0: quads stretch along their velocity (sparks, tracers)
    BlendMode blend = BlendMode::Additive;
    TextureHandle texture{}; // none: a soft round dot
    bool worldSpace = true;  // false: particles move with the emitter
};

} // namespace eng::gfx
