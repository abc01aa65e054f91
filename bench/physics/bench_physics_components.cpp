// Costs of the component layer over PhysicsWorld. The scenes match bench_physics.cpp's (same
// random draws), built from components in an eng::World instead of bare backend calls:
//   - ray casts through Physics::Raycast against raw Bullet ray tests in the very same world
//     (200 static boxes, 20 character capsules): the goal is at most 1.2x;
//   - the fixed step of 200 static boxes and 50 dynamic boxes through PhysicsSystem (sync in,
//     step, poses out, contacts delivered) against BM_StepWithDynamicBodies on the bare backend.
// Only one World may exist at a time, so each scene is built when first needed and replaces the
// previous one.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace eng;

constexpr int kStaticBoxes = 200;
constexpr int kCapsules = 20;
constexpr int kDynamicBoxes = 50;
constexpr int kRays = 1024;
constexpr float kArea = 100.0f;
constexpr float kRayLength = 100.0f;

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
    btVector3 from;
    btVector3 to;
};

struct BenchScene {
    virtual ~BenchScene() = default;
    World world;
};

std::unique_ptr<BenchScene> currentScene;
const void* currentSceneType = nullptr;

// The scene of type S, made unless it is the current one (or fresh is asked for).
template <class S>
S& scene(bool fresh = false) {
    static const char tag = 0;
    if (fresh || currentSceneType != &tag) {
        currentScene.reset(); // the previous World goes before the next is made
        currentScene = std::make_unique<S>();
        currentSceneType = &tag;
    }
    return static_cast<S&>(*currentScene);
}

BoxCollider* addBox(World& world, glm::vec3 position, glm::quat rotation, glm::vec3 size) {
    SceneObject* o = world.createObject("Box");
    o->transform().setPositionAndRotation(position, rotation);
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(size);
    return box;
}

// bench_physics.cpp's Level, from components.
struct RayLevel : BenchScene {
    std::vector<Ray> rays;

    RayLevel() {
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> across(-kArea / 2, kArea / 2);
        std::uniform_real_distribution<float> size(0.5f, 3.0f);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_real_distribution<float> height(0.5f, 3.0f);
        for (int i = 0; i < kStaticBoxes; ++i) {
            const glm::vec3 position{across(random), 0, across(random)};
            const glm::quat rotation = glm::angleAxis(unit(random) * 3.14159f, glm::vec3(0, 1, 0));
            const glm::vec3 halfExtents{size(random), size(random), size(random)};
            addBox(world, position, rotation, halfExtents * 2.0f);
        }
        for (int i = 0; i < kCapsules; ++i) {
            SceneObject* o = world.createObject("Capsule");
            o->transform().setPosition({across(random), 0, across(random)});
            o->addComponent<CharacterController>()->setCenter({0, 1, 0});
        }
        for (int i = 0; i < kRays; ++i) {
            Ray ray;
            ray.origin = {across(random), height(random), across(random)};
            ray.direction = glm::normalize(glm::vec3(unit(random), 0.2f * unit(random), unit(random)));
            ray.from = btVector3(ray.origin.x, ray.origin.y, ray.origin.z);
            const glm::vec3 end = ray.origin + ray.direction * kRayLength;
            ray.to = btVector3(end.x, end.y, end.z);
            rays.push_back(ray);
        }
        world.runFrame(0.02, 0.02);
    }
};

void BM_ComponentRaycast(benchmark::State& state) {
    RayLevel& l = scene<RayLevel>();
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Ray& ray = l.rays[i++ % kRays];
        hits += Physics::Raycast(ray.origin, ray.direction, hit, kRayLength);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_ComponentRaycast);

// The same rays straight into Bullet, in the component scene's own Bullet world.
void BM_ComponentRaycastRawBullet(benchmark::State& state) {
    RayLevel& l = scene<RayLevel>();
    btDiscreteDynamicsWorld* bullet = PhysicsSystem::of(l.world).backend().bulletWorld();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = l.rays[i++ % kRays];
        btCollisionWorld::ClosestRayResultCallback callback(ray.from, ray.to);
        bullet->rayTest(ray.from, ray.to, callback);
        hits += callback.hasHit();
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
        benchmark::DoNotOptimize(callback.m_hitNormalWorld);
    }
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_ComponentRaycastRawBullet);

using Clock = std::chrono::steady_clock;

double nanoseconds(Clock::duration d) {
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

// The goal as one figure: all rays through Physics::Raycast, then all through raw
// Bullet, alternating which goes first, timed in the same run so load on the machine hits
// both alike. "ratio" is ours over Bullet's.
void BM_RaycastComponentOverBullet(benchmark::State& state) {
    RayLevel& l = scene<RayLevel>();
    btDiscreteDynamicsWorld* bullet = PhysicsSystem::of(l.world).backend().bulletWorld();
    RaycastHit hit;
    double ours = 0, raw = 0;
    size_t hits = 0, round = 0;
    auto runOurs = [&] {
        const Clock::time_point start = Clock::now();
        for (const Ray& ray : l.rays) {
            hits += Physics::Raycast(ray.origin, ray.direction, hit, kRayLength);
            benchmark::DoNotOptimize(hit);
        }
        ours += nanoseconds(Clock::now() - start);
    };
    auto runRaw = [&] {
        const Clock::time_point start = Clock::now();
        for (const Ray& ray : l.rays) {
            btCollisionWorld::ClosestRayResultCallback callback(ray.from, ray.to);
            bullet->rayTest(ray.from, ray.to, callback);
            hits += callback.hasHit();
            benchmark::DoNotOptimize(callback.m_hitPointWorld);
            benchmark::DoNotOptimize(callback.m_hitNormalWorld);
        }
        raw += nanoseconds(Clock::now() - start);
    };
    for (auto _ : state) {
        if (round++ % 2 == 0) {
            runOurs();
            runRaw();
        } else {
            runRaw();
            runOurs();
        }
    }
    benchmark::DoNotOptimize(hits);
    const double rays = double(state.iterations()) * kRays;
    state.counters["ratio"] = ours / raw;
    state.counters["ours_ns"] = ours / rays;
    state.counters["bullet_ns"] = raw / rays;
}
BENCHMARK(BM_RaycastComponentOverBullet);

void BM_ComponentRaycastAll(benchmark::State& state) {
    RayLevel& l = scene<RayLevel>();
    std::vector<RaycastHit> hits;
    hits.reserve(64);
    size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = l.rays[i++ % kRays];
        benchmark::DoNotOptimize(Physics::RaycastAll(ray.origin, ray.direction, hits, kRayLength));
    }
}
BENCHMARK(BM_ComponentRaycastAll);

void BM_ComponentOverlapSphere(benchmark::State& state) {
    RayLevel& l = scene<RayLevel>();
    std::vector<Collider*> found;
    found.reserve(64);
    size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = l.rays[i++ % kRays];
        benchmark::DoNotOptimize(Physics::OverlapSphere(ray.origin, 4.0f, found));
    }
}
BENCHMARK(BM_ComponentOverlapSphere);

// bench_physics.cpp's BM_StepWithDynamicBodies scene, from components.
struct StepLevel : BenchScene {
    std::vector<Rigidbody*> bodies;

    StepLevel() {
        addBox(world, {0, -0.5f, 0}, glm::quat(1, 0, 0, 0), {120, 1, 120});
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-kArea / 2, kArea / 2);
        for (int i = 0; i < kStaticBoxes; ++i) {
            const glm::vec3 position{across(random), 0.5f, across(random)};
            addBox(world, position, glm::quat(1, 0, 0, 0), {2, 1, 2});
        }
        for (int i = 0; i < kDynamicBoxes; ++i) {
            const glm::vec3 position{across(random), 3.0f + float(i % 5), across(random)};
            BoxCollider* box = addBox(world, position, glm::quat(1, 0, 0, 0), glm::vec3(0.6f));
            bodies.push_back(box->object().addComponent<Rigidbody>());
        }
    }

    // Every two seconds, throw the boxes up again so they keep moving rather than sleep.
    void keepMoving(benchmark::State& state, int& steps) {
        if (++steps % 100 != 0) return;
        state.PauseTiming();
        for (Rigidbody* rb : bodies)
            rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
        state.ResumeTiming();
    }
};

// The layer's fixed step: sync in, one backend step, poses out, contacts delivered.
void BM_ComponentFixedStep(benchmark::State& state) {
    StepLevel& l = scene<StepLevel>(true); // from the drop, like the bare backend's run
    PhysicsSystem& physics = PhysicsSystem::of(l.world);
    int steps = 0;
    for (auto _ : state) {
        physics.fixedStep(0.02f);
        l.keepMoving(state, steps);
    }
}
BENCHMARK(BM_ComponentFixedStep);

// A whole frame of that scene with one fixed step: what the game pays.
void BM_ComponentFrameWithDynamicBodies(benchmark::State& state) {
    StepLevel& l = scene<StepLevel>(true);
    int steps = 0;
    for (auto _ : state) {
        l.world.runFrame(0.02, 0.02);
        l.keepMoving(state, steps);
    }
}
BENCHMARK(BM_ComponentFrameWithDynamicBodies);

// The bare backend's version of StepLevel, as in BM_StepWithDynamicBodies.
struct BareStepLevel {
    PhysicsWorld world;
    std::vector<BodyId> bodies;

    BareStepLevel() {
        BodyId ground = world.createBody(BodyDesc{});
        world.addShape(ground, ShapeDesc::box({60, 0.5f, 60}, {0, -0.5f, 0}));
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-kArea / 2, kArea / 2);
        for (int i = 0; i < kStaticBoxes; ++i) {
            BodyDesc desc;
            desc.position = {across(random), 0.5f, across(random)};
            world.addShape(world.createBody(desc), ShapeDesc::box({1, 0.5f, 1}));
        }
        for (int i = 0; i < kDynamicBoxes; ++i) {
            BodyDesc desc;
            desc.type = BodyType::Dynamic;
            desc.position = {across(random), 3.0f + float(i % 5), across(random)};
            BodyId box = world.createBody(desc);
            world.addShape(box, ShapeDesc::box({0.3f, 0.3f, 0.3f}));
            bodies.push_back(box);
        }
    }
};

// The fixed step through components against the same scene on the bare backend, stepped
// alternately in one run. "ratio" is the component step over the bare step.
void BM_StepComponentOverBackend(benchmark::State& state) {
    StepLevel& l = scene<StepLevel>(true);
    PhysicsSystem& physics = PhysicsSystem::of(l.world);
    BareStepLevel bare;
    double ours = 0, raw = 0;
    int steps = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        physics.fixedStep(0.02f);
        ours += nanoseconds(Clock::now() - start);
        start = Clock::now();
        bare.world.step(0.02f);
        benchmark::DoNotOptimize(bare.world.contactEvents().size());
        raw += nanoseconds(Clock::now() - start);
        if (++steps % 100 == 0) {
            state.PauseTiming();
            for (Rigidbody* rb : l.bodies)
                rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
            for (BodyId b : bare.bodies)
                bare.world.addForce(b, {0, 5, 0}, ForceMode::VelocityChange);
            state.ResumeTiming();
        }
    }
    state.counters["ratio"] = ours / raw;
    state.counters["ours_us"] = ours / 1000.0 / double(state.iterations());
    state.counters["bare_us"] = raw / 1000.0 / double(state.iterations());
}
BENCHMARK(BM_StepComponentOverBackend);

// The layer's own share of a step: checking 251 transforms and layers when nothing moved.
void BM_ComponentSyncNothingMoved(benchmark::State& state) {
    StepLevel& l = scene<StepLevel>();
    PhysicsSystem& physics = PhysicsSystem::of(l.world);
    for (auto _ : state)
        physics.syncTransforms();
}
BENCHMARK(BM_ComponentSyncNothingMoved);

} // namespace
