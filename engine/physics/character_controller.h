#pragma once

// A walking character: an upright capsule moved only by Move (collide-and-slide), climbing steps
// up to stepOffset and treating slopes steeper than slopeLimit as walls. It needs no Rigidbody;
// it pushes dynamic bodies and enters triggers, and other components see it as a Collider.
// Move writes the new position into the transform at once; setting the transform from a script
// teleports the capsule. The capsule ignores the object's rotation: center is in the object's
// axes but is not rotated with it. Scale: the height follows Y, the radius the larger of X, Z.

#include <cstdint>

#include "engine/physics/collider.h"

namespace eng {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) & uint8_t(b));
}
// Whether flags include flag: hasFlag(controller.Move(motion), CollisionFlags::Below).
inline bool hasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (flags & flag) != CollisionFlags::None;
}

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f; // degrees
    float skinWidth = 0.08f;  // accepted for scene files; the mover keeps its own small skin

    // Moves by motion (metres, world) over this frame's delta time and returns what it touched.
    CollisionFlags Move(glm::vec3 motion);
    // Walks at speed (m/s, its vertical part ignored) under gravity, for this frame's delta
    // time; returns whether it stands on ground afterwards.
    bool SimpleMove(glm::vec3 speed);

    // The last move's outcome.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    glm::vec3 velocity() const { return velocity_; }

    // Crouching: change height and center; the origin stays where it is.
    void setHeight(float h);
    void setRadius(float r);
    void setCenter(glm::vec3 c);
    void setStepOffset(float s);
    void setSlopeLimit(float degrees);
    // Whether a capsule of that size (local units) would be free of solid shapes where the
    // character stands: check before standing up from a crouch.
    bool fits(float height, float radius, glm::vec3 center) const;

    void OnEnable() override;
    void OnDisable() override;

    ENG_COMPONENT(CharacterController, Collider,
                  ENG_FIELDS(radius, height, stepOffset, slopeLimit, skinWidth))

protected:
    bool describeShape(ShapeDesc& out, glm::vec3 scale) const override;
    void localBounds(glm::vec3& min, glm::vec3& max) const override;
    void shapeChanged() override { pushShape(); }

private:
    friend class PhysicsSystem;

    void capsuleIn(glm::vec3 scale, float& h, float& r, glm::vec3& c) const;
    void pushShape();

    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f; // SimpleMove's vertical speed
};

} // namespace eng
