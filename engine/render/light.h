#pragma once
// Lights and the scene-wide lighting settings. The renderer uses the first enabled directional
// light and the (up to) four point lights nearest each camera; the look is per-pixel Lambert
// plus a sky/ground ambient, which suits flat-shaded low-poly art.

#include <cstdint>

#include "engine/render/render_types.h"

namespace eng::gfx {

enum class LightType : uint8_t { Directional, Point };

struct Light {
    LightType type = LightType::Directional;
    glm::vec3 position{0.0f};                 // point lights, world space
    glm::vec3 direction{-0.4f, -1.0f, -0.3f}; // directional lights: where the light travels
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;                // point lights: no light at or beyond it (m)
    uint32_t cullingMask = 0xffffffffu; // layers it lights
    bool enabled = true;
};

struct Environment {
    glm::vec3 ambientSky{0.45f, 0.5f, 0.6f};     // ambient from above
    glm::vec3 ambientGround{0.25f, 0.22f, 0.2f}; // ambient from below
    bool fog = false;
    Color fogColor{0.7f, 0.78f, 0.85f, 1.0f};
    float fogStart = 30.0f; // metres from the camera where fog begins
    float fogEnd = 150.0f;  // and where it is complete
};

} // namespace eng::gfx
