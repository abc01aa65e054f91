#pragma once

// The 3D physics world: bodies made of shapes, characters, joints, queries and contact events.
// Bullet does the work underneath; nothing of it shows here.
//
// Timing: the caller's fixed-step loop calls step(dt) once per fixed step; each call is exactly
// one simulation step of dt. Contacts are gathered during the step and read afterwards from
// contactEvents(); no callback runs inside the solver.
//
// Not thread-safe. Queries reuse internal scratch objects, so they are not const.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/physics/physics_types.h"

class btDiscreteDynamicsWorld;

namespace eng {

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- stepping ------------------------------------------------------------------------
    // One step of dt seconds (dt <= 0 does nothing). Replaces the previous step's events.
    void step(float dt);
    // Contact events of the last step, in a deterministic order.
    const std::vector<ContactEvent>& contactEvents() const;
    // The shape pairs touching after the last step, as stay events in contactEvents() order; out
    // is replaced. A pair whose body or shape went away since is listed until the next step
    // reports its exit. Returns out.size().
    size_t touchingPairs(std::vector<ContactEvent>& out) const;
    // Joints that broke during the last step. A broken joint stays valid until destroyed.
    const std::vector<JointBreakEvent>& jointBreaks() const;

    void setGravity(glm::vec3 gravity);
    glm::vec3 gravity() const;

    // --- layers and filtering --------------------------------------------------------------
    // The matrix is symmetric; every pair of layers collides by default. It filters contacts
    // and character moves; queries take their own layer mask. A change re-pairs every body, so
    // set the matrix up at load time rather than per frame.
    void setLayerCollision(uint32_t layerA, uint32_t layerB, bool collide);
    bool layersCollide(uint32_t layerA, uint32_t layerB) const;
    uint32_t layerCollisionMask(uint32_t layer) const;
    // The two bodies neither touch nor report contacts; the character ignores the other too.
    void setIgnoreCollision(BodyId a, BodyId b, bool ignore);
    bool isIgnoringCollision(BodyId a, BodyId b) const;

    // --- bodies ----------------------------------------------------------------------------
    BodyId createBody(const BodyDesc& desc);
    // Destroys the body, its joints and its ignore pairs. Its contacts end with exit events
    // after the next step.
    void destroyBody(BodyId body);
    bool isValid(BodyId body) const;
    size_t bodyCount() const;

    BodyType bodyType(BodyId body) const;
    uint64_t userId(BodyId body) const;
    // Switches a dynamic body to kinematic and back (no effect on static bodies).
    void setKinematic(BodyId body, bool kinematic);
    bool isKinematic(BodyId body) const;
    // A disabled body stays with its shapes and settings but takes no part in anything.
    void setEnabled(BodyId body, bool enabled);
    bool isEnabled(BodyId body) const;
    void setLayer(BodyId body, uint32_t layer);
    uint32_t layer(BodyId body) const;
    void setBodyTrigger(BodyId body, bool trigger);

    // Returns 0 when the shape cannot be built (empty or malformed data, or a triangle mesh or
    // height field on a body that is not static).
    ShapeId addShape(BodyId body, const ShapeDesc& desc);
    void removeShape(BodyId body, ShapeId shape);
    void setShapeTrigger(BodyId body, ShapeId shape, bool trigger);
    size_t shapeCount(BodyId body) const;

    // Moves the body's origin. A kinematic body moved between steps carries what it touches
    // during the next step (its velocity comes from the move); teleport skips that. Dynamic
    // bodies and characters are always teleported; a character keeps its capsule upright and
    // forgets its ground until its next move.
    void setTransform(BodyId body, glm::vec3 position, glm::quat rotation, bool teleport = false);
    void setPosition(BodyId body, glm::vec3 position, bool teleport = false);
    BodyPose getTransform(BodyId body) const;

    // --- dynamics (dynamic bodies unless noted) --------------------------------------------
    void setMass(BodyId body, float mass);
    float mass(BodyId body) const;
    void setUseGravity(BodyId body, bool useGravity);
    bool usesGravity(BodyId body) const;
    void setDrag(BodyId body, float linearDrag, float angularDrag);
    // Swept collision for small fast bodies (BodyDesc::continuous), switchable at run time.
    void setContinuous(BodyId body, bool continuous);
    // Locks world axes of motion (true = locked) for bodies such as upright enemies.
    void setAxisLocks(BodyId body, glm::bvec3 lockPosition, glm::bvec3 lockRotation);
    void setLinearVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 linearVelocity(BodyId body) const; // kinematic bodies: from their last move
    void setAngularVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 angularVelocity(BodyId body) const;
    void wake(BodyId body);
    void sleep(BodyId body);
    bool isSleeping(BodyId body) const;

    void addForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(BodyId body, glm::vec3 force, glm::vec3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from an explosion. The push falls off linearly from full at the
    // centre to zero at radius, by the distance from the centre to the body's bounds (radius 0:
    // full push at any distance). Its direction runs from a point upwardsModifier below the
    // centre to the body's centre of mass, so a positive modifier lifts bodies.
    void addExplosionForce(BodyId body, float force, glm::vec3 center, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // --- queries ---------------------------------------------------------------------------
    // direction need not be unit; maxDistance is capped at 10 km. Rays starting inside a
    // convex shape do not hit it.
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, ShapeHit& hit,
                 const QueryFilter& filter = {});
    // Every shape on the ray (closest hit per shape), nearest first. Returns hits.size().
    size_t raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::vector<ShapeHit>& hits,
                      const QueryFilter& filter = {});
    // Sweeps a sphere; shapes the sphere starts in are hit at distance 0 if it moves into them.
    bool sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, ShapeHit& hit,
                    const QueryFilter& filter = {});
    // Every shape overlapping the sphere, ordered by body then shape. Returns hits.size().
    size_t overlapSphere(glm::vec3 center, float radius, std::vector<OverlapHit>& hits,
                         const QueryFilter& filter = {});

    // --- characters ------------------------------------------------------------------------
    // A character is a kinematic body with one upright capsule, moved only by moveCharacter
    // (or teleported by setTransform/setPosition). It is hit by queries, pushes dynamic bodies
    // and touches triggers like any kinematic body.
    BodyId createCharacter(const CharacterDesc& desc);
    bool isCharacter(BodyId body) const;
    // Moves by displacement with collide-and-slide: climbs steps up to the step offset, treats
    // surfaces steeper than the slope limit as walls, slides down them when falling. dt is the
    // time the move covers, for the velocity. Surfaces run into are appended to hits if given.
    CharacterMoveResult moveCharacter(BodyId character, glm::vec3 displacement, float dt,
                                      std::vector<CharacterHit>* hits = nullptr);
    // Resizes the capsule keeping the origin (crouching). Use characterFits to check headroom.
    void setCharacterShape(BodyId character, float height, float radius, glm::vec3 center);
    // Whether a capsule of that size would be free of solid shapes at the character's origin.
    bool characterFits(BodyId character, float height, float radius, glm::vec3 center);
    void setStepOffset(BodyId character, float stepOffset);
    void setSlopeLimit(BodyId character, float slopeLimit);
    // The last move's outcome.
    CharacterMoveResult lastMove(BodyId character) const;

    // --- joints ----------------------------------------------------------------------------
    // Returns a null id when the bodies are invalid or neither is dynamic.
    JointId createJoint(const JointDesc& desc);
    void destroyJoint(JointId joint);
    bool isValid(JointId joint) const;
    bool isBroken(JointId joint) const;
    // Current hinge angle from the rest pose, radians (0 for other joints).
    float hingeAngle(JointId joint);

    // For benchmarks and tools only; game code never needs it.
    btDiscreteDynamicsWorld* bulletWorld();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
