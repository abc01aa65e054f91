#include "app/game_app.h"

#include "app/pointer_bridge.h"
#include "engine/core/log.h"
#include "engine/input/input_module.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

#include <chrono>
#include <thread>

namespace app {

bool GameApp::startFirstScene() {
    eng::World& world = eng::World::require();
    eng::SceneManager& scenes = world.scenes();
    scenes.loadBuildOrder();
    std::string first = options_.scene;
    if (first.empty()) {
        if (scenes.buildOrder().empty()) {
            eng::logError("no scene to start: content/scenes/build_order.json lists none");
            return false;
        }
        first = scenes.buildOrder().front();
    }
    if (!scenes.loadSceneNow(first)) {
        eng::logError("the game cannot start: scene '", first, "' did not load");
        return false;
    }
    return true;
}

void GameApp::runHeadless() {
    eng::World& world = eng::World::require();
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    eng::InputSystem& input = eng::InputModule::of(world);
    for (int64_t frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        input.beginFrame();
        // Both clocks advance by the fixed frame time, so a headless run repeats exactly.
        world.runFrame(options_.frameTime, options_.frameTime);
        if (world.quitRequested()) break;
        if (options_.realtime)
            std::this_thread::sleep_until(start +
                                          std::chrono::duration<double>(options_.frameTime * (frame + 1)));
    }
}

int GameApp::run() {
    eng::WorldConfig config;
    config.contentDir = options_.contentDir;
    config.seed = options_.seed;
    eng::World world(config);
    eng::InputModule::of(world);
    world.ensureSystem<PointerBridge>();
    if (!startFirstScene()) return 1;
    runHeadless();
    world.applicationQuit();
    return 0;
}

} // namespace app
