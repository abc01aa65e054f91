/*
 * Builds small physics scenes and advances them at one fixed step, so that tests can compare
 * positions, speeds and contact events with worked numbers. The add helpers first create a body
 * and then attach one collider to it through the body's id; addGround returns the collider, while
 * addBall and addBox return the body. Recorder collects the world's contact events after each step
 * it makes itself. Steps made through stepFor or reboundHeight do not reach it, so a test that
 * counts events has to step through the recorder.
 */
#pragma once

// Small scenes shared by the 2D physics tests.

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics2d/physics_world_2d.h"

namespace physics2d_test {

inline constexpr float kStep = 0.02f; // the game's fixed step

// Steps and keeps every event of every step, in order.
struct Recorder {
    // Grows over all calls to step and is not cleared here, so count covers everything since the
    // recorder was made.
    std::vector<eng::ContactEvent2D> events;

    void step(eng::PhysicsWorld2D& world, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            world.step(kStep);
            // Read inside the loop and copied into events before the next step runs, so with steps
            // > 1 no step's batch is passed over.
            auto batch = world.contactEvents();
            events.insert(events.end(), batch.begin(), batch.end());
        }
    }

    int count(eng::ContactEventType2D type) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [type](const auto& e) { return e.type == type; }));
    }
};

inline void stepFor(eng::PhysicsWorld2D& world, int steps) {
    for (int i = 0; i < steps; ++i)
        world.step(kStep);
}

// A static slab whose top face is at y = top.
inline eng::ColliderId2D addGround(eng::PhysicsWorld2D& world, float top = 0.0f,
                                   eng::MaterialId2D material = {}, float width = 100.0f) {
    eng::BodyDef2D def;
    def.type = eng::BodyType2D::Static;
    // The slab is 1 high, so its centre lies half of that below the wanted top: top = 0 gives y =
    // -0.5.
    def.position = {0.0f, top - 0.5f};
    auto body = world.createBody(def);
    eng::ColliderDef2D collider;
    collider.shape = eng::BoxShape2D{{width, 1.0f}};
    collider.material = material;
    // Set on the collider alone; it tells the ground from balls and boxes, whose id is 0 unless
    // the caller gives one.
    collider.userId = 1000;
    return world.createCollider(body, collider);
}

inline eng::BodyId2D addBall(eng::PhysicsWorld2D& world, glm::vec2 position, float radius = 0.25f,
                             eng::MaterialId2D material = {}, uint64_t userId = 0) {
    eng::BodyDef2D def;
    def.position = position;
    // The same id goes on the body and on its collider, so either can be traced back to this ball.
    def.userId = userId;
    auto body = world.createBody(def);
    eng::ColliderDef2D collider;
    collider.shape = eng::CircleShape2D{radius};
    collider.material = material;
    collider.userId = userId;
    world.createCollider(body, collider);
    return body;
}

inline eng::BodyId2D addBox(eng::PhysicsWorld2D& world, glm::vec2 position, glm::vec2 size,
                            eng::BodyType2D type = eng::BodyType2D::Dynamic, uint64_t userId = 0) {
    eng::BodyDef2D def;
    def.type = type;
    def.position = position;
    def.userId = userId;
    auto body = world.createBody(def);
    eng::ColliderDef2D collider;
    collider.shape = eng::BoxShape2D{size};
    collider.userId = userId;
    world.createCollider(body, collider);
    return body;
}

// Highest point a falling ball reaches after its first bounce.
inline float reboundHeight(eng::PhysicsWorld2D& world, eng::BodyId2D ball, int steps = 150) {
    bool bounced = false;
    // Lower than any height in these scenes, so the first position after the bounce replaces it.
    float highest = -1e9f;
    for (int i = 0; i < steps; ++i) {
        world.step(kStep);
        // The first upward speed is taken as the bounce, so the ball must not already be rising
        // when this is called.
        float vy = world.bodyLinearVelocity(ball).y;
        if (!bounced && vy > 0.0f) bounced = true;
        if (bounced) highest = std::max(highest, world.bodyPosition(ball).y);
    }
    // A ball that never turned upward gives its final height, not the -1e9 start value.
    return bounced ? highest : world.bodyPosition(ball).y;
}

} // namespace physics2d_test
