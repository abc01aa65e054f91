/*
 * Builds small 2D physics scenes in code, steps them and records what contact callbacks said. The
 * builders ground, ball and box go through make, which configures an object while it is inactive
 * and activates it last. A test then attaches ContactLog components, advances the world with
 * frames and compares the logged entries. The Components2D fixture offers the same builders bound
 * to one world per test, while tests that need several worlds, or files in place before the world
 * exists, call the free functions with a world of their own.
 */
#pragma once

// Scenes built in code for the 2D component tests: a World over a scratch content folder,
// objects set up before they activate (as a scene file would), and a component that logs every
// 2D contact callback its object receives.

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics2d/box_collider_2d.h"
#include "engine/physics2d/circle_collider_2d.h"
#include "engine/physics2d/collision_2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/rigidbody_2d.h"

namespace physics2d_test {

inline constexpr double kFrame = 0.02; // one fixed step per frame

// A content folder of its own for each test, removed afterwards.
class ScratchContent {
public:
    // The random number in the name keeps test processes that run at the same time out of each
    // other's folders.
    ScratchContent() {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() / ("physics2d_components_" + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    // The error_code overload reports a failed removal in ec instead of throwing, because an
    // exception leaving a destructor would end the whole test program.
    ~ScratchContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // Parent folders are created first, so "project/physics2d.json" works in an empty content
    // folder. An existing file is replaced, and the temporary stream closes at the end of its
    // statement, so the text is written out before the caller goes on to load it.
    void write(const std::string& relative, const std::string& text) const {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path dir_;
};

// One logged callback: what it was and what the receiver was told.
struct ContactEntry {
    std::string what;  // "CollisionEnter", "TriggerStay", ...
    std::string other; // the other side's object name ("" when it reads empty)
    std::string own;   // the receiver's own collider's object name
    // Filled for collisions only, like own and the fields below. A trigger callback passes just
    // the other collider, so its entries keep the defaults.
    bool otherHasBody = false;
    int contactCount = 0;
    glm::vec2 normal{0.0f};
    glm::vec2 relativeVelocity{0.0f};
};

// Six callbacks feed two helpers that both end in add, so the order of entries is the order of
// delivery.
class ContactLog : public eng::Component {
public:
    std::vector<ContactEntry> entries;
    eng::Collision2D lastCollision; // a copy, kept past the callback
    // Runs after an entry is logged: tests make receivers act in the middle of a delivery.
    std::function<void(ContactLog&, const ContactEntry&)> react;

    int count(const std::string& what) const {
        int n = 0;
        for (const auto& e : entries)
            n += e.what == what;
        return n;
    }
    // Keeps only the kinds, so a test can compare a whole history with a plain list of strings.
    std::vector<std::string> sequence() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.what);
        return out;
    }

    void OnCollisionEnter2D(const eng::Collision2D& c) override { collision("CollisionEnter", c); }
    void OnCollisionStay2D(const eng::Collision2D& c) override { collision("CollisionStay", c); }
    void OnCollisionExit2D(const eng::Collision2D& c) override { collision("CollisionExit", c); }
    void OnTriggerEnter2D(eng::Collider2D& other) override { trigger("TriggerEnter", other); }
    void OnTriggerStay2D(eng::Collider2D& other) override { trigger("TriggerStay", other); }
    void OnTriggerExit2D(eng::Collider2D& other) override { trigger("TriggerExit", other); }

    ENG_COMPONENT(ContactLog, eng::Component)

private:
    void collision(const char* what, const eng::Collision2D& c) {
        ContactEntry e;
        e.what = what;
        // In a Collision2D, gameObject is the other side and otherCollider is the receiver's own
        // collider. Both are handles that may read empty, in which case the name stays "".
        if (eng::SceneObject* o = c.gameObject.get()) e.other = o->name();
        if (eng::Collider2D* own = c.otherCollider.get()) e.own = own->object().name();
        e.otherHasBody = !c.rigidbody.isNull();
        e.contactCount = c.contactCount();
        // An exit carries no contact points, so the normal then stays (0, 0) and index 0 is not
        // read.
        if (e.contactCount > 0) e.normal = c.getContact(0).normal;
        e.relativeVelocity = c.relativeVelocity();
        // Stored before add, so a react function already sees the current collision here.
        lastCollision = c;
        add(e);
    }
    void trigger(const char* what, eng::Collider2D& other) {
        ContactEntry e;
        e.what = what;
        e.other = other.object().name();
        add(e);
    }
    void add(const ContactEntry& e) {
        // The entry is stored before react runs, and react gets the caller's local copy rather
        // than the stored element, so it may clear or grow entries without invalidating its
        // argument.
        entries.push_back(e);
        if (react) react(*this, e);
    }
};

// Keeps the error lines logged while it lives.
class LoggedErrors {
public:
    LoggedErrors() {
        // The sink holds this object's address, so the destructor has to replace it. It sets an
        // empty sink and does not put back one that was installed earlier, so two of these should
        // not overlap.
        eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
            if (level == eng::LogLevel::Error) lines.emplace_back(text);
        });
    }
    ~LoggedErrors() { eng::setLogSink({}); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// An object set up while inactive, then activated: its components start with their fields
// already set, as they do when a scene file is read.
inline eng::SceneObject* make(eng::World& world, const std::string& name, glm::vec2 position,
                              const std::function<void(eng::SceneObject&)>& setup = {},
                              eng::SceneObject* parent = nullptr, float angleDegrees = 0.0f) {
    // The position is local: a child at (0, -1) under a parent at (0, 2) starts at height 1. It is
    // set before setup runs, so setup can still change it. Components added through the returned
    // pointer join an object that is already active.
    eng::SceneObject* o = world.createObject(name, parent);
    o->setActive(false);
    o->transform().setLocalPosition({position.x, position.y, 0.0f});
    o->transform().setLocalEulerAngles({0.0f, 0.0f, angleDegrees});
    if (setup) setup(*o);
    o->setActive(true);
    return o;
}

// A static slab whose top face is at y = top.
inline eng::SceneObject* ground(eng::World& world, const std::string& name = "Ground", float top = 0.0f,
                                float width = 40.0f) {
    // The box is 1 high and centred half a unit below top, so top = 0 gives a slab from -1 to 0.
    // Having no Rigidbody2D is what makes it static.
    return make(world, name, {0.0f, top - 0.5f}, [width](eng::SceneObject& o) {
        o.addComponent<eng::BoxCollider2D>()->size = {width, 1.0f};
    });
}

inline eng::SceneObject* ball(eng::World& world, const std::string& name, glm::vec2 position,
                              float radius = 0.25f, const std::function<void(eng::SceneObject&)>& more = {}) {
    // Capturing by reference works because make calls setup before it returns. The callback more
    // runs last, so it can find both components and override their values.
    return make(world, name, position, [&](eng::SceneObject& o) {
        o.addComponent<eng::Rigidbody2D>();
        o.addComponent<eng::CircleCollider2D>()->radius = radius;
        if (more) more(o);
    });
}

inline eng::SceneObject* box(eng::World& world, const std::string& name, glm::vec2 position, glm::vec2 size,
                             eng::RigidbodyType2D type = eng::RigidbodyType2D::Dynamic,
                             const std::function<void(eng::SceneObject&)>& more = {}) {
    return make(world, name, position, [&](eng::SceneObject& o) {
        o.addComponent<eng::Rigidbody2D>()->bodyType = type;
        o.addComponent<eng::BoxCollider2D>()->size = size;
        if (more) more(o);
    });
}

// Simulated time is n times 0.02 s, so 60 frames are 1.2 s.
inline void frames(eng::World& world, int n) {
    for (int i = 0; i < n; ++i)
        world.runFrame(kFrame, kFrame);
}

// Needs a non-null object, unlike nameOf, which turns null into "".
inline glm::vec2 xy(const eng::SceneObject* o) {
    return glm::vec2(o->transform().position());
}
inline std::string nameOf(const eng::Collider2D* c) {
    return c ? c->object().name() : std::string();
}
// A hit without a collider gives "", so a miss can be compared like a name.
inline std::string nameOf(const eng::RaycastHit2D& hit) {
    return nameOf(hit.collider.get());
}

class Components2D : public ::testing::Test {
protected:
    Components2D() : world(eng::WorldConfig{content.dir(), 1}) {}

    // These members hide the free functions of the same names inside the fixture, so each one
    // calls its counterpart by its qualified name.
    eng::SceneObject* make(const std::string& name, glm::vec2 position,
                           const std::function<void(eng::SceneObject&)>& setup = {},
                           eng::SceneObject* parent = nullptr, float angleDegrees = 0.0f) {
        return physics2d_test::make(world, name, position, setup, parent, angleDegrees);
    }
    eng::SceneObject* ground(const std::string& name = "Ground", float top = 0.0f, float width = 40.0f) {
        return physics2d_test::ground(world, name, top, width);
    }
    eng::SceneObject* ball(const std::string& name, glm::vec2 position, float radius = 0.25f,
                           const std::function<void(eng::SceneObject&)>& more = {}) {
        return physics2d_test::ball(world, name, position, radius, more);
    }
    eng::SceneObject* box(const std::string& name, glm::vec2 position, glm::vec2 size,
                          eng::RigidbodyType2D type = eng::RigidbodyType2D::Dynamic,
                          const std::function<void(eng::SceneObject&)>& more = {}) {
        return physics2d_test::box(world, name, position, size, type, more);
    }
    void frames(int n) { physics2d_test::frames(world, n); }
    eng::Physics2DSystem& physics() { return eng::Physics2DSystem::of(world); }

    // Declared before world on purpose: the folder exists when the world is constructed from it,
    // and it is removed only after the world is gone.
    ScratchContent content;
    eng::World world;
};

} // namespace physics2d_test
