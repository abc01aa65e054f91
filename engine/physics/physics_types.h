#pragma once

// Plain data exchanged with PhysicsWorld: handles, descriptions of bodies, shapes, characters
// and joints, and the results of queries and steps. Units are metres, kilograms, seconds and
// radians; the world is Y-up.

#include <compare>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/tags_layers.h" // kAllLayers: the same layer masks as the scene's objects

namespace eng {

inline constexpr uint32_t kPhysicsLayerCount = 32;

// A body (or character) of one PhysicsWorld. Null when generation is 0. A handle outlives its
// body safely: once the body is destroyed the handle is stale (PhysicsWorld::isValid is false)
// and every call with it is a no-op returning a default value.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(BodyId, BodyId) = default;
    friend auto operator<=>(BodyId, BodyId) = default;
};

// A shape of one body, unique within that body for its lifetime; 0 means none.
using ShapeId = uint32_t;

struct JointId {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(JointId, JointId) = default;
};

enum class BodyType : uint8_t {
    Static,    // never moves by itself; moved only by setTransform
    Kinematic, // moved by setTransform; pushes dynamic bodies, is not pushed
    Dynamic,   // simulated
};

// Triangle soup shared between shapes (a level reuses one rock mesh for many bodies). Vertices
// are in the shape's local space; indices come in threes.
struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
};

// A regular grid of heights. Sample (x, z) sits at (x * cellSizeX, heights[z * columns + x],
// z * cellSizeZ) in the shape's local space, so sample (0, 0) is at the local origin.
struct HeightFieldData {
    int columns = 0; // samples along X, at least 2
    int rows = 0;    // samples along Z, at least 2
    float cellSizeX = 1.0f;
    float cellSizeZ = 1.0f;
    std::vector<float> heights; // rows * columns, row by row
};

enum class ShapeType : uint8_t {
    Box,
    Sphere,
    Capsule,      // along local Y
    ConvexHull,   // hull of mesh->vertices
    TriangleMesh, // exact triangles; static bodies only
    HeightField,  // static bodies only
};

struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f}; // offset of the shape from its body's origin, in body space
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f}; // box
    float radius = 0.5f;         // sphere, capsule
    float height = 2.0f;         // capsule, end to end including the caps
    glm::vec3 scale{1.0f};       // convex hull, triangle mesh, height field
    std::shared_ptr<const MeshData> mesh;
    std::shared_ptr<const HeightFieldData> heightField;
    bool trigger = false; // reports overlaps, never pushes
    // Contact material. Frictions and restitutions of the two shapes multiply. On a moving body
    // with several shapes the first shape's material applies to the whole body.
    float friction = 0.6f;
    float restitution = 0.0f;
    uint64_t userId = 0; // echoed in hits and contact events

    static ShapeDesc box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDesc sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDesc capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDesc convexHull(std::shared_ptr<const MeshData> mesh);
    static ShapeDesc triangleMesh(std::shared_ptr<const MeshData> mesh);
    static ShapeDesc terrain(std::shared_ptr<const HeightFieldData> heights);
};

struct BodyDesc {
    BodyType type = BodyType::Static;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Dynamic bodies. The centre of mass is the shape's centre for a body of one shape and the
    // body's origin for a body of several.
    float mass = 1.0f;
    bool useGravity = true;
    // Velocities decay as exp(-drag * t).
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool trigger = false;    // every shape of the body acts as a trigger
    bool continuous = false; // swept collision for small fast dynamic bodies
    uint32_t layer = 0;      // 0..31
    uint64_t userId = 0;     // echoed in hits and contact events
};

struct BodyPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class ForceMode : uint8_t {
    Force,          // newtons, applied over the next step
    Acceleration,   // m/s^2, applied over the next step whatever the mass
    Impulse,        // newton-seconds, applied at once
    VelocityChange, // m/s, applied at once whatever the mass
};

struct QueryFilter {
    uint32_t layerMask = kAllLayers;
    bool hitTriggers = false;
};

// A query's hit on one shape of one body.
struct ShapeHit {
    BodyId body;
    ShapeId shape = 0;
    uint64_t bodyUserId = 0;
    uint64_t shapeUserId = 0;
    glm::vec3 point{0.0f};  // world
    glm::vec3 normal{0.0f}; // world, unit, facing the ray
    float distance = 0.0f;  // from the origin along the direction
};

struct OverlapHit {
    BodyId body;
    ShapeId shape = 0;
    uint64_t bodyUserId = 0;
    uint64_t shapeUserId = 0;
};

enum class ContactEventType : uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit,
};

// One touching shape pair after a step. Shapes count as touching within 1 cm. A trigger pair is
// one where either shape is a trigger. Bodies A and B are ordered by handle, so the list has the
// same order in every run; deliver each event to both bodies. An exit event is also produced
// when a pair stops touching because a body or shape was destroyed, disabled or filtered out;
// its user ids are those the pair had while touching.
struct ContactEvent {
    ContactEventType type = ContactEventType::CollisionEnter;
    BodyId bodyA;
    BodyId bodyB;
    ShapeId shapeA = 0;
    ShapeId shapeB = 0;
    uint64_t bodyUserA = 0;
    uint64_t bodyUserB = 0;
    uint64_t shapeUserA = 0;
    uint64_t shapeUserB = 0;
    glm::vec3 point{0.0f};            // deepest contact point, world
    glm::vec3 normal{0.0f};           // unit, pointing from B towards A
    glm::vec3 relativeVelocity{0.0f}; // velocity of A minus that of B at the point, before the solver
    float impulse = 0.0f;             // normal impulse the solver applied this step, N*s
    uint32_t pointCount = 0;          // contact points of the pair this step (0 for exits)
};

struct CharacterDesc {
    glm::vec3 position{0.0f}; // the object's origin; the capsule's centre is position + center
    glm::vec3 center{0.0f, 1.0f, 0.0f};
    float radius = 0.5f;
    float height = 2.0f;          // end to end including the caps
    float stepOffset = 0.3f;      // steps up to this height are climbed
    float slopeLimit = 0.785398f; // radians; steeper surfaces are walls
    uint32_t layer = 0;
    uint64_t userId = 0;
};

enum CharacterCollisionFlags : uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

struct CharacterMoveResult {
    uint8_t flags = kCollidedNone; // CharacterCollisionFlags
    bool grounded = false;         // standing on a surface within the slope limit
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f}; // distance actually moved over dt
};

// A surface the character ran into during a move.
struct CharacterHit {
    BodyId body;
    ShapeId shape = 0;
    uint64_t bodyUserId = 0;
    uint64_t shapeUserId = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

enum class JointType : uint8_t {
    Hinge, // rotation about one axis, optionally limited
    Fixed, // no relative motion
    Cone,  // ball joint with a swing cone and a twist range (shoulders, hips)
};

// Anchor and axis are in body A's space. The pose at creation is the joint's rest pose: hinge
// angles and cone limits are measured from it. A null bodyB attaches A to the world, as does a
// static bodyB.
struct JointDesc {
    JointType type = JointType::Hinge;
    BodyId bodyA;
    BodyId bodyB;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f}; // hinge axis; twist axis of a cone
    bool useLimits = false;           // hinge
    float lowerLimit = 0.0f;          // hinge, radians
    float upperLimit = 0.0f;
    float swingLimit1 = 0.785398f; // cone, radians
    float swingLimit2 = 0.785398f;
    float twistLimit = 0.785398f;
    float breakForce = std::numeric_limits<float>::infinity(); // newtons
    bool enableCollision = false;                              // between the two joined bodies
    uint64_t userId = 0;
};

struct JointBreakEvent {
    JointId joint;
    uint64_t userId = 0;
};

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 10;
};

} // namespace eng
