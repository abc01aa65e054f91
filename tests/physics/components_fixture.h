#pragma once

// A plain World with helpers to build physics scenes from components, and a component that
// records the contact callbacks it receives.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace eng::test {

// Appends "<receiver object> <callback> <other object>" for each contact callback.
class ContactLog : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    // The last collision received, for checking its contents.
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override { add("trigger enter", other.object()); }
    void OnTriggerStay(Collider& other) override { add("trigger stay", other.object()); }
    void OnTriggerExit(Collider& other) override { add("trigger exit", other.object()); }
    void OnCollisionEnter(const Collision& c) override { addCollision("collision enter", c); }
    void OnCollisionStay(const Collision& c) override { addCollision("collision stay", c); }
    void OnCollisionExit(const Collision& c) override { addCollision("collision exit", c); }

    ENG_COMPONENT(ContactLog, Component)

private:
    void add(const char* what, const SceneObject& other) {
        if (lines) lines->push_back(object().name() + " " + what + " " + other.name());
    }
    void addCollision(const char* what, const Collision& c) {
        lastCollision = c;
        SceneObject* other = c.gameObject.get();
        add(what, other ? *other : object());
    }
};

class PhysicsComponents : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    void step(int count = 1) {
        for (int i = 0; i < count; ++i)
            world.runFrame(kStep, kStep);
    }

    SceneObject* object(const char* name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    BoxCollider* box(const char* name, glm::vec3 position, glm::vec3 size, int layer = 0,
                     SceneObject* parent = nullptr) {
        SceneObject* o = object(name, position, parent);
        o->setLayer(layer);
        auto* collider = o->addComponent<BoxCollider>();
        collider->setSize(size);
        return collider;
    }
    // A 100 x 100 m slab whose top face is at y = 0.
    BoxCollider* ground(int layer = 0) { return box("Ground", {0, -0.5f, 0}, {100, 1, 100}, layer); }
    Rigidbody* dynamicBox(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1),
                          int layer = 0) {
        BoxCollider* collider = box(name, position, size, layer);
        return collider->object().addComponent<Rigidbody>();
    }
    ContactLog* logOn(SceneObject& o) {
        auto* log = o.addComponent<ContactLog>();
        log->lines = &lines;
        return log;
    }
    // Lines recorded since the last call.
    std::vector<std::string> takeLines() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }

    PhysicsSystem& physics() { return PhysicsSystem::of(world); }

    // Before the world: contacts still end (and are logged) while the world's objects go.
    std::vector<std::string> lines;
    World world;
};

} // namespace eng::test
