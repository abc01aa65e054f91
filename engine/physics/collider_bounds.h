/*
 * Stores an axis-aligned box as centre and half size and derives its corners on demand; both tests
 * count the boundary as inside.
 */
#pragma once

// World-space axis-aligned bounds of a collider.

#include <glm/vec3.hpp>

namespace eng {

struct ColliderBounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half the size

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool contains(glm::vec3 p) const {
        const glm::vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    // Half sizes 1 and 2 on an axis still meet at a centre distance of 3; one axis beyond its sum
    // separates the boxes.
    bool intersects(const ColliderBounds& o) const {
        const glm::vec3 d = center - o.center, r = extents + o.extents;
        return d.x <= r.x && d.x >= -r.x && d.y <= r.y && d.y >= -r.y && d.z <= r.z && d.z >= -r.z;
    }
};

} // namespace eng
