// A frame of a level with its enemies alive, headless: N fighters from the five enemy templates
// in a 60 x 60 m yard with crates. "Fight": two teams shooting it out (health high enough that
// nobody dies while measured); "Patrol": one team walking routes with nobody to fight;
// "Bodies": the same bodies with their fighters switched off, i.e. the physics and navigation
// the kit stands on, so the difference is the kit's own thinking, aiming and shooting.

#include <benchmark/benchmark.h>

#include "kits/ai/ai_fighter.h"
#include "kits/ai/ai_health.h"
#include "kits/ai/ai_target.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdio>
#include <memory>
#include <string>

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kEnemies[] = {"ai/PistolEnemy", "ai/ShotgunEnemy", "ai/AssaultEnemy", "ai/BossEnemy",
                                "ai/RifleEnemy"};

enum class Mode { Fight, Patrol, Bodies };

struct Yard {
    std::unique_ptr<World> world;
    bool ok = false;
};

SceneObject* make(World& w, const char* name, glm::vec3 at) {
    SceneObject* o = w.createObject(name);
    o->transform().setPosition(at);
    return o;
}

Yard buildYard(int fighters, Mode mode) {
    Yard y;
    y.world = std::make_unique<World>(WorldConfig{GAME_CONTENT_DIR, 5});
    World& w = *y.world;
    make(w, "Floor", {0, -0.5f, 0})->addComponent<BoxCollider>()->setSize({60, 1, 60});
    SceneObject* surface = make(w, "Surface", {0, 0, 0});
    surface->transform().setLocalScale({60, 1, 60});
    surface->addComponent<NavMeshSource>()->shape = NavSourceShape::Plane;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 at(-21.f + 6.f * i, 1.25f, (i % 2 ? 4.f : -4.f));
        make(w, "Crate", at)->addComponent<BoxCollider>()->setSize({2, 2.5f, 1});
        SceneObject* cut = make(w, "CrateCut", at);
        cut->transform().setLocalScale({2, 2.5f, 1});
        cut->addComponent<NavMeshSource>()->area = kNavAreaNotWalkable;
    }
    make(w, "Listener", {0, 1.7f, 0})->addComponent<AudioListener>();
    SceneObject* route = make(w, "Route", {0, 0, 0});
    for (glm::vec3 p :
         {glm::vec3(-25, 0, -25), glm::vec3(25, 0, -25), glm::vec3(25, 0, 25), glm::vec3(-25, 0, 25)})
        make(w, "Point", p)->transform().setParent(&route->transform());
    if (!NavigationSystem::of(w).rebuild()) return y;

    for (int i = 0; i < fighters; ++i) {
        const int side = mode == Mode::Fight ? i % 2 : 0;
        const int rank = mode == Mode::Fight ? i / 2 : i; // place along its side's line
        const int ranks = mode == Mode::Fight ? fighters / 2 : fighters;
        const glm::vec3 at(-24.f +
                               48.f * static_cast<float>(rank) / static_cast<float>(std::max(1, ranks - 1)),
                           0, side ? 14.f : -14.f);
        SceneObject* e = w.instantiate(TemplateRef(kEnemies[i % 5]), at,
                                       glm::quat(glm::radians(glm::vec3(0, side ? 180.f : 0.f, 0))));
        if (!e) return y;
        e->getComponent<kit::AITarget>()->team = 1 + side;
        auto* health = e->getComponent<kit::AIHealth>();
        health->health = health->maxHealth = 1e12f;
        auto* f = e->getComponent<kit::AIFighter>();
        if (mode != Mode::Fight) {
            f->patrolRoute = ObjectHandle(route);
            f->firstWaypoint = i % 4;
            f->setIdleBehaviour(kit::AIIdleBehaviour::Patrol);
            f->setEnabled(false);
            f->setEnabled(mode == Mode::Patrol);
        }
    }
    for (int i = 0; i < 120; ++i) // settle: first paths, first sightings, first shots
        w.runFrame(kFrame, kFrame);
    y.ok = true;
    return y;
}

void runFrames(benchmark::State& state, Mode mode) {
    Yard yard = buildYard(static_cast<int>(state.range(0)), mode);
    if (!yard.ok) {
        state.SkipWithError("the yard could not be built");
        return;
    }
    for (auto _ : state)
        yard.world->runFrame(kFrame, kFrame);
    state.SetLabel(std::to_string(state.range(0)) + " fighters");
}

void BM_Fight(benchmark::State& state) {
    runFrames(state, Mode::Fight);
}
void BM_Patrol(benchmark::State& state) {
    runFrames(state, Mode::Patrol);
}
void BM_Bodies(benchmark::State& state) {
    runFrames(state, Mode::Bodies);
}

BENCHMARK(BM_Fight)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Patrol)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bodies)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
