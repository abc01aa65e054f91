#pragma once
// A plain World with a walkable, solid floor and helpers that build fighters, targets and walls
// from components, the way scene files would (fields set before the object activates).

#include "kits/ai/ai_aim.h"
#include "kits/ai/ai_fighter.h"
#include "kits/ai/ai_gun.h"
#include "kits/ai/ai_health.h"
#include "kits/ai/ai_hit_box.h"
#include "kits/ai/ai_ragdoll.h"
#include "kits/ai/ai_squad.h"
#include "kits/ai/ai_target.h"
#include "kits/ai/damage_info.h"

#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace kit::test {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEnemyLayer = 14;

inline float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Takes "Damage" like any receiver and keeps what arrived, with the sender's record if any.
class DamageRecorder : public eng::Component {
public:
    struct Hit {
        float amount;
        bool hadRecord;
        DamageInfo record;
    };
    std::vector<Hit> hits;
    void Damage(float amount) {
        const DamageInfo* info = currentDamage();
        hits.push_back({amount, info != nullptr, info ? *info : DamageInfo{}});
    }
    ENG_COMPONENT(DamageRecorder, eng::Component, ENG_OPS(Damage))
};

struct FighterSpec {
    FighterSpec(glm::vec3 at = glm::vec3(0.f), float yaw = 0.f, int teamNumber = 1,
                AIIdleBehaviour idleBehaviour = AIIdleBehaviour::StandWatch, float startHealth = 100.f,
                std::function<void(AIFighter&)> more = {})
        : position(at), yawDegrees(yaw), team(teamNumber), idle(idleBehaviour), health(startHealth),
          setup(std::move(more)) {}
    glm::vec3 position;
    float yawDegrees; // 0 faces +Z
    int team;
    AIIdleBehaviour idle;
    float health;
    std::function<void(AIFighter&)> setup;                     // more fields, before activation
    const eng::TypeInfo* healthType = &AIHealth::staticType(); // the game's own health, say
};

class AIWorld : public ::testing::Test {
protected:
    AIWorld() : world(eng::WorldConfig{{}, 11}) {}

    eng::NavigationSystem& nav() { return eng::NavigationSystem::of(world); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.runFrame(kFrame, kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    // Frames until `done` holds (true) or `limit` seconds passed (false).
    bool runUntil(double limit, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            world.runFrame(kFrame, kFrame);
            if (done()) return true;
        }
        return false;
    }

    eng::SceneObject* object(const char* name, glm::vec3 position, eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = world.createObject(name, parent);
        o->transform().setLocalPosition(position);
        return o;
    }

    // A floor of size x size metres around the origin, top at y = 0, walkable and solid.
    void floor(float size = 60.f) {
        eng::SceneObject* o = object("Floor", {0, -0.5f, 0});
        o->addComponent<eng::BoxCollider>()->setSize({size, 1.f, size});
        eng::SceneObject* surface = object("FloorSurface", {0, 0, 0});
        surface->transform().setLocalScale({size, 1.f, size});
        surface->addComponent<eng::NavMeshSource>()->shape = eng::NavSourceShape::Plane;
    }
    // A solid block standing on the floor that also cuts the navigation mesh.
    eng::SceneObject* wall(const char* name, glm::vec3 center, glm::vec3 size) {
        eng::SceneObject* o = object(name, center);
        o->addComponent<eng::BoxCollider>()->setSize(size);
        eng::SceneObject* cut = object((std::string(name) + "Cut").c_str(), center);
        cut->transform().setLocalScale(size);
        auto* source = cut->addComponent<eng::NavMeshSource>();
        source->area = eng::kNavAreaNotWalkable;
        return o;
    }
    void buildNav() { ASSERT_TRUE(nav().rebuild()) << nav().lastBuildError(); }

    // A fighter: an agent, a body and a head as kinematic bones with hit volumes on the enemy
    // layer (the head a headshot volume doubling damage, jointed to the body) and a gun.
    AIFighter* fighter(const char* name, const FighterSpec& spec) {
        eng::SceneObject* root = world.createObject(name);
        root->setActive(false);
        root->setLayer(kEnemyLayer);
        root->transform().setPosition(spec.position);
        root->transform().setEulerAngles({0, spec.yawDegrees, 0});
        auto* agent = root->addComponent<eng::NavMeshAgent>();
        agent->radius = 0.4f;
        agent->height = 1.8f;
        root->addComponent<AITarget>()->team = spec.team;
        auto* health = static_cast<AIHealth*>(root->addComponent(*spec.healthType));
        health->health = health->maxHealth = spec.health;
        root->addComponent<AIRagdoll>();

        eng::SceneObject* body = object("Body", {0, 0.9f, 0}, root);
        body->setTag(eng::Name("HitBox"));
        body->setLayer(kEnemyLayer);
        auto* bodyBone = body->addComponent<eng::Rigidbody>();
        bodyBone->isKinematic = true;
        bodyBone->mass = 30.f;
        body->addComponent<eng::BoxCollider>()->size = {0.5f, 1.2f, 0.3f};
        body->addComponent<AIHitBox>();

        eng::SceneObject* head = object("Head", {0, 1.66f, 0}, root);
        head->setTag(eng::Name("Headshot"));
        head->setLayer(kEnemyLayer);
        auto* headBone = head->addComponent<eng::Rigidbody>();
        headBone->isKinematic = true;
        headBone->mass = 5.f;
        head->addComponent<eng::SphereCollider>()->radius = 0.15f;
        head->addComponent<AIHitBox>()->damageMultiplier = 2.f;
        auto* neck = head->addComponent<eng::CharacterJoint>();
        neck->connectedBody = eng::Handle<eng::Rigidbody>(bodyBone);
        neck->anchor = {0, -0.15f, 0};

        eng::SceneObject* gunObject = object("Gun", {0.25f, 1.4f, 0.35f}, root);
        auto* gun = gunObject->addComponent<AIGun>();
        gun->damage = 10.f;
        gun->range = 60.f;

        auto* f = root->addComponent<AIFighter>();
        f->idleBehaviour = spec.idle;
        if (spec.setup) spec.setup(*f);
        root->setActive(true);
        return f;
    }

    // Something to fight: a person-sized solid box that records the damage it takes.
    AITarget* dummy(const char* name, glm::vec3 position, int team = 0) {
        eng::SceneObject* root = world.createObject(name);
        root->setActive(false);
        root->transform().setPosition(position);
        auto* t = root->addComponent<AITarget>();
        t->team = team;
        t->aimOffset = {0, 1.f, 0};
        root->addComponent<DamageRecorder>();
        eng::SceneObject* box = object("Box", {0, 1.f, 0}, root);
        box->addComponent<eng::BoxCollider>()->size = {1.f, 2.f, 1.f};
        root->setActive(true);
        return t;
    }
    static DamageRecorder& recorder(AITarget& t) { return *t.getComponent<DamageRecorder>(); }

    static eng::SceneObject& part(AIFighter& f, const char* path) {
        eng::Transform* t = f.transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->object();
    }
    static AIHealth& health(AIFighter& f) { return *f.getComponent<AIHealth>(); }

    // A shot by `shooter` (may be null) landing on `hit`, as a fighter's bullet delivers it.
    static void shoot(eng::SceneObject& hit, float amount, eng::SceneObject* shooter, int shooterId = 3) {
        DamageInfo info;
        info.amount = amount;
        info.shooterId = shooterId;
        info.shooter = eng::ObjectHandle(shooter);
        info.point = hit.transform().position();
        info.direction = glm::vec3(0, 0, 1);
        sendDamage(hit, info);
    }

    eng::World world;
};

} // namespace kit::test
