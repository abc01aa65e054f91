/*
 * Extracts six clip planes from a matrix and tests boxes and spheres against them. Both tests
 * reject a volume only when it lies wholly behind one plane, so something just outside a corner
 * can still pass.
 */
#include "engine/render/frustum.h"

namespace eng::gfx {

Frustum Frustum::fromMatrix(const glm::mat4& m) {
    // Gribb and Hartmann: each plane is the fourth row plus or minus one of the others.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes[0] = row3 + row0;
    f.planes[1] = row3 - row0;
    f.planes[2] = row3 + row1;
    f.planes[3] = row3 - row1;
    f.planes[4] = row3 + row2;
    f.planes[5] = row3 - row2;
    for (glm::vec4& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        // Scaling w along with the normal turns the plane equation into a signed distance, which
        // intersectsSphere compares with the radius.
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty()) return false;
    const glm::vec3 c = box.center(), e = box.extents();
    for (const glm::vec4& p : planes) {
        // How far the box reaches from its centre along the normal: extents (2, 1, 1) on normal
        // (1, 0, 0) give 2.
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (glm::dot(glm::vec3(p), c) + p.w + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::intersectsSphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

} // namespace eng::gfx
