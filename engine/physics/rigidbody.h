#pragma once

// A simulated (or kinematic) body for its object and the colliders on it and its children that
// have no nearer Rigidbody. The physics step writes a dynamic body's pose into its transform;
// setting the transform from a script teleports the body at the next fixed step. A kinematic
// body follows its transform and pushes dynamic bodies without being pushed.
//
// Fields are read when the component is enabled (scene files set them before that); at run
// time use the setters. Velocities and forces need the body, so they do nothing while the
// component is disabled. Units: kilograms, metres, seconds; angular values in radians.

#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/physics_types.h"

namespace eng {

class Collider;
class PhysicsSystem;

// Freeze flags, combinable. In scene files: a number, one name, or an array of names.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) & int(b));
}

template <>
struct FieldCodec<RigidbodyConstraints> {
    static std::string typeName() { return "constraints"; }
    static bool read(const Json& j, RigidbodyConstraints& out, ReadContext& ctx);
    static void write(const RigidbodyConstraints& v, Json& out, WriteContext& ctx);
    static void remap(RigidbodyConstraints&, const CloneMap&) {}
};

// Accepted for scene files; poses are not interpolated between fixed steps.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
ENG_ENUM_NAMES(RigidbodyInterpolation, "None", "Interpolate", "Extrapolate")

// Anything but Discrete sweeps the body between steps (small fast bodies such as grenades).
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
ENG_ENUM_NAMES(CollisionDetectionMode, "Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative")

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f; // velocities decay as exp(-drag * t)
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    void setMass(float m);
    void setDrag(float d);
    void setAngularDrag(float d);
    void setUseGravity(bool g);
    // Switching at run time keeps the body, its colliders and its joints.
    void setIsKinematic(bool k);
    void setConstraints(RigidbodyConstraints c);
    void setCollisionDetectionMode(CollisionDetectionMode mode);

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 v);
    // The body's pose in the physics world (the transform catches up after each step).
    glm::vec3 position() const;
    glm::quat rotation() const;

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Full push at the centre falling off linearly to nothing at radius, measured to the
    // body's bounds; radius 0 pushes fully at any distance. A positive upwardsModifier lifts.
    void AddExplosionForce(float explosionForce, glm::vec3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose during the next fixed step: a kinematic body carries what it
    // touches, a dynamic one is placed there. The transform follows after the step.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    // The backend body while enabled; for tools and tests.
    BodyId bodyId() const { return body_; }
    const std::vector<Collider*>& attachedColliders() const { return colliders_; }

    ENG_COMPONENT(Rigidbody, Component,
                  ENG_FIELDS(mass, drag, angularDrag, useGravity, isKinematic, constraints, interpolation,
                             collisionDetectionMode),
                  ENG_OPS(Sleep, WakeUp))

private:
    friend class PhysicsSystem;

    BodyId body_;
    std::vector<Collider*> colliders_;
    uint32_t entry_ = 0xFFFFFFFFu; // slot in the system's list of moving bodies
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace eng
