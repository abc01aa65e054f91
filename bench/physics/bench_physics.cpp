// Costs of the physics layer in a level-sized world: 200 static boxes and 20 character
// capsules. Ray casts through PhysicsWorld are compared with raw Bullet ray tests on the very
// same Bullet world, so the difference is what our layer adds.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

using namespace eng;

// Times queries, character moves and pose exchange on one shared level, and the fixed step on a
// world of its own. The level is built from a fixed seed at the first call of level() and never
// reset, so benchmarks that move the capsules leave them displaced for whatever runs later. Query
// benchmarks cycle through rays prepared in advance, which keeps random draws out of the timed
// loops.
constexpr int kStaticBoxes = 200;
constexpr int kCapsules = 20;
// A power of two, so wrapping the index with % costs next to nothing in the timed loops.
constexpr int kRays = 1024;
constexpr float kArea = 100.0f;
constexpr float kRayLength = 100.0f;

// One ray in both forms: origin and direction for PhysicsWorld, end points for Bullet. Both are
// prepared beforehand so that neither side is charged for the conversion.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
    btVector3 from;
    btVector3 to;
};

struct Level {
    PhysicsWorld world;
    std::vector<BodyId> characters;
    std::vector<Ray> rays;

    Level() {
        // All draws below share this generator, so an added or removed draw changes everything
        // placed after it.
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> across(-kArea / 2, kArea / 2);
        std::uniform_real_distribution<float> size(0.5f, 3.0f);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_real_distribution<float> height(0.5f, 3.0f);
        for (int i = 0; i < kStaticBoxes; ++i) {
            BodyDesc desc;
            desc.position = {across(random), 0, across(random)};
            desc.rotation = glm::angleAxis(unit(random) * 3.14159f, glm::vec3(0, 1, 0));
            // Boxes get ids 1 to 200 and characters 1000 to 1019, so the two ranges do not meet.
            desc.userId = uint64_t(i + 1);
            BodyId box = world.createBody(desc);
            // These are half extents, so edges are 1 to 6 m long. With centres at y = 0 the tops
            // lie 0.5 to 3 m up, the same range the ray origins are drawn from.
            world.addShape(box, ShapeDesc::box({size(random), size(random), size(random)}));
        }
        for (int i = 0; i < kCapsules; ++i) {
            CharacterDesc desc;
            desc.position = {across(random), 0, across(random)};
            desc.userId = uint64_t(1000 + i);
            characters.push_back(world.createCharacter(desc));
        }
        for (int i = 0; i < kRays; ++i) {
            Ray ray;
            ray.origin = {across(random), height(random), across(random)};
            // The vertical part is scaled down to a fifth, so most rays run fairly level among the
            // boxes instead of leaving upwards or downwards.
            ray.direction = glm::normalize(glm::vec3(unit(random), 0.2f * unit(random), unit(random)));
            ray.from = btVector3(ray.origin.x, ray.origin.y, ray.origin.z);
            // The direction has unit length, so Bullet's segment covers exactly the 100 m that the
            // layer is asked for.
            const glm::vec3 end = ray.origin + ray.direction * kRayLength;
            ray.to = btVector3(end.x, end.y, end.z);
            rays.push_back(ray);
        }
        // Steps the world once, so no timed query meets a world that has never been stepped.
        world.step(0.02f);
    }
};

Level& level() {
    static Level instance;
    return instance;
}

void BM_RaycastOurLayer(benchmark::State& state) {
    // Fetched before the loop, so building the level is not timed.
    Level& l = level();
    size_t i = 0, hits = 0;
    ShapeHit hit;
    for (auto _ : state) {
        const Ray& ray = l.rays[i++ % kRays];
        hits += l.world.raycast(ray.origin, ray.direction, kRayLength, hit);
        benchmark::DoNotOptimize(hit);
    }
    // The share of casts that hit: 768 hits in 1024 casts give 0.75. Similar rates here and in
    // BM_RaycastRawBullet show that both did the same work.
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastOurLayer);

void BM_RaycastRawBullet(benchmark::State& state) {
    Level& l = level();
    btDiscreteDynamicsWorld* bullet = l.world.bulletWorld();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = l.rays[i++ % kRays];
        // Made anew for each ray because it remembers the closest hit fraction; reused, it would
        // ignore hits farther along than an earlier ray's.
        btCollisionWorld::ClosestRayResultCallback callback(ray.from, ray.to);
        bullet->rayTest(ray.from, ray.to, callback);
        hits += callback.hasHit();
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
        benchmark::DoNotOptimize(callback.m_hitNormalWorld);
    }
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastRawBullet);

void BM_RaycastAll(benchmark::State& state) {
    Level& l = level();
    std::vector<ShapeHit> hits;
    // The vector lives outside the loop with room for 64 hits, so its growth stays out of the
    // timing unless a ray finds more.
    hits.reserve(64);
    size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = l.rays[i++ % kRays];
        benchmark::DoNotOptimize(l.world.raycastAll(ray.origin, ray.direction, kRayLength, hits));
    }
}
BENCHMARK(BM_RaycastAll);

void BM_OverlapSphere(benchmark::State& state) {
    Level& l = level();
    std::vector<OverlapHit> hits;
    hits.reserve(64);
    size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = l.rays[i++ % kRays];
        // Only the ray's origin is used, as the centre of a sphere of 4 m radius.
        benchmark::DoNotOptimize(l.world.overlapSphere(ray.origin, 4.0f, hits));
    }
}
BENCHMARK(BM_OverlapSphere);

// One frame of character movement for all 20 capsules, walking in circles.
void BM_MoveCharacters(benchmark::State& state) {
    Level& l = level();
    int frame = 0;
    for (auto _ : state) {
        for (size_t c = 0; c < l.characters.size(); ++c) {
            // The heading turns 0.05 radians a frame, a full circle in about 126 frames. Steps of
            // 0.08 m then give a circle of 1.6 m radius. Adding c makes the capsules face
            // different ways.
            const float angle = 0.05f * float(frame) + float(c);
            const glm::vec3 step(0.08f * std::cos(angle), -0.02f, 0.08f * std::sin(angle));
            benchmark::DoNotOptimize(l.world.moveCharacter(l.characters[c], step, 0.02f));
        }
        ++frame;
    }
    // Counts characters rather than frames, so the items rate is in single moves.
    state.SetItemsProcessed(state.iterations() * int64_t(l.characters.size()));
}
BENCHMARK(BM_MoveCharacters);

// What the component layer does around each fixed step: push 20 kinematic poses in, read 20
// poses back out.
void BM_SyncTransforms(benchmark::State& state) {
    Level& l = level();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.001f;
        for (BodyId c : l.characters) {
            const BodyPose pose = l.world.getTransform(c);
            // A shift of at most 0.1 mm, so each push carries a changed pose while the capsules
            // stay practically where they were. The read before it is timed too, so a capsule
            // costs two reads and one write per iteration.
            l.world.setTransform(c, pose.position + glm::vec3(0, 0, 0.0001f * std::sin(t)), pose.rotation,
                                 true);
        }
        // A second loop, so every pose is written before any is read back.
        for (BodyId c : l.characters)
            benchmark::DoNotOptimize(l.world.getTransform(c));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(l.characters.size()));
}
BENCHMARK(BM_SyncTransforms);

// A fixed step with the level plus 50 dynamic boxes tumbling on a ground slab.
void BM_StepWithDynamicBodies(benchmark::State& state) {
    // A world of its own: the boxes start from the drop in every run, and the shared level is left
    // undisturbed.
    PhysicsWorld world;
    BodyId ground = world.createBody(BodyDesc{});
    // Half a metre thick each way and shifted down by 0.5, so its top is at y = 0. The static
    // boxes, 0.5 high from their centre at 0.5, stand exactly on it.
    world.addShape(ground, ShapeDesc::box({60, 0.5f, 60}, {0, -0.5f, 0}));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-kArea / 2, kArea / 2);
    for (int i = 0; i < kStaticBoxes; ++i) {
        BodyDesc desc;
        desc.position = {across(random), 0.5f, across(random)};
        BodyId box = world.createBody(desc);
        world.addShape(box, ShapeDesc::box({1, 0.5f, 1}));
    }
    for (int i = 0; i < 50; ++i) {
        BodyDesc desc;
        desc.type = BodyType::Dynamic;
        // Five starting heights, 3 to 7 m: box 7 starts at 3 + 7 % 5 = 5 m.
        desc.position = {across(random), 3.0f + float(i % 5), across(random)};
        BodyId box = world.createBody(desc);
        world.addShape(box, ShapeDesc::box({0.3f, 0.3f, 0.3f}));
    }
    int steps = 0;
    for (auto _ : state) {
        world.step(0.02f);
        benchmark::DoNotOptimize(world.contactEvents().size());
        // Keep the boxes moving rather than asleep: every two seconds, throw them up again.
        if (++steps % 100 == 0) {
            // The throw is upkeep and not part of a step, so it is left out of the time.
            state.PauseTiming();
            for (uint32_t b = 0; b < world.bodyCount(); ++b) {
                // Ids are rebuilt from the index instead of being kept from createBody, which
                // relies on this world never removing a body. The type test then passes over the
                // ground and the static boxes.
                BodyId id{b, 1};
                if (world.bodyType(id) == BodyType::Dynamic)
                    world.addForce(id, {0, 5, 0}, ForceMode::VelocityChange);
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepWithDynamicBodies);

} // namespace

BENCHMARK_MAIN();
