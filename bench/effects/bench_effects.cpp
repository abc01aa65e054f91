// The effects kit, headless (no renderer: what is measured is the kit's own work, moving pool
// objects, not drawing them).
//   Shatter/body: breaking one enemy body (the AI kit's pistol enemy, 15 meshes) into pieces,
//     its renderers switched back on between runs; the pool is warm.
//   PiecesFrame/N: one frame of a world with N pieces in flight (they never expire here).
//   MiniMapFrame/N: one frame of a minimap with N markers in range.
//   EmptyFrame: one frame of the same world without effects, the floor of the others.

#include <benchmark/benchmark.h>

#include "kits/effects/mesh_shatter.h"
#include "kits/effects/mini_map.h"
#include "kits/effects/mini_map_marker.h"

#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <memory>
#include <vector>

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<World> makeWorld() {
    return std::make_unique<World>(WorldConfig{GAME_CONTENT_DIR, 3});
}

void Shatter_body(benchmark::State& state) {
    auto world = makeWorld();
    auto& shatter = kit::MeshShatter::of(*world);
    shatter.capacity = 4096;
    shatter.lifetime = 1e6f;
    shatter.prewarm(4096);
    SceneObject* body = world->instantiate(TemplateRef("ai/PistolEnemy"));
    if (!body) {
        state.SkipWithError("no template ai/PistolEnemy");
        return;
    }
    world->runFrame(kFrame, kFrame);
    std::vector<MeshRenderer*> renderers;
    body->getComponentsInChildren(renderers);
    int pieces = 0;
    for (auto _ : state) {
        pieces = shatter.shatter(*body);
        state.PauseTiming();
        for (MeshRenderer* r : renderers)
            r->setEnabled(true);
        if (shatter.liveCount() > 3500) shatter.OnDisable(); // retire them all, keep the pool
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
    state.counters["meshes"] = static_cast<double>(renderers.size());
}
BENCHMARK(Shatter_body)->Unit(benchmark::kMicrosecond);

void PiecesFrame(benchmark::State& state) {
    auto world = makeWorld();
    auto& shatter = kit::MeshShatter::of(*world);
    const int n = static_cast<int>(state.range(0));
    shatter.capacity = n;
    shatter.lifetime = 1e6f;
    shatter.burst({0, 1, 0}, Color::white(), n, 0.1f);
    world->runFrame(kFrame, kFrame);
    for (auto _ : state)
        world->runFrame(kFrame, kFrame);
    state.counters["live"] = shatter.liveCount();
}
BENCHMARK(PiecesFrame)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void MiniMapFrame(benchmark::State& state) {
    auto world = makeWorld();
    SceneObject* canvas = world->createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->fillParent();
    SceneObject* mapObject = world->createObject("Map", canvas);
    mapObject->addComponent<RectTransform>()->sizeDelta = {200, 200};
    SceneObject* player = world->createObject("Player");
    auto* map = mapObject->addComponent<kit::MiniMap>();
    map->follow = player->handle();
    const int n = static_cast<int>(state.range(0));
    map->capacity = n;
    for (int i = 0; i < n; ++i) {
        SceneObject* o = world->createObject("Enemy");
        o->transform().setPosition(
            {static_cast<float>(i % 10) * 3.f - 15.f, 0, static_cast<float>(i / 10) * 3.f});
        o->addComponent<kit::MiniMapMarker>();
    }
    world->runFrame(kFrame, kFrame);
    float yaw = 0.f;
    for (auto _ : state) {
        player->transform().setEulerAngles({0, yaw += 1.f, 0});
        world->runFrame(kFrame, kFrame);
    }
    state.counters["dots"] = map->shownCount();
}
BENCHMARK(MiniMapFrame)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

void EmptyFrame(benchmark::State& state) {
    auto world = makeWorld();
    world->createObject("Something");
    world->runFrame(kFrame, kFrame);
    for (auto _ : state)
        world->runFrame(kFrame, kFrame);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
