#pragma once

// Puts its object under 2D physics. The body sits at the object's world (x, y) and turns about
// Z; the colliders on the object and on children without a body of their own make its shape.
//
//   Dynamic    moved by gravity, forces and contacts; its transform follows each physics step.
//   Kinematic  moved only by its velocity, MovePosition or its transform, and pushes dynamic
//              bodies out of the way; never pushed back.
//   Static     does not move under physics (moving its transform teleports it).
//
// Moving the transform from a script is seen at the next physics step: a static or dynamic body
// jumps there, a kinematic one travels there during that step (so it pushes what is in the
// way) unless the move is longer than a step can travel (about 2 m or a quarter turn), which
// jumps too. Fields are read when the body starts; at run time use the setters.
// Units: metres, kilograms, seconds; angles in degrees, counter-clockwise.

#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics2d/physics2d_types.h"

namespace eng {

class Collider2D;
class Physics2DSystem;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
ENG_ENUM_NAMES(RigidbodyType2D, "Dynamic", "Kinematic", "Static")

// Continuous also sweeps the body against other moving bodies, for fast small things.
enum class CollisionDetectionMode2D { Discrete, Continuous };
ENG_ENUM_NAMES(CollisionDetectionMode2D, "Discrete", "Continuous")

// Force: N (N m for torque), spread over the next step. Impulse: N s, a change of momentum now.
enum class ForceMode2D { Force, Impulse };
ENG_ENUM_NAMES(ForceMode2D, "Force", "Impulse")

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;         // kg, above 0; inertia follows from the colliders' shapes
    float linearDrag = 0.0f;   // 1/s
    float angularDrag = 0.05f; // 1/s
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    bool simulated = true; // off: no movement, no contacts, not seen by queries

    void setBodyType(RigidbodyType2D type);
    void setMass(float kg);
    void setLinearDrag(float drag);
    void setAngularDrag(float drag);
    void setGravityScale(float scale);
    void setFixedRotation(bool fixed);
    void setCollisionDetectionMode(CollisionDetectionMode2D mode);
    void setSimulated(bool on);

    glm::vec2 velocity() const; // m/s
    void setVelocity(glm::vec2 metresPerSecond);
    float angularVelocity() const; // degrees/s
    void setAngularVelocity(float degreesPerSecond);

    // The body's pose; setting it teleports the body and its transform together.
    glm::vec2 position() const;
    float rotation() const; // degrees
    void setPosition(glm::vec2 position);
    void setRotation(float degrees);

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Travels to the pose during the next physics step, with the velocity that takes it there,
    // then goes on with the velocity it had (a move too long for one step jumps). Meant for
    // kinematic bodies; a dynamic body also feels gravity and contacts on the way.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool isSleeping() const;
    bool isAwake() const { return !isSleeping(); }

    glm::vec2 worldCenterOfMass() const;
    float inertia() const; // kg m^2 about the centre of mass
    glm::vec2 pointVelocity(glm::vec2 worldPoint) const;
    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }
    BodyId2D bodyId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    ENG_COMPONENT(Rigidbody2D, Component,
                  ENG_FIELDS(bodyType, mass, linearDrag, angularDrag, gravityScale, fixedRotation,
                             collisionDetectionMode, simulated),
                  ENG_OPS(Sleep, WakeUp, MovePosition, MoveRotation, setVelocity, setAngularVelocity,
                          setGravityScale, setSimulated))

private:
    friend class Physics2DSystem;
    PhysicsWorld2D* world() const;

    BodyId2D id_;
    std::vector<Collider2D*> colliders_; // attached, in attach order; kept by the system
    uint32_t syncedVersion_ = 0;         // transform worldVersion after the last sync
    bool hasChildColliders_ = false;
    // A pending MovePosition / MoveRotation, and the velocity to go on with after it.
    bool movePosition_ = false;
    bool moveRotation_ = false;
    bool moving_ = false;
    glm::vec2 moveTarget_{0.0f};
    float moveAngle_ = 0.0f;
    glm::vec2 velocityAfterMove_{0.0f};
    float angularVelocityAfterMove_ = 0.0f;
};

} // namespace eng
