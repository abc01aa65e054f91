/*
 * Puts single-shape bodies into a PhysicsWorld and advances it in fixed steps. Each add function
 * fills a BodyDesc, creates the body and then attaches the shape through the returned id, so the
 * body has to exist first. The result of addShape is dropped, so a test that depends on the shape
 * has to check it through a query or a count.
 */
#pragma once

// Small scene builders shared by the physics tests.

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_world.h"

namespace eng::test {

// 50 steps make one simulated second.
inline constexpr float kStep = 0.02f;

inline BodyId addStaticBox(PhysicsWorld& world, glm::vec3 position, glm::vec3 halfExtents, uint32_t layer = 0,
                           uint64_t userId = 0, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    BodyDesc desc;
    desc.type = BodyType::Static;
    desc.position = position;
    desc.rotation = rotation;
    desc.layer = layer;
    desc.userId = userId;
    BodyId body = world.createBody(desc);
    ShapeDesc shape = ShapeDesc::box(halfExtents);
    // Body and shape carry the same id, so a hit can be matched by either one.
    shape.userId = userId;
    world.addShape(body, shape);
    return body;
}

// A 100 x 100 m slab whose top face is at y = 0.
inline BodyId addGround(PhysicsWorld& world, uint32_t layer = 0, uint64_t userId = 1) {
    // Centre -0.5 plus half height 0.5 puts the top at 0.
    return addStaticBox(world, glm::vec3(0, -0.5f, 0), glm::vec3(50, 0.5f, 50), layer, userId);
}

inline BodyId addDynamic(PhysicsWorld& world, const ShapeDesc& shape, glm::vec3 position, float mass = 1.0f,
                         uint32_t layer = 0, uint64_t userId = 0) {
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    desc.position = position;
    desc.mass = mass;
    desc.layer = layer;
    desc.userId = userId;
    BodyId body = world.createBody(desc);
    // The userId argument goes on the body alone; the shape keeps the one its caller set.
    world.addShape(body, shape);
    return body;
}

inline BodyId addTrigger(PhysicsWorld& world, glm::vec3 position, glm::vec3 halfExtents,
                         uint64_t userId = 0) {
    BodyDesc desc;
    desc.type = BodyType::Static;
    desc.position = position;
    desc.userId = userId;
    BodyId body = world.createBody(desc);
    ShapeDesc shape = ShapeDesc::box(halfExtents);
    shape.trigger = true;
    shape.userId = userId;
    world.addShape(body, shape);
    return body;
}

inline void run(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i)
        world.step(kStep);
}

inline float degrees(float radians) {
    return radians * 180.0f / 3.14159265f;
}
inline float radians(float degrees) {
    return degrees * 3.14159265f / 180.0f;
}

} // namespace eng::test
