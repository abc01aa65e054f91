#pragma once
// The six planes of a camera's view volume, for culling boxes and spheres.

#include "engine/render/render_types.h"

namespace eng::gfx {

struct Frustum {
    glm::vec4 planes[6]; // inward facing: dot(xyz, p) + w >= 0 inside

    // From a projection * view matrix (OpenGL clip conventions).
    static Frustum fromMatrix(const glm::mat4& viewProjection);
    bool intersects(const Bounds& box) const;
    bool intersectsSphere(const glm::vec3& centre, float radius) const;
};

} // namespace eng::gfx
