#pragma once

// The scene's side of 3D physics: one PhysicsWorld per World, kept in step with the colliders,
// rigid bodies, character controllers and joints. Each fixed step, after FixedUpdate:
//   1. push what scripts changed: transforms of static and kinematic bodies that moved, of
//      dynamic bodies a script teleported, pending MovePosition/MoveRotation, object layers;
//   2. make joints whose bodies appeared, then step the world once;
//   3. write the dynamic bodies' poses into their transforms, parents before children;
//   4. deliver the step's contacts: OnTriggerEnter/Stay/Exit(Collider&) and
//      OnCollisionEnter/Stay/Exit(const Collision&) to every enabled component of both sides
//      (the collider's object, and its rigid body's object when that is another), pairs in a
//      stable order, side A before side B. Objects being destroyed receive nothing.
//
// The layer collision matrix and gravity come from content/project/physics.json when present:
//   {"gravity": [0, -9.81, 0], "queriesHitTriggers": true,
//    "ignoreLayerCollisions": [["Player", "Debris"], [8, 9]]}
// Layers are named as in tags_layers.json or given by number.
//
// Components register themselves; game code uses them and Physics (physics.h).

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"

namespace eng {

class Collider;
class CharacterController;
class Rigidbody;
class Joint;
struct RaycastHit;
enum class QueryTriggerInteraction : uint8_t;

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    static PhysicsSystem& of(World& world) { return world.ensureSystem<PhysicsSystem>(); }
    // The current World's system, made on first use.
    static PhysicsSystem& current() { return current_ ? *current_ : of(World::require()); }
    static PhysicsSystem* currentIfAny() { return current_; }

    PhysicsWorld& backend() { return backend_; }
    World& world() { return world_; }

    void fixedStep(float dt) override;
    // Step 1 alone, for queries that must see this frame's moves.
    void syncTransforms();

    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    bool hitsTriggers(QueryTriggerInteraction q) const;
    // Applies a physics.json; false (with the reason) when it cannot be read. Entries naming
    // unknown layers are reported in error and skipped; the rest still applies.
    bool loadSettings(const std::filesystem::path& file, std::string& error);

    // Backend user ids of components are their handle's slot bits, so hits map back to
    // components without a table.
    static uint64_t userIdOf(const Component& c) {
        return (uint64_t(c.slotGeneration()) << 32) | c.slotIndex();
    }
    static Collider* colliderOf(uint64_t userId);
    void fillHit(const ShapeHit& from, RaycastHit& to) const;

    // --- used by the physics components -------------------------------------------------------
    void enableCollider(Collider& c);
    void disableCollider(Collider& c);
    void refreshCollider(Collider& c); // its shape data changed
    void colliderDestroyed(Collider& c);
    void enableCharacter(CharacterController& c);
    void disableCharacter(CharacterController& c);
    // A character's own move: the transform follows, and is not seen as a teleport.
    void characterMoved(CharacterController& c);
    // A script may have moved the character since the last sync: teleport it first.
    void syncCharacter(CharacterController& c);
    void enableRigidbody(Rigidbody& rb);
    void disableRigidbody(Rigidbody& rb);
    void rigidbodyKindChanged(Rigidbody& rb);
    void enableJoint(Joint& j);
    void disableJoint(Joint& j);
    void remakeJoint(Joint& j);

    // Scratch buffers for the queries, reused so queries do not allocate.
    std::vector<ShapeHit>& scratchHits() { return scratchHits_; }
    std::vector<OverlapHit>& scratchOverlaps() { return scratchOverlaps_; }

private:
    // A body whose pose follows its transform: a static collider's own body or a character.
    struct StaticEntry {
        Collider* collider;
        SceneObject* object;
        uint32_t version;
        int layer;
        bool character;
    };
    // A rigid body. Kept ordered by depth in the tree so poses are written parents first.
    struct MoverEntry {
        Rigidbody* body;
        SceneObject* object;
        uint32_t version;
        int layer;
        int depth;
        bool written;  // its transform was written after the last step
        bool sleeping; // asleep after the last step
    };

    void attach(Collider& c, Rigidbody& rb);
    void makeStaticBody(Collider& c);
    void detach(Collider& c);
    bool describe(Collider& c, ShapeDesc& out);
    Rigidbody* rigidbodyFor(const Collider& c) const;
    void addStaticEntry(Collider& c, bool character);
    void removeStaticEntry(Collider& c);
    void reindexMovers(size_t from);

    void pushStatic(StaticEntry& e);
    void pushMover(MoverEntry& e);
    void writeBackPoses();
    void makePendingJoints();
    void makeJoint(Joint& j);
    void handleJointBreaks();

    void deliverContacts();
    void deliver(const ContactEvent& e);
    void deliverTrigger(ContactEventType type, const Handle<Collider>& receiver,
                        const Handle<Collider>& other);
    void deliverCollision(ContactEventType type, const Handle<Collider>& receiver,
                          const Collision& collision);
    Collision collisionFor(const ContactEvent& e, bool forA, Collider& receiver, Collider& other) const;

    static PhysicsSystem* current_;

    World& world_;
    PhysicsWorld backend_;
    bool queriesHitTriggers_ = true;

    std::vector<StaticEntry> statics_;
    std::vector<MoverEntry> movers_;
    std::vector<Joint*> joints_;
    bool jointsDirty_ = false;

    std::vector<ContactEvent> events_;   // this step's, copied: receivers may change the world
    std::vector<ContactEvent> touching_; // pairs touching after the last step, for destroys
    bool touchingStale_ = true;
    std::vector<JointBreakEvent> breaks_;
    std::vector<Collider*> adopt_;
    std::vector<ShapeHit> scratchHits_;
    std::vector<OverlapHit> scratchOverlaps_;
};

} // namespace eng
