// Stepping cost of PhysicsWorld2D, and of the 2D component layer over it, against a bare Box2D
// world holding the same bodies.
//
// Each iteration builds a fresh arena (untimed) and times a few seconds of game: bodies drop in a
// grid, collide, bounce and pile up, so contacts begin and end throughout. The wrapper adds its
// layer filter, per-collider contact bookkeeping and event sorting on top of Box2D's own work.
// The component layer adds the whole fixed step of Physics2DSystem: transforms into the world
// and back, and every enter, stay and exit delivered to the objects' components (each body
// carries a small script counting them, as game objects do).
// At the end the ratios to bare Box2D per body count are printed; the goal is at most 1.2.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/world.h"
#include "engine/physics2d/box_collider_2d.h"
#include "engine/physics2d/circle_collider_2d.h"
#include "engine/physics2d/collision_2d.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/physics_world_2d.h"
#include "engine/physics2d/rigidbody_2d.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerRun = 200;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

struct Spawn {
    glm::vec2 position;
    bool circle;
    float friction;
    float bounciness;
};

Spawn spawnAt(int i) {
    int columns = 10;
    Spawn s;
    s.position = {-4.5f + static_cast<float>(i % columns) * 1.0f +
                      0.1f * static_cast<float>((i / columns) % 2),
                  1.0f + static_cast<float>(i / columns) * 0.8f};
    s.circle = i % 3 == 0;
    s.friction = i % 2 ? 0.6f : 0.2f;
    s.bounciness = i % 5 == 0 ? 0.7f : 0.1f;
    return s;
}

// Floor and walls of the arena: (centre, half size).
constexpr float kWalls[3][4] = {
    {0.0f, -0.5f, 8.0f, 0.5f}, {-7.5f, 10.0f, 0.5f, 10.0f}, {7.5f, 10.0f, 0.5f, 10.0f}};

void buildWrapped(eng::PhysicsWorld2D& world, int bodies) {
    auto ground = world.createMaterial({0.5f, 0.0f});
    for (const auto& w : kWalls) {
        eng::BodyDef2D def;
        def.type = eng::BodyType2D::Static;
        def.position = {w[0], w[1]};
        auto body = world.createBody(def);
        world.createCollider(body, {eng::BoxShape2D{{2.0f * w[2], 2.0f * w[3]}}, ground});
    }
    for (int i = 0; i < bodies; ++i) {
        Spawn s = spawnAt(i);
        eng::BodyDef2D def;
        def.position = s.position;
        def.userId = static_cast<uint64_t>(i + 1);
        auto body = world.createBody(def);
        auto material = world.createMaterial({s.friction, s.bounciness});
        eng::ColliderDef2D collider;
        if (s.circle)
            collider.shape = eng::CircleShape2D{0.3f};
        else
            collider.shape = eng::BoxShape2D{{0.6f, 0.5f}};
        collider.material = material;
        collider.userId = def.userId;
        world.createCollider(body, collider);
    }
}

void buildBare(b2World& world, int bodies) {
    for (const auto& w : kWalls) {
        b2BodyDef def;
        def.position.Set(w[0], w[1]);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(w[2], w[3]);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.5f;
        fixture.density = 1.0f;
        body->CreateFixture(&fixture);
    }
    for (int i = 0; i < bodies; ++i) {
        Spawn s = spawnAt(i);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(s.position.x, s.position.y);
        def.angularDamping = 0.05f; // as PhysicsWorld2D's default body
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b2PolygonShape box;
        box.SetAsBox(0.3f, 0.25f);
        b2FixtureDef fixture;
        fixture.shape = s.circle ? static_cast<const b2Shape*>(&circle) : &box;
        fixture.friction = s.friction;
        fixture.restitution = s.bounciness;
        fixture.density = 1.0f;
        body->CreateFixture(&fixture);
    }
}

void BM_StepBareBox2D(benchmark::State& state) {
    int bodies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        buildBare(*world, bodies);
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerRun; ++i)
            world->Step(kStep, kVelocityIterations, kPositionIterations);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}

void BM_StepPhysicsWorld2D(benchmark::State& state) {
    int bodies = static_cast<int>(state.range(0));
    std::size_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::PhysicsWorld2D>();
        buildWrapped(*world, bodies);
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerRun; ++i) {
            world->step(kStep);
            events += world->contactEvents().size(); // what the component layer would walk
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(events);
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
    state.counters["events/run"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}

// What a game script listening for contacts costs: a counter per callback.
class ContactCounter : public eng::Component {
public:
    static inline std::size_t calls = 0;
    void OnCollisionEnter2D(const eng::Collision2D&) override { ++calls; }
    void OnCollisionStay2D(const eng::Collision2D&) override { ++calls; }
    void OnCollisionExit2D(const eng::Collision2D&) override { ++calls; }
    ENG_COMPONENT(ContactCounter, eng::Component)
};

// The same arena as buildBare, as scene objects. Bodies get the mass Box2D would give them from
// density 1, so both runs move alike.
void buildComponents(eng::World& world, int bodies) {
    auto make = [&world](glm::vec2 position, auto&& setup) {
        eng::SceneObject* o = world.createObject("Body");
        o->setActive(false);
        o->transform().setLocalPosition({position.x, position.y, 0.0f});
        setup(*o);
        o->setActive(true);
    };
    for (const auto& w : kWalls)
        make({w[0], w[1]}, [&](eng::SceneObject& o) {
            auto* box = o.addComponent<eng::BoxCollider2D>();
            box->size = {2.0f * w[2], 2.0f * w[3]};
            box->sharedMaterial = eng::PhysicsMaterial2D::make(0.5f, 0.0f);
        });
    // Materials are shared assets: one per kind of surface.
    eng::AssetRef<eng::PhysicsMaterial2D> surfaces[2][2];
    for (int f = 0; f < 2; ++f)
        for (int b = 0; b < 2; ++b)
            surfaces[f][b] = eng::PhysicsMaterial2D::make(f ? 0.6f : 0.2f, b ? 0.7f : 0.1f);
    for (int i = 0; i < bodies; ++i) {
        Spawn s = spawnAt(i);
        make(s.position, [&](eng::SceneObject& o) {
            auto* rb = o.addComponent<eng::Rigidbody2D>();
            eng::Collider2D* collider;
            if (s.circle) {
                collider = o.addComponent<eng::CircleCollider2D>();
                static_cast<eng::CircleCollider2D*>(collider)->radius = 0.3f;
                rb->mass = b2_pi * 0.3f * 0.3f;
            } else {
                collider = o.addComponent<eng::BoxCollider2D>();
                static_cast<eng::BoxCollider2D*>(collider)->size = {0.6f, 0.5f};
                rb->mass = 0.6f * 0.5f;
            }
            collider->sharedMaterial = surfaces[s.friction > 0.4f][s.bounciness > 0.5f];
            o.addComponent<ContactCounter>();
        });
    }
}

void BM_StepComponents2D(benchmark::State& state) {
    int bodies = static_cast<int>(state.range(0));
    ContactCounter::calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        buildComponents(*world, bodies);
        eng::Physics2DSystem& physics = eng::Physics2DSystem::of(*world);
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerRun; ++i)
            physics.fixedStep(kStep);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
    state.counters["callbacks/run"] = benchmark::Counter(static_cast<double>(ContactCounter::calls) /
                                                         static_cast<double>(state.iterations()));
}

BENCHMARK(BM_StepBareBox2D)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_StepPhysicsWorld2D)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_StepComponents2D)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps the fastest repetition of each benchmark so the ratio is not at the mercy of one noisy run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            double perRun = run.real_accumulated_time / static_cast<double>(run.iterations);
            std::string name = run.run_name.function_name;
            std::string arg = run.run_name.args;
            auto [it, added] = best_[arg].try_emplace(name, perRun);
            if (!added) it->second = std::min(it->second, perRun);
        }
    }

    void printRatios() const {
        for (const auto& [arg, times] : best_) {
            auto bare = times.find("BM_StepBareBox2D");
            if (bare == times.end()) continue;
            for (const char* name : {"BM_StepPhysicsWorld2D", "BM_StepComponents2D"}) {
                auto measured = times.find(name);
                if (measured == times.end()) continue;
                double ratio = measured->second / bare->second;
                std::printf(
                    "bodies %-4s  bare %8.2f us/step  %-22s %8.2f us/step  ratio %.3f  (goal <= 1.20) %s\n",
                    arg.c_str(), 1e6 * bare->second / kStepsPerRun, name + 7,
                    1e6 * measured->second / kStepsPerRun, ratio, ratio <= 1.2 ? "ok" : "OVER");
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> best_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
