// bench_render: frame times on the software renderer (Mesa llvmpipe) at 1280 x 720.
//
//   Level     500 mixed objects, a world and a weapon camera, a HUD: the game's heaviest frame
//   OneDraw   the same mesh triangles from one prebuilt vertex buffer in a single draw call
//   MenuOnly  an idle menu: UI only, no scene
//
// The same through the components (a World with a RenderSystem, scene objects, a HUD canvas):
//   ComponentLevel, ComponentMenu, and ComponentLevelVersusOneDraw (frame by frame against the
//   one-draw ideal of the component level's own triangles).
//
// --screenshot=level.png also writes one frame of the level, to see what is being measured;
// --component-screenshot=level.png and --menu-screenshot=menu.png the component worlds'.
//
// LevelVersusOneDraw alternates the first two frame by frame and prints the ratio of their
// median times: the cost of a real frame over the ideal of one draw call for everything.
// Each frame ends with a finish so the GPU work is timed too.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/render/bench_scene.h"
#include "bench/render/component_level.h"
#include "engine/render/render_system.h"

namespace {

// Members are destroyed in reverse order, so the scenes go before the renderer and the renderer
// before the device it was created from. Keep the device first when adding members.
struct Context {
    std::unique_ptr<eng::gfx::GraphicsDevice> device;
    std::unique_ptr<eng::gfx::Renderer> renderer;
    std::unique_ptr<bench::BenchScene> level;
    std::unique_ptr<eng::gfx::RenderScene> oneDraw;
};
// Borrowed pointer to the Context local to main. It is set before the benchmarks run and cleared
// after them; the benchmark functions dereference it without a check.
Context* context = nullptr;
// Zero means the interleaved benchmark did not run, for example because a filter left it out; main
// then prints no line for it. componentRatio works the same way.
double interleavedRatio = 0.0;
double componentRatio = 0.0;
uint32_t componentDraws = 0;

// Selects the middle element without a full sort, which reorders the caller's vector. With an even
// count it takes the upper middle: of 4 samples, index 2, the third smallest. The vector must not
// be empty.
double median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Reads the renderer's statistics once, after the timed loop. The counters carry no flags, so the
// library prints them as they are, without dividing by time or iterations.
void report(benchmark::State& state) {
    const eng::gfx::RenderStats& s = context->renderer->stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["ui_draws"] = s.uiDrawCalls;
}

// Animation and HUD building sit inside the timed loop, so their CPU cost is part of the frame.
void Level(benchmark::State& state) {
    eng::gfx::Renderer& r = *context->renderer;
    eng::gfx::UiDrawList hud;
    int frame = 0;
    for (auto _ : state) {
        bench::animateLevel(*context->level, frame / 60.0f);
        // The increment comes after animateLevel has read the number, so scene and HUD belong to
        // the same frame: frame 30 animates at 0.5 s and builds HUD 30.
        bench::buildHud(hud, frame++);
        r.beginFrame();
        r.render(context->level->scene);
        r.renderUi(hud);
        r.endFrame();
        context->device->finish();
    }
    report(state);
    state.counters["objects"] = context->level->objects;
    state.counters["static_batches"] = r.stats().staticBatchesDrawn;
}

void OneDraw(benchmark::State& state) {
    eng::gfx::Renderer& r = *context->renderer;
    for (auto _ : state) {
        r.beginFrame();
        r.render(*context->oneDraw);
        r.endFrame();
        context->device->finish();
    }
    report(state);
}

// The menu list is rebuilt each iteration although its content does not change, so the time
// includes building it as well as drawing it.
void MenuOnly(benchmark::State& state) {
    eng::gfx::Renderer& r = *context->renderer;
    eng::gfx::UiDrawList menu;
    for (auto _ : state) {
        bench::buildMenu(menu);
        r.beginFrame();
        r.renderUi(menu);
        r.endFrame();
        context->device->finish();
    }
    report(state);
}

// Level and OneDraw frames taken in turn, so both see the same machine load; the medians of
// each kind give the ratio the run is judged by.
void LevelVersusOneDraw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    eng::gfx::Renderer& r = *context->renderer;
    eng::gfx::UiDrawList hud;
    std::vector<double> level, single;
    // Room for 65536 samples of each kind up front, so storing a sample does not normally
    // reallocate in the middle of the run.
    level.reserve(1 << 16);
    single.reserve(1 << 16);
    int frame = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bench::animateLevel(*context->level, frame / 60.0f);
        bench::buildHud(hud, frame++);
        r.beginFrame();
        r.render(context->level->scene);
        r.renderUi(hud);
        r.endFrame();
        context->device->finish();
        // One reading both ends the level's interval and starts the single draw's, so nothing
        // falls between the two.
        const auto t1 = Clock::now();
        r.beginFrame();
        r.render(*context->oneDraw);
        r.endFrame();
        context->device->finish();
        const auto t2 = Clock::now();
        // Samples are stored after t2, which keeps the bookkeeping out of both measured intervals.
        level.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        single.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double l = median(level), o = median(single);
    state.counters["level_ms"] = l;
    state.counters["one_draw_ms"] = o;
    state.counters["ratio"] = l / o;
    // The library may call this function several times with growing iteration counts until the
    // minimum time is met. Each call starts with empty vectors and overwrites the ratio, so the
    // last call's value is the one main prints.
    interleavedRatio = l / o;
}

// Takes the numbers from the world's own RenderSystem, so the world must still be alive when this
// is called.
void reportComponents(benchmark::State& state, eng::World& world) {
    const eng::gfx::RenderStats& s = eng::RenderSystem::of(world).stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["ui_draws"] = s.uiDrawCalls;
    state.counters["static_batches"] = s.staticBatchesDrawn;
    state.counters["cameras"] = s.cameras;
}

// The world is built before the timed loop and again on every call the library makes, so setup is
// not timed and each call starts at frame 0.
void ComponentLevel(benchmark::State& state) {
    bench::ComponentLevel level;
    bench::buildComponentLevel(*context->device, *context->renderer, level);
    int frame = 0;
    for (auto _ : state) {
        bench::runComponentLevelFrame(level, frame++);
        context->device->finish();
    }
    reportComponents(state, *level.world);
    state.counters["objects"] = level.objects;
    // Copied to a global because the level is destroyed on return, while main prints the count
    // after all benchmarks are done.
    componentDraws = eng::RenderSystem::of(*level.world).stats().drawCalls;
}

void ComponentMenu(benchmark::State& state) {
    std::unique_ptr<eng::World> menu = bench::buildComponentMenu(*context->device, *context->renderer);
    for (auto _ : state) {
        // Constant arguments instead of measured time, so a slow machine asks the world for the
        // same work per frame as a fast one.
        menu->runFrame(1.0 / 60, 1.0 / 60);
        context->device->finish();
    }
    reportComponents(state, *menu);
}

void ComponentLevelVersusOneDraw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    bench::ComponentLevel level;
    bench::buildComponentLevel(*context->device, *context->renderer, level);
    // Frame 0 runs untimed before the single draw is built from the level; the timed loop then
    // carries on from frame 1.
    bench::runComponentLevelFrame(level, 0);
    eng::gfx::RenderScene oneDraw;
    bench::buildComponentSingleDraw(*context->renderer, level, oneDraw);
    eng::gfx::Renderer& r = *context->renderer;
    std::vector<double> full, single;
    full.reserve(1 << 16);
    single.reserve(1 << 16);
    int frame = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bench::runComponentLevelFrame(level, frame++);
        context->device->finish();
        const auto t1 = Clock::now();
        r.beginFrame();
        r.render(oneDraw);
        r.endFrame();
        context->device->finish();
        const auto t2 = Clock::now();
        full.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        single.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double l = median(full), o = median(single);
    state.counters["level_ms"] = l;
    state.counters["one_draw_ms"] = o;
    state.counters["ratio"] = l / o;
    componentRatio = l / o;
}

// Wall time is what counts here: llvmpipe rasterises on worker threads, whose work the main
// thread's CPU time would miss. The interleaved runs get 4 s because each iteration draws two
// frames.
BENCHMARK(Level)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(OneDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(MenuOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(LevelVersusOneDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
BENCHMARK(ComponentLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ComponentMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(ComponentLevelVersusOneDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

// Keeps each benchmark's time per frame for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Only plain iteration runs are kept, so aggregates such as mean or deviation cannot overwrite
    // a time. The key is the bare function name, "Level", without the suffixes the options add to
    // the printed name. The value is time per iteration in the benchmark's unit, milliseconds for
    // all of them here; a repeated run replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    // Removes the library's own flags from argv and leaves the rest, which is how the screenshot
    // flags reach the loops below.
    benchmark::Initialize(&argc, argv);
    std::string error;
    eng::gfx::DeviceOptions options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    Context ctx;
    ctx.device = eng::gfx::GraphicsDevice::create(options, &error);
    // Skipped when there is no device, so the renderer stays null and the single check below
    // covers both failures.
    if (ctx.device) ctx.renderer = eng::gfx::Renderer::create(*ctx.device, &error);
    if (!ctx.renderer) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", ctx.device->describe().c_str());
    ctx.level = std::make_unique<bench::BenchScene>();
    bench::buildLevel(*ctx.renderer, *ctx.level);
    ctx.oneDraw = std::make_unique<eng::gfx::RenderScene>();
    // Must follow buildLevel, which collects the triangles this merges.
    bench::buildSingleDraw(*ctx.renderer, *ctx.level, *ctx.oneDraw);
    context = &ctx;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // True only when the argument starts with the prefix. The prefix is 13 characters long, so
        // substr(13) below turns "--screenshot=level.png" into "level.png".
        if (arg.rfind("--screenshot=", 0) != 0) continue;
        eng::gfx::UiDrawList hud;
        bench::animateLevel(*ctx.level, 0.0f);
        bench::buildHud(hud, 0);
        ctx.renderer->beginFrame();
        ctx.renderer->render(ctx.level->scene);
        ctx.renderer->renderUi(hud);
        ctx.renderer->endFrame();
        // A failed write is reported, but the benchmarks still run.
        if (!ctx.device->writePng(arg.substr(13), &error))
            std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool levelShot = arg.rfind("--component-screenshot=", 0) == 0;
        const bool menuShot = arg.rfind("--menu-screenshot=", 0) == 0;
        if (!levelShot && !menuShot) continue;
        if (levelShot) {
            // The world lives only inside this branch, so it is gone before the next argument is
            // handled and before anything is timed.
            bench::ComponentLevel level;
            bench::buildComponentLevel(*ctx.device, *ctx.renderer, level);
            bench::runComponentLevelFrame(level, 0);
            // The two flags differ in length, so the path is taken from after the first '=' and
            // not from a fixed offset.
            if (!ctx.device->writePng(arg.substr(arg.find('=') + 1), &error))
                std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        } else {
            std::unique_ptr<eng::World> menu = bench::buildComponentMenu(*ctx.device, *ctx.renderer);
            menu->runFrame(1.0 / 60, 1.0 / 60);
            if (!ctx.device->writePng(arg.substr(arg.find('=') + 1), &error))
                std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        }
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Checked with count first, because operator[] would insert a zero for a benchmark that was
    // filtered out and the division would use it.
    if (reporter.times.count("Level") && reporter.times.count("OneDraw"))
        std::printf("Level / OneDraw mean frame time, separate runs: %.2f\n",
                    reporter.times["Level"] / reporter.times["OneDraw"]);
    if (interleavedRatio > 0.0)
        std::printf("Level / OneDraw median frame time, interleaved: %.2f (target: at most 2.00)\n",
                    interleavedRatio);
    if (componentRatio > 0.0)
        std::printf(
            "Components: level / one draw median frame time, interleaved: %.2f (target: at most 2.00), "
            "%u draw calls per level frame\n",
            componentRatio, componentDraws);
    // The scenes are released while renderer and device still exist; those two go when ctx leaves
    // scope.
    context = nullptr;
    ctx.oneDraw.reset();
    ctx.level.reset();
    benchmark::Shutdown();
    return 0;
}
