#pragma once

// Runs 2D physics for one World: owns its PhysicsWorld2D and keeps the 2D components and their
// transforms in step with it. Each fixed step (after FixedUpdate):
//
//   1. shared materials edited since the last step, joints waiting for their bodies
//   2. transforms moved by scripts go into the world (see Rigidbody2D), layers into filters
//   3. the world steps
//   4. moving bodies' poses go back into their transforms (x, y and the turn about Z)
//   5. contacts are delivered: enters and exits in the world's order, then stays for the
//      pairs that went on touching, to every enabled component of both objects (and of the
//      objects holding the colliders' bodies, when those differ)
//
// Stay callbacks start the step after the enter and come every step until the exit. Exits caused
// by a collider going away come at once (or at the end of the delivery running then).
// Created by the first 2D component that needs it (Physics2DSystem::of(world)).

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/core/tags_layers.h"
#include "engine/physics2d/physics2d_settings.h"
#include "engine/physics2d/physics_world_2d.h"
#include "engine/physics2d/raycast_hit_2d.h"

namespace eng {

class World;
class Component;
class Collider2D;
class Rigidbody2D;
class Joint2D;
class PhysicsMaterial2D;

class Physics2DSystem final : public EngineSystem {
public:
    explicit Physics2DSystem(World& world);
    ~Physics2DSystem() override;

    static Physics2DSystem& of(World& world);
    // The current World's system; nullptr before any 2D component started.
    static Physics2DSystem* current();

    void fixedStep(float dt) override;

    // The world underneath, for engine code and tests. Bodies and colliders of components
    // belong to them: change those through the components.
    PhysicsWorld2D& backend() { return backend_; }
    const PhysicsWorld2D& backend() const { return backend_; }

    // --- Settings ---
    const Physics2DSettings& settings() const { return settings_; }
    glm::vec2 gravity() const { return settings_.gravity; }
    void setGravity(glm::vec2 gravity);
    bool layersCollide(int a, int b) const { return settings_.layersCollide(a, b); }
    // Updates every collider's filter; contacts that no longer pass end at the next step.
    void setLayersCollide(int a, int b, bool collide);
    bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
    void setQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }

    // --- Queries (the state after the last step); layerMask tests the colliders' layers ---
    bool raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask layerMask,
                 RaycastHit2D& hit) const;
    // Nearest first; replaces the contents of hits. Returns the count.
    int raycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask layerMask,
                   std::vector<RaycastHit2D>& hits) const;
    // In creation order; replace the contents of out. Return the count.
    int overlapPoint(glm::vec2 point, LayerMask layerMask, std::vector<Collider2D*>& out) const;
    int overlapCircle(glm::vec2 center, float radius, LayerMask layerMask,
                      std::vector<Collider2D*>& out) const;
    int overlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, LayerMask layerMask,
                   std::vector<Collider2D*>& out) const;

    // The component behind a world collider id; nullptr for a stale id.
    Collider2D* colliderOf(ColliderId2D id) const;
    // Pairs touching after the last step.
    std::size_t touchingPairCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class Joint2D;

    // --- Components coming and going (physics2d_system.cpp) ---
    void colliderEnabled(Collider2D& c);
    void colliderDisabled(Collider2D& c);
    void rigidbodyEnabled(Rigidbody2D& rb);
    void rigidbodyDisabled(Rigidbody2D& rb);
    void jointEnabled(Joint2D& j);
    void jointDisabled(Joint2D& j);
    void shapeChanged(Collider2D& c);
    void materialChanged(Collider2D& c);
    void bodyTypeChanged(Rigidbody2D& rb);
    void teleport(Rigidbody2D& rb, glm::vec2 position, float angle);

    Rigidbody2D* nearestBody(const Collider2D& c) const;
    void attach(Collider2D& c);
    void detach(Collider2D& c);
    void placeCollider(Collider2D& c, bool rebuild);
    void createShape(Collider2D& c);
    CollisionFilter2D filterFor(int layer) const;
    MaterialId2D acquireMaterial(const std::shared_ptr<PhysicsMaterial2D>& material);
    void releaseMaterial(const PhysicsMaterial2D* material);

    // --- The step ---
    void syncMaterials();
    void syncJoint(Joint2D& j);
    void pushTransforms(float dt);
    void pushBody(Rigidbody2D& rb, float dt);
    void pushStatic(Collider2D& c);
    void writeBack();

    // --- Contacts (physics2d_system_contacts.cpp) ---
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Pair {
        uint64_t key = 0;
        ColliderId2D ids[2];
        Handle<Collider2D> colliders[2];
        Handle<Rigidbody2D> bodies[2];
        bool trigger = false;
        bool fresh = true; // began this step: no stay yet
        bool alive = true;
    };
    void deliverContacts();
    Pair* findPair(ColliderId2D a, ColliderId2D b);
    void addPair(const Pair& pair);
    // Ends every pair of c, queuing their exits; flushExits() delivers them.
    void endPairsOf(const Collider2D& c);
    void flushExits();
    void deliver(Phase phase, const Pair& pair, const ContactEvent2D* event);
    void deliverSide(Phase phase, const Pair& pair, int side, const ContactEvent2D* event);
    bool isTouching(const Collider2D& c, const Collider2D* other, LayerMask layers) const;

    Physics2DSettings settings_;
    PhysicsWorld2D backend_;

    std::vector<Rigidbody2D*> bodies_;         // enabled, in enable order
    std::vector<Collider2D*> staticColliders_; // enabled colliders with a static body of their own
    std::vector<Joint2D*> joints_;
    std::vector<Collider2D*> colliderByIndex_; // by world collider index
    struct MaterialUse {
        std::shared_ptr<PhysicsMaterial2D> asset;
        MaterialId2D id;
        uint32_t revision = 0;
        int users = 0;
    };
    std::vector<MaterialUse> materials_;

    std::vector<Pair> pairs_; // sorted by key
    std::vector<Pair> exits_; // ended by a collider going away, to deliver
    bool delivering_ = false;
    bool pairsDirty_ = false; // dead pairs to sweep out

    mutable std::vector<RayHit2D> rayScratch_;
    mutable std::vector<ColliderId2D> overlapScratch_;
    std::vector<Collider2D*> childScratch_;
};

} // namespace eng
