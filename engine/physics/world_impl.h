#pragma once

// PhysicsWorld's internals, shared by the module's source files. Not a public header.
//
// Layout: a static body owns one Bullet collision object per shape (each shape keeps its own
// identity in contacts and rays, meshes and height fields included). A moving body owns one
// btRigidBody whose collision shape is its single shape (placed at the shape's offset, so the
// centre of mass sits in the shape) or a compound of all its shapes. Every collision object
// carries its body's slot index in userIndex and its shape index in userIndex2 (-1 for a
// compound, whose child index tells the shape instead).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_builder.h"

namespace eng {

namespace physics_detail {

// Shapes closer than this count as touching for contact events.
inline constexpr float kTouchDistance = 0.01f;

struct ShapeRecord {
    ShapeId id = 0;
    uint64_t userId = 0;
    ShapeType type = ShapeType::Box;
    bool trigger = false;
    float friction = 0.6f;
    float restitution = 0.0f;
    btTransform local = btTransform::getIdentity();
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object; // static bodies only
};

struct CharacterState {
    float radius = 0.5f;
    float height = 2.0f;
    btVector3 center{0, 1, 0};
    float stepOffset = 0.3f;
    float slopeLimit = 0.785398f;
    float minGroundNormalY = 0.7071f; // cos(slopeLimit)
    CharacterMoveResult last;
};

struct BodyRecord {
    uint32_t generation = 0;
    bool alive = false;
    bool enabled = true;
    bool inWorld = false;
    BodyType type = BodyType::Static;
    bool trigger = false;    // the body's own flag
    bool anyTrigger = false; // some shape acts as a trigger
    bool allTrigger = false; // every shape acts as a trigger
    bool continuous = false;
    uint32_t layer = 0;
    uint64_t userId = 0;
    float mass = 1.0f;
    bool useGravity = true;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    btVector3 linearFactor{1, 1, 1};
    btVector3 angularFactor{1, 1, 1};
    btTransform pose = btTransform::getIdentity();   // static bodies: the authoritative pose
    btTransform offset = btTransform::getIdentity(); // moving bodies: rigid pose = pose * offset
    bool hasOffset = false;
    ShapeId nextShapeId = 1;
    std::vector<ShapeRecord> shapes;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<CharacterState> character;

    bool isDynamic() const { return type == BodyType::Dynamic; }
    bool isMoving() const { return type != BodyType::Static; }
    BodyId id(uint32_t index) const { return BodyId{index, generation}; }
    bool shapeIsTrigger(size_t shapeIndex) const {
        return trigger || (shapeIndex < shapes.size() && shapes[shapeIndex].trigger);
    }
};

struct JointRecord {
    uint32_t generation = 0;
    bool alive = false;
    bool broken = false;
    bool inWorld = false;
    JointType type = JointType::Hinge;
    uint32_t bodyA = 0; // slot indices
    uint32_t bodyB = 0;
    bool hasBodyB = false;
    bool enableCollision = false;
    float breakForce = 0.0f;
    uint64_t userId = 0;
    std::unique_ptr<btTypedConstraint> constraint;
};

// Lets the world pair only what should touch: the layer matrix (through the proxies' group and
// mask), ignore pairs, and the rule that two non-dynamic bodies meet only through a trigger.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The dynamics world with a hook right after collision detection, where contacts are read
// before the solver runs (relative velocities are the approach velocities there) and trigger
// children of mixed compounds are kept out of the solver.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* configuration, PhysicsWorld::Impl* impl)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), impl_(impl) {}

    void performDiscreteCollisionDetection() override;

private:
    PhysicsWorld::Impl* impl_;
};

inline uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

} // namespace physics_detail

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& settings);
    ~Impl();

    // Bullet objects, in construction order.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics_detail::PairFilter pairFilter;
    std::unique_ptr<physics_detail::SteppedWorld> world;
    btEmptyShape emptyShape;

    std::vector<physics_detail::BodyRecord> bodies;
    std::vector<uint32_t> freeBodies;
    size_t liveBodies = 0;
    std::vector<physics_detail::JointRecord> joints;
    std::vector<uint32_t> freeJoints;
    physics_detail::MeshCache meshes;

    uint32_t layerMasks[kPhysicsLayerCount];
    std::unordered_set<uint64_t> ignoredPairs; // pairKey of body slot indices

    physics_detail::ContactTracker contacts;
    std::vector<ContactEvent> events;
    std::vector<JointBreakEvent> breaks;
    bool stepping = false;
    bool contactsScanned = false;

    // Scratch objects for queries.
    btSphereShape querySphere{0.5f};
    btCollisionObject queryObject;
    std::vector<ShapeHit> scratchHits;

    // --- lookup ---
    physics_detail::BodyRecord* find(BodyId id) {
        if (id.generation == 0 || id.index >= bodies.size()) return nullptr;
        auto& body = bodies[id.index];
        return body.alive && body.generation == id.generation ? &body : nullptr;
    }
    const physics_detail::BodyRecord* find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }
    const physics_detail::BodyRecord& bodyOf(const btCollisionObject& object) const {
        return bodies[static_cast<size_t>(object.getUserIndex())];
    }
    // Shape index of the part of object named by a contact or hit's child/triangle index.
    static size_t shapeIndexOf(const btCollisionObject& object, int childIndex) {
        int own = object.getUserIndex2();
        if (own >= 0) return static_cast<size_t>(own);
        return childIndex > 0 ? static_cast<size_t>(childIndex) : 0;
    }
    bool partIsTrigger(const btCollisionObject& object, int childIndex) const {
        if (!object.hasContactResponse()) return true;
        if (object.getUserIndex2() >= 0) return false; // solid single shape
        const auto& body = bodyOf(object);
        return body.anyTrigger && body.shapeIsTrigger(shapeIndexOf(object, childIndex));
    }
    bool ignores(uint32_t a, uint32_t b) const {
        return !ignoredPairs.empty() && ignoredPairs.count(physics_detail::pairKey(a, b)) != 0;
    }

    // --- body plumbing (physics_world.cpp) ---
    void addToWorld(physics_detail::BodyRecord& body);
    void removeFromWorld(physics_detail::BodyRecord& body);
    void refreshFiltering(physics_detail::BodyRecord& body);
    void refreshAllFiltering();
    void updateTriggerFlags(physics_detail::BodyRecord& body);
    void rebuildMovingShape(physics_detail::BodyRecord& body);
    void updateMassProperties(physics_detail::BodyRecord& body);
    void placeStaticShapes(physics_detail::BodyRecord& body);
    void wakeBodiesTouching(const btVector3& aabbMin, const btVector3& aabbMax);
    void wakeAround(physics_detail::BodyRecord& body);
    bool bodyAabb(const physics_detail::BodyRecord& body, btVector3& aabbMin, btVector3& aabbMax) const;
    btTransform bodyPose(const physics_detail::BodyRecord& body) const;
    int groupOf(const physics_detail::BodyRecord& body) const { return int(1u << body.layer); }
    int maskOf(const physics_detail::BodyRecord& body) const { return int(layerMasks[body.layer]); }

    // --- contacts (contacts.cpp) ---
    void scanContacts();
    void finishContacts();

    // --- joints (joints.cpp) ---
    void syncJointMembership(uint32_t bodyIndex);
    void destroyJointsOf(uint32_t bodyIndex);
    void prepareJointsForStep(float dt);
    void collectBrokenJoints();
};

} // namespace eng
