// The bot headless in a 40 x 40 m walled arena with a long wall of cover: the player rig of
// PlayerRig.json on a fresh install's values, the in-level UI manager its weapons wait for, and
// N enemies from ai/PistolEnemy spread over the arena, some behind the cover.
//   Clear/N: one whole fight until the last enemy is down; counters give the game seconds and
//            frames it took (the measured time is its wall time; the arena's build is left out).
//   FrameWithEnemiesAlive/N: one frame of the fight with N enemies that cannot die or hurt (their
//            health raised, their guns' damage 0), so the fight goes on while it is measured.
//   SoloLevel/L: the real GamePlay_Env_1, Solo level id L started directly (as --bot --level L does),
//            played by the bot from a fresh install until the mission complete screen; counters
//            give its game seconds and frames and the wall time of an average frame while any
//            enemy is alive (the measured time is the whole run, scene load included).

#include <benchmark/benchmark.h>

#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/store/store_module.h"
#include "game/mission/autoplay/auto_player.h"
#include "game/mission/direct_start.h"
#include "game/mission/ui_manager_script.h"
#include "game/player/player_controller.h"
#include "game/shell/saved_data.h"
#include "kits/ai/ai_gun.h"
#include "kits/ai/ai_health.h"

#include <glm/gtc/quaternion.hpp>

#include <chrono>
#include <memory>
#include <vector>

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Arena {
    std::unique_ptr<World> world;
    std::vector<Handle<kit::AIHealth>> enemies;
    bool ok = false;

    int alive() const {
        int n = 0;
        for (const auto& h : enemies)
            n += h.get() && !h->isDead();
        return n;
    }
    void frame() {
        InputModule::of(*world).beginFrame();
        world->runFrame(kFrame, kFrame);
    }
};

void solid(World& w, const char* name, glm::vec3 center, glm::vec3 size, bool cutsMesh) {
    SceneObject* o = w.createObject(name);
    o->transform().setPosition(center);
    o->addComponent<BoxCollider>()->setSize(size);
    if (!cutsMesh) return;
    SceneObject* cut = w.createObject(name);
    cut->transform().setPosition(center);
    cut->transform().setLocalScale(size);
    cut->addComponent<NavMeshSource>()->area = kNavAreaNotWalkable;
}

Arena build(int enemies, bool immortal) {
    Arena a;
    a.world = std::make_unique<World>(WorldConfig{GAME_CONTENT_DIR, 7});
    World& w = *a.world;
    game::writeFirstRunValues(prefs(), w.random());
    w.createObject("InLevelUI")->addComponent<game::UIManagerScript>();
    solid(w, "Floor", {0, -0.5f, 0}, {40, 1, 40}, false);
    SceneObject* surface = w.createObject("Surface");
    surface->transform().setLocalScale({40, 1, 40});
    surface->addComponent<NavMeshSource>()->shape = NavSourceShape::Plane;
    solid(w, "WallN", {0, 1.5f, 20}, {40, 3, 0.5f}, true);
    solid(w, "WallS", {0, 1.5f, -20}, {40, 3, 0.5f}, true);
    solid(w, "WallE", {20, 1.5f, 0}, {0.5f, 3, 40}, true);
    solid(w, "WallW", {-20, 1.5f, 0}, {0.5f, 3, 40}, true);
    solid(w, "Cover", {-4, 1.5f, 4}, {24, 3, 0.6f}, true);
    if (!NavigationSystem::of(w).rebuild()) return a;

    SceneObject* rig = w.instantiate(TemplateRef("PlayerRig"));
    if (!rig) return a;
    rig->transform().setPosition({0, 0, -15});
    for (int i = 0; i < enemies; ++i) {
        const glm::vec3 at(-14.f + 28.f * static_cast<float>(i % 4) / 3.f, 0,
                           i % 2 ? 12.f : -4.f + 2.f * (i / 4));
        SceneObject* e =
            w.instantiate(TemplateRef("ai/PistolEnemy"), at, glm::quat(glm::radians(glm::vec3(0, 180, 0))));
        if (!e) return a;
        auto* h = e->getComponent<kit::AIHealth>();
        if (immortal) {
            h->health = h->maxHealth = 1e9f;
            if (auto* gun = e->getComponentInChildren<kit::AIGun>()) gun->damage = 0.f;
        }
        a.enemies.emplace_back(h);
    }
    w.createObject("AutoPlayer")->addComponent<game::AutoPlayer>();
    a.ok = true;
    return a;
}

void Clear(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double gameSeconds = 0, frames = 0, cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Arena a = build(n, false);
        if (!a.ok) {
            state.SkipWithError("the arena did not build");
            return;
        }
        state.ResumeTiming();
        int f = 0;
        while (a.alive() > 0 && f < 60 * 180) {
            a.frame();
            ++f;
        }
        state.PauseTiming();
        frames += f;
        gameSeconds += f * kFrame;
        cleared += a.alive() == 0;
        a = Arena{};
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["frames"] = frames / runs;
    state.counters["cleared"] = cleared / runs;
}
BENCHMARK(Clear)->Arg(1)->Arg(3)->Arg(6)->Iterations(3)->Unit(benchmark::kMillisecond);

void FrameWithEnemiesAlive(benchmark::State& state) {
    Arena a = build(static_cast<int>(state.range(0)), true);
    if (!a.ok) {
        state.SkipWithError("the arena did not build");
        return;
    }
    for (int i = 0; i < 300; ++i) // into the fight
        a.frame();
    for (auto _ : state)
        a.frame();
    state.counters["alive"] = a.alive();
}
BENCHMARK(FrameWithEnemiesAlive)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);

bool anyEnemyAlive(World& w) {
    for (Component* c : w.findAll(kit::AIHealth::staticType()))
        if (!static_cast<kit::AIHealth*>(c)->isDead()) return true;
    return false;
}

void SoloLevel(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    double frames = 0, gameSeconds = 0, fightSeconds = 0, fightFrames = 0, won = 0;
    for (auto _ : state) {
        World w(WorldConfig{GAME_CONTENT_DIR, 1});
        game::DirectStart::of(w).selections.level = static_cast<int>(state.range(0));
        game::DirectStart::makeState(w);
        game::AutoPlayer& bot = game::AutoPlayer::attach(w, false);
        w.scenes().loadBuildOrder();
        if (!w.scenes().loadSceneNow("GamePlay_Env_1")) {
            state.SkipWithError("GamePlay_Env_1 did not load");
            return;
        }
        for (int f = 0; f < 60 * 300 && bot.result == 0; ++f) {
            const bool fighting = anyEnemyAlive(w);
            const auto start = clock::now();
            InputModule::of(w).beginFrame();
            w.runFrame(kFrame, kFrame);
            if (fighting) {
                fightSeconds += std::chrono::duration<double>(clock::now() - start).count();
                ++fightFrames;
            }
        }
        frames += bot.playFrames;
        gameSeconds += bot.playSeconds;
        won += bot.result == 1;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["frames"] = frames / runs;
    state.counters["won"] = won / runs;
    state.counters["fight_frame_us"] = fightFrames > 0 ? 1e6 * fightSeconds / fightFrames : 0;
}
BENCHMARK(SoloLevel)->DenseRange(0, 3)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
