#pragma once
// A polyline drawn as a ribbon that faces the camera: tracers, laser sights, trails, gizmos.

#include <cstdint>
#include <vector>

#include "engine/render/render_types.h"

namespace eng::gfx {

struct Line {
    std::vector<glm::vec3> points; // at least two to draw anything
    bool worldSpace = true;        // false: points are local to transform
    glm::mat4 transform{1.0f};
    bool loop = false;       // joins the last point back to the first
    float startWidth = 0.1f; // world units
    float endWidth = 0.1f;
    Color startColor{1.0f};
    Color endColor{1.0f};
    TextureHandle texture{}; // stretched along the whole line; none: plain colour
    BlendMode blend = BlendMode::Transparent;
    uint32_t layer = 0;
    bool enabled = true;
};

} // namespace eng::gfx
