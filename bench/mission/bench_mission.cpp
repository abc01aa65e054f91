// bench_mission: one frame of the scene "GamePlay_Env_1" (desert outpost, player rig with its
// 33 weapons, the in-level UI, the practice targets), started on its own as the app does it:
// Solo, environment 0, level 0, first-run saved data in a scratch folder.
//
//   Simulation  World::runFrame at 1/60 s with nothing drawn (a headless run without pictures),
//               the player standing; SimulationWalking: walking a circle (forward and turning)
//   Rendered    the same with the off-screen renderer (Mesa llvmpipe here) at --size WxH,
//               1280 x 720 unless given; each frame ends with a finish so drawing is timed too
//
// Read the wall time ("Time"): the software renderer draws on threads of its own.
//
// The scene first runs 180 frames (3 s) so the weapon in hand is drawn and the start-up
// sequences are over. --screenshot=PATH writes the last rendered frame, to see what is timed.

#include <benchmark/benchmark.h>

#include "engine/audio/audio_system.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/render/render_system.h"
#include "engine/services/services_module.h"
#include "engine/store/store_module.h"
#include "engine/ui/canvas.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSettleFrames = 180;
int width = 1280, height = 720;
std::string screenshot;

struct Level {
    std::filesystem::path dataDir;
    std::unique_ptr<eng::gfx::GraphicsDevice> device;
    std::unique_ptr<eng::gfx::Renderer> renderer;
    std::unique_ptr<eng::World> world;
    std::string error;

    explicit Level(bool rendered) {
        dataDir = std::filesystem::temp_directory_path() /
                  ("bench_mission_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::remove_all(dataDir);
        if (rendered) {
            eng::gfx::DeviceOptions options;
            options.headless = true;
            options.width = width;
            options.height = height;
            device = eng::gfx::GraphicsDevice::create(options, &error);
            if (device) renderer = eng::gfx::Renderer::create(*device, &error);
            if (!renderer) return;
        }
        eng::AudioSystem::setDefaultOutput(eng::AudioOutput::Silent);
        world = std::make_unique<eng::World>(eng::WorldConfig{GAME_CONTENT_DIR, 1});
        eng::InputModule::of(*world).setWindowSize(width, height);
        eng::Screen::setSize(width, height);
        if (renderer) eng::RenderSystem::of(*world).attach(*device, *renderer);
        world->ensureSystem<eng::StoreModule>().open(dataDir);
        eng::ServicesModule::of(*world).initialize(dataDir);
        if (!world->scenes().loadSceneNow("GamePlay_Env_1")) {
            error = "the scene GamePlay_Env_1 did not load";
            world.reset();
            return;
        }
        for (int i = 0; i < kSettleFrames; ++i)
            frame();
    }
    ~Level() {
        world.reset(); // before the renderer: its objects give back what they drew with
        renderer.reset();
        device.reset();
        std::filesystem::remove_all(dataDir);
    }
    bool ok() const { return world != nullptr; }

    void frame() {
        eng::InputModule::of(*world).beginFrame();
        world->runFrame(kFrame, kFrame);
        if (device) {
            device->present();
            device->finish();
        }
    }
};

void run(benchmark::State& state, bool rendered, bool walking = false) {
    Level level(rendered);
    if (!level.ok()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    if (walking) {
        // Forward while turning: the body walks a circle in the yard, the view and the weapon bob.
        eng::InputSystem& input = eng::InputModule::of(*level.world);
        input.setVirtualAxis("Vertical", 1.f);
        input.setVirtualAxis("Mouse X", 0.15f);
    }
    for (auto _ : state)
        level.frame();
    if (rendered) {
        state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
        if (!screenshot.empty()) {
            std::string why;
            if (!level.device->writePng(screenshot, &why)) std::fprintf(stderr, "%s\n", why.c_str());
        }
    }
}

void Simulation(benchmark::State& state) {
    run(state, false);
}
void Rendered(benchmark::State& state) {
    run(state, true);
}
void SimulationWalking(benchmark::State& state) {
    run(state, false, true);
}

BENCHMARK(Simulation)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(SimulationWalking)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(Rendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--size=", 7) == 0) {
            std::sscanf(argv[i] + 7, "%dx%d", &width, &height);
        } else if (std::strncmp(argv[i], "--screenshot=", 13) == 0) {
            screenshot = argv[i] + 13;
        } else {
            continue;
        }
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
