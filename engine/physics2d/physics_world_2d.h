#pragma once

// A side-on 2D physics world (Box2D underneath, kept out of this header).
//
// The world owns bodies, the colliders on them, joints between them and shared materials, all
// named by small ids. Calls with a null or stale id do nothing and return zero values.
// step() advances the world by the caller's fixed step; the contacts it caused are read
// afterwards from contactEvents(). No caller code runs inside the step. Not thread-safe.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/physics2d/physics2d_types.h"

namespace eng {

class PhysicsWorld2D {
public:
    struct Settings {
        glm::vec2 gravity{0.0f, -9.81f}; // m/s^2
        int velocityIterations = 8;
        int positionIterations = 3;
    };

    PhysicsWorld2D();
    explicit PhysicsWorld2D(const Settings& settings);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // --- World ---

    // Advances by dt seconds (the fixed step, 0.02 s in the game). A dt that is not a positive
    // finite number moves nothing but still publishes pending events.
    void step(float dt);

    // Contacts that began or ended since the previous step(): those caused by this step plus
    // ends caused between steps (destroying, disabling). Ordered by the colliders' creation
    // (side a, then side b), then by when they happened. Valid until the next step().
    // As in Box2D, only pairs with a dynamic body on at least one side ever touch.
    std::span<const ContactEvent2D> contactEvents() const;

    void setGravity(glm::vec2 gravity);
    glm::vec2 gravity() const;
    std::size_t bodyCount() const;

    // Why the last create or set call that returned a null id or false failed.
    const std::string& lastError() const;

    // --- Materials (shared by any number of colliders) ---

    MaterialId2D createMaterial(const Material2D& values = {});
    // Colliders using it fall back to the default Material2D{}.
    void destroyMaterial(MaterialId2D id);
    bool isValid(MaterialId2D id) const;
    Material2D material(MaterialId2D id) const;
    // Updates every collider using it, including contacts already touching.
    void setMaterial(MaterialId2D id, const Material2D& values);

    // --- Bodies ---

    BodyId2D createBody(const BodyDef2D& def = {});
    // Also destroys its colliders and every joint attached to it.
    void destroyBody(BodyId2D id);
    bool isValid(BodyId2D id) const;
    uint64_t bodyUserId(BodyId2D id) const;

    BodyType2D bodyType(BodyId2D id) const;
    void setBodyType(BodyId2D id, BodyType2D type);

    glm::vec2 bodyPosition(BodyId2D id) const;
    float bodyAngle(BodyId2D id) const;
    // Teleports (no sweep in between) and wakes the body.
    void setBodyPosition(BodyId2D id, glm::vec2 position);
    void setBodyAngle(BodyId2D id, float angle);
    void setBodyTransform(BodyId2D id, glm::vec2 position, float angle);

    glm::vec2 bodyLinearVelocity(BodyId2D id) const;
    void setBodyLinearVelocity(BodyId2D id, glm::vec2 velocity);
    float bodyAngularVelocity(BodyId2D id) const;
    void setBodyAngularVelocity(BodyId2D id, float radiansPerSecond);
    // Velocity of the body's material at a world point.
    glm::vec2 bodyPointVelocity(BodyId2D id, glm::vec2 worldPoint) const;

    float bodyGravityScale(BodyId2D id) const;
    void setBodyGravityScale(BodyId2D id, float scale); // wakes the body when it changes
    float bodyLinearDamping(BodyId2D id) const;
    void setBodyLinearDamping(BodyId2D id, float damping);
    float bodyAngularDamping(BodyId2D id) const;
    void setBodyAngularDamping(BodyId2D id, float damping);

    bool bodyFixedRotation(BodyId2D id) const;
    void setBodyFixedRotation(BodyId2D id, bool fixed);
    bool bodyIsBullet(BodyId2D id) const;
    void setBodyBullet(BodyId2D id, bool bullet);
    // A disabled body keeps its state but takes no part in the simulation or in queries.
    bool bodyEnabled(BodyId2D id) const;
    void setBodyEnabled(BodyId2D id, bool enabled);
    bool bodyAwake(BodyId2D id) const;
    void setBodyAwake(BodyId2D id, bool awake);

    // Mass comes from the colliders' densities unless set here; setBodyMass(id, 0) goes back to
    // that. A set mass survives adding and removing colliders (inertia is scaled with it).
    float bodyMass(BodyId2D id) const;
    void setBodyMass(BodyId2D id, float mass);
    float bodyInertia(BodyId2D id) const; // about the centre of mass, kg m^2
    glm::vec2 bodyWorldCenter(BodyId2D id) const;

    glm::vec2 bodyWorldPoint(BodyId2D id, glm::vec2 localPoint) const;
    glm::vec2 bodyLocalPoint(BodyId2D id, glm::vec2 worldPoint) const;

    // Forces (N) act over the next step; impulses (N s) change velocity at once. Only dynamic
    // bodies respond. The "at" forms act at a world point and so also turn the body.
    void applyForce(BodyId2D id, glm::vec2 force);
    void applyForceAt(BodyId2D id, glm::vec2 force, glm::vec2 worldPoint);
    void applyImpulse(BodyId2D id, glm::vec2 impulse);
    void applyImpulseAt(BodyId2D id, glm::vec2 impulse, glm::vec2 worldPoint);
    void applyTorque(BodyId2D id, float torque);
    void applyAngularImpulse(BodyId2D id, float impulse);

    // --- Colliders ---

    // Null (see lastError) when the body is invalid or the shape is degenerate: sizes below
    // kMinFeatureSize2D, fewer than 3 distinct polygon points, a self-crossing polygon, fewer
    // than 2 distinct edge points, or a non-finite number.
    ColliderId2D createCollider(BodyId2D body, const ColliderDef2D& def);
    void destroyCollider(ColliderId2D id);
    bool isValid(ColliderId2D id) const;
    BodyId2D colliderBody(ColliderId2D id) const;
    uint64_t colliderUserId(ColliderId2D id) const;

    const Shape2D* colliderShape(ColliderId2D id) const;
    // Keeps the old shape and returns false when the new one is degenerate.
    bool setColliderShape(ColliderId2D id, const Shape2D& shape);

    MaterialId2D colliderMaterial(ColliderId2D id) const;
    void setColliderMaterial(ColliderId2D id, MaterialId2D material); // null: default material

    bool colliderIsTrigger(ColliderId2D id) const;
    // Touching contacts end (as their old kind) and begin again as the new kind next step.
    void setColliderTrigger(ColliderId2D id, bool isTrigger);

    CollisionFilter2D colliderFilter(ColliderId2D id) const;
    void setColliderFilter(ColliderId2D id, const CollisionFilter2D& filter);

    float colliderDensity(ColliderId2D id) const;
    void setColliderDensity(ColliderId2D id, float density);

    Aabb2D colliderBounds(ColliderId2D id) const;

    // How colliders a and b touch after the last step, oriented from a to b: for contacts that
    // go on between begin and end events. False when they do not touch (or an id is stale).
    // Walks the contacts of one body, the non-static one when there is a choice.
    bool currentContact(ColliderId2D a, ColliderId2D b, ContactManifold2D& out) const;

    // --- Joints (destroyed with either body) ---

    // Null (see lastError) when a body is invalid, both are the same, or the limits are reversed.
    JointId2D createHingeJoint(const HingeJointDef2D& def);
    JointId2D createDistanceJoint(const DistanceJointDef2D& def);
    void destroyJoint(JointId2D id);
    bool isValid(JointId2D id) const;
    JointType2D jointType(JointId2D id) const;
    uint64_t jointUserId(JointId2D id) const;

    glm::vec2 jointWorldAnchor(JointId2D id) const;          // body's anchor
    glm::vec2 jointConnectedWorldAnchor(JointId2D id) const; // connectedBody's anchor
    // What the joint applied to its body during the last step, N and N m.
    glm::vec2 jointReactionForce(JointId2D id) const;
    float jointReactionTorque(JointId2D id) const;

    float hingeAngle(JointId2D id) const; // rad
    float hingeSpeed(JointId2D id) const; // rad/s
    void setHingeLimits(JointId2D id, bool enable, float lowerAngle, float upperAngle);
    void setHingeMotor(JointId2D id, bool enable, float speed, float maxTorque);
    float hingeMotorTorque(JointId2D id) const; // N m, during the last step

    float jointDistance(JointId2D id) const; // the rest distance, or a rope's length
    void setJointDistance(JointId2D id, float distance);

    // --- Queries (read the state after the last step) ---

    // Nearest collider crossed by the ray from origin along direction (any length, not zero)
    // up to maxDistance. A collider containing the origin is not reported.
    bool rayCast(glm::vec2 origin, glm::vec2 direction, float maxDistance, RayHit2D& hit,
                 const QueryFilter2D& filter = {}) const;
    // Every collider crossed, nearest first, each once. Replaces the contents of hits (reuse the
    // vector to avoid allocation). Returns the count.
    int rayCastAll(glm::vec2 origin, glm::vec2 direction, float maxDistance, std::vector<RayHit2D>& hits,
                   const QueryFilter2D& filter = {}) const;

    // Colliders overlapping a point, circle or box, in creation order; replace the contents of
    // out and return the count. Edges have no area, so they never contain a point.
    int overlapPoint(glm::vec2 point, std::vector<ColliderId2D>& out, const QueryFilter2D& filter = {}) const;
    int overlapCircle(glm::vec2 center, float radius, std::vector<ColliderId2D>& out,
                      const QueryFilter2D& filter = {}) const;
    int overlapBox(glm::vec2 center, glm::vec2 size, float angle, std::vector<ColliderId2D>& out,
                   const QueryFilter2D& filter = {}) const;

    struct Impl; // internal (physics_world_2d_impl.h)

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
