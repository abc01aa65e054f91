#pragma once

// Plain value types of the 2D physics world: ids, definitions, events and query results.
// Units: metres, kilograms, seconds; angles in radians, counter-clockwise; the x-y plane of
// scene transforms.

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

// Names one object of a PhysicsWorld2D. Null when generation is 0. Ids are never reused for a
// different object: once the object is destroyed its id reads as invalid (world.isValid(id)),
// and every call taking a stale id does nothing and returns a zero value.
template <class Tag>
struct PhysicsId2D {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool isNull() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(PhysicsId2D, PhysicsId2D) = default;
};

using BodyId2D = PhysicsId2D<struct BodyTag2D>;
using ColliderId2D = PhysicsId2D<struct ColliderTag2D>;
using JointId2D = PhysicsId2D<struct JointTag2D>;
using MaterialId2D = PhysicsId2D<struct MaterialTag2D>;

// Collision layers are bit sets: a collider is in the layers of categoryBits and touches
// colliders whose categoryBits meet its maskBits (both ways round).
inline constexpr uint32_t kAllLayers2D = 0xFFFFFFFFu;
constexpr uint32_t layerBit2D(int layer) {
    return 1u << layer;
} // layer 0..31

struct CollisionFilter2D {
    uint32_t categoryBits = layerBit2D(0);
    uint32_t maskBits = kAllLayers2D;
    friend bool operator==(const CollisionFilter2D&, const CollisionFilter2D&) = default;
};

enum class BodyType2D : uint8_t { Static, Kinematic, Dynamic };

struct BodyDef2D {
    BodyType2D type = BodyType2D::Dynamic;
    glm::vec2 position{0.0f}; // body origin, m
    float angle = 0.0f;       // rad
    glm::vec2 linearVelocity{0.0f};
    float angularVelocity = 0.0f; // rad/s
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    bool bullet = false; // continuous collision against other moving bodies too
    bool enabled = true;
    bool allowSleep = true;
    uint64_t userId = 0;
};

// Surface of a collider. Contacts mix friction as sqrt(a * b) and bounciness as max(a, b).
struct Material2D {
    float friction = 0.4f;
    float bounciness = 0.0f; // 0 = no bounce, 1 = keeps its speed
    friend bool operator==(const Material2D&, const Material2D&) = default;
};

// Shapes are given in body space; offset moves the whole shape.
struct BoxShape2D {
    glm::vec2 size{1.0f}; // full width and height; the sign is ignored (mirrored objects)
    glm::vec2 offset{0.0f};
    float angle = 0.0f;
};

struct CircleShape2D {
    float radius = 0.5f;
    glm::vec2 offset{0.0f};
};

// A simple polygon (no self-crossing), either winding, any number of points. It is split into
// convex pieces internally; the pieces act as one collider.
struct PolygonShape2D {
    std::vector<glm::vec2> points;
    glm::vec2 offset{0.0f};
};

// An open chain of segments through the points, solid from both sides. Segments shorter than
// kMinFeatureSize2D are dropped.
struct EdgeShape2D {
    std::vector<glm::vec2> points;
    glm::vec2 offset{0.0f};
};

using Shape2D = std::variant<BoxShape2D, CircleShape2D, PolygonShape2D, EdgeShape2D>;

// Smallest box side, circle radius and segment length a collider accepts, m.
inline constexpr float kMinFeatureSize2D = 0.005f;

struct ColliderDef2D {
    ColliderDef2D() = default;
    ColliderDef2D(Shape2D withShape, MaterialId2D withMaterial = {})
        : shape(std::move(withShape)), material(withMaterial) {}

    Shape2D shape = BoxShape2D{};
    MaterialId2D material; // null: the default Material2D{}
    float density = 1.0f;  // kg/m^2; edges have no mass
    bool isTrigger = false;
    CollisionFilter2D filter;
    uint64_t userId = 0;
};

enum class JointType2D : uint8_t { Hinge, Distance };

// Pins a point of body to a point of connectedBody; body turns freely about it unless limited.
// The hinge angle is body's angle relative to connectedBody, minus the reference angle.
struct HingeJointDef2D {
    BodyId2D body;
    BodyId2D connectedBody;              // null: pinned to the world
    glm::vec2 anchor{0.0f};              // in body's space
    glm::vec2 connectedAnchor{0.0f};     // in connectedBody's space, or a world point
    std::optional<float> referenceAngle; // rad; unset: the relative angle when created
    bool enableLimits = false;
    float lowerAngle = 0.0f; // rad, hinge angle, lowerAngle <= upperAngle
    float upperAngle = 0.0f;
    bool enableMotor = false;
    float motorSpeed = 0.0f;     // rad/s, positive turns body counter-clockwise
    float maxMotorTorque = 0.0f; // N m
    bool collideConnected = false;
    uint64_t userId = 0;
};

// Keeps two anchor points at a distance: rigid, a rope (maxDistanceOnly) or a spring (frequency > 0).
struct DistanceJointDef2D {
    BodyId2D body;
    BodyId2D connectedBody; // null: tied to the world
    glm::vec2 anchor{0.0f};
    glm::vec2 connectedAnchor{0.0f}; // in connectedBody's space, or a world point
    std::optional<float> distance;   // m; unset: the anchors' distance when created
    bool maxDistanceOnly = false;    // rope: may come closer, never further
    float frequency = 0.0f;          // Hz; 0 = rigid
    float dampingRatio = 0.0f;
    bool collideConnected = false;
    uint64_t userId = 0;
};

enum class ContactEventType2D : uint8_t { CollisionBegin, CollisionEnd, TriggerEnter, TriggerExit };

struct ContactSide2D {
    ColliderId2D collider;
    BodyId2D body;
    uint64_t colliderUserId = 0;
    uint64_t bodyUserId = 0;
    bool isTrigger = false;
};

// One change of touching state between two colliders. Several pieces of one collider touching
// the same other collider still make one begin and one end. Side a is the collider created
// first. Ids may already be stale when the event is read (say, an end caused by destroying a
// body); the user ids are copied so the event can still be delivered.
struct ContactEvent2D {
    ContactEventType2D type = ContactEventType2D::CollisionBegin;
    ContactSide2D a;
    ContactSide2D b;
    int pointCount = 0;               // CollisionBegin only: 1 or 2
    glm::vec2 points[2]{};            // world space
    glm::vec2 normal{0.0f};           // CollisionBegin only: unit, pointing from a towards b
    glm::vec2 relativeVelocity{0.0f}; // velocity of b relative to a (at points[0] when there is one)
};

// Where two touching colliders meet right now (see PhysicsWorld2D::currentContact).
struct ContactManifold2D {
    int pointCount = 0;               // 0 for a trigger contact, else 1 or 2
    glm::vec2 points[2]{};            // world space
    glm::vec2 normal{0.0f};           // unit, pointing from a towards b
    glm::vec2 relativeVelocity{0.0f}; // velocity of b relative to a (at points[0] when there is one)
};

// Which colliders a query sees.
struct QueryFilter2D {
    uint32_t maskBits = kAllLayers2D; // tested against the collider's categoryBits
    bool hitTriggers = true;
    BodyId2D ignoreBody; // colliders of this body are skipped (the caster's own)
};

struct RayHit2D {
    ColliderId2D collider;
    BodyId2D body;
    uint64_t colliderUserId = 0;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f}; // surface normal, facing the ray's origin
    float distance = 0.0f;  // from the origin, m
    float fraction = 0.0f;  // distance / maxDistance
};

struct Aabb2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

} // namespace eng
