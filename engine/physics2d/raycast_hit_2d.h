#pragma once

// One collider crossed by a 2D ray. Reads false when the ray hit nothing.

#include "engine/core/handle.h"
#include "engine/physics2d/physics2d_types.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Handle<Collider2D> collider;
    Handle<Rigidbody2D> rigidbody; // empty for a static collider
    glm::vec2 point{0.0f};         // world space, where the ray enters the collider
    glm::vec2 normal{0.0f};        // surface normal there, facing the ray's origin
    float distance = 0.0f;         // m from the origin
    float fraction = 0.0f;         // distance / the ray's length (10 km when unlimited)

    explicit operator bool() const { return !collider.isNull(); }
};

} // namespace eng
