#pragma once

// Internal: what PhysicsWorld2D keeps behind its pimpl. Only the module's .cpp files include it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics2d/contact_recorder_2d.h"
#include "engine/physics2d/physics_world_2d.h"
#include "engine/physics2d/slot_pool_2d.h"

namespace eng::physics2d_detail {

struct BodySlot {
    uint32_t generation = 0;
    bool live = false;
    b2Body* body = nullptr;
    uint64_t userId = 0;
    float massOverride = 0.0f; // > 0 when set by hand
    std::vector<uint32_t> colliders;
};

struct ColliderSlot {
    uint32_t generation = 0;
    bool live = false;
    uint32_t bodyIndex = 0;
    uint32_t serial = 0; // creation order, for stable event and query order
    std::vector<b2Fixture*> fixtures;
    Shape2D shape;
    bool multiPolygon = false; // a polygon split into several pieces
    MaterialId2D material;
    float density = 1.0f;
    bool isTrigger = false;
    CollisionFilter2D filter;
    uint64_t userId = 0;
};

struct MaterialSlot {
    uint32_t generation = 0;
    bool live = false;
    Material2D values;
    std::vector<uint32_t> users; // collider indices
};

enum class DistanceMode : uint8_t { Rigid, Rope, Spring };

struct JointSlot {
    uint32_t generation = 0;
    bool live = false;
    b2Joint* joint = nullptr;
    JointType2D type = JointType2D::Hinge;
    DistanceMode distanceMode = DistanceMode::Rigid;
    uint64_t userId = 0;
};

inline b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 toGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

// Box2D 2.4 only hands out user data through non-const accessors.
inline uint32_t colliderIndexOf(const b2Fixture* fixture) {
    return static_cast<uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

} // namespace eng::physics2d_detail

namespace eng {

struct PhysicsWorld2D::Impl {
    explicit Impl(const Settings& settings);

    physics2d_detail::BodySlot* body(BodyId2D id) { return bodies.find(id.index, id.generation); }
    const physics2d_detail::BodySlot* body(BodyId2D id) const { return bodies.find(id.index, id.generation); }
    b2Body* b2body(BodyId2D id) const {
        const auto* slot = body(id);
        return slot ? slot->body : nullptr;
    }
    physics2d_detail::ColliderSlot* collider(ColliderId2D id) {
        return colliders.find(id.index, id.generation);
    }
    const physics2d_detail::ColliderSlot* collider(ColliderId2D id) const {
        return colliders.find(id.index, id.generation);
    }
    physics2d_detail::MaterialSlot* material(MaterialId2D id) {
        return materials.find(id.index, id.generation);
    }
    const physics2d_detail::MaterialSlot* material(MaterialId2D id) const {
        return materials.find(id.index, id.generation);
    }
    physics2d_detail::JointSlot* joint(JointId2D id) { return joints.find(id.index, id.generation); }
    const physics2d_detail::JointSlot* joint(JointId2D id) const {
        return joints.find(id.index, id.generation);
    }

    BodyId2D bodyId(uint32_t index) const { return {index, bodies.at(index).generation}; }
    ColliderId2D colliderId(uint32_t index) const { return {index, colliders.at(index).generation}; }

    Material2D materialValues(MaterialId2D id) const;
    // Pushes the collider's material into its pieces and into contacts already touching.
    void applyMaterial(uint32_t colliderIndex);
    void detachMaterial(uint32_t colliderIndex);
    void attachMaterial(uint32_t colliderIndex, MaterialId2D material);

    // Builds the Box2D pieces of a collider; on failure creates nothing and sets lastError.
    bool createFixtures(uint32_t colliderIndex, const Shape2D& shape, std::vector<b2Fixture*>& out);
    void destroyFixtures(physics2d_detail::ColliderSlot& collider);
    void releaseCollider(uint32_t colliderIndex); // after its pieces are gone
    void refreshMass(physics2d_detail::BodySlot& body);

    b2Body* groundBody(); // static anchor for joints pinned to the world
    void fail(std::string message) { lastError = std::move(message); }

    Settings settings;
    physics2d_detail::SlotPool<physics2d_detail::BodySlot> bodies;
    physics2d_detail::SlotPool<physics2d_detail::ColliderSlot> colliders;
    physics2d_detail::SlotPool<physics2d_detail::MaterialSlot> materials;
    physics2d_detail::SlotPool<physics2d_detail::JointSlot> joints;
    uint32_t nextColliderSerial = 1;
    float lastInvDt = 0.0f;
    std::string lastError;
    std::vector<ContactEvent2D> events;
    std::vector<std::pair<uint32_t, RayHit2D>> rayScratch;     // (collider serial, hit)
    std::vector<std::pair<uint32_t, uint32_t>> overlapScratch; // (collider serial, collider index)
    physics2d_detail::ContactRecorder2D recorder;
    b2Body* ground = nullptr;
    b2World world; // declared last so it goes first: nothing calls back into the rest then
};

} // namespace eng
