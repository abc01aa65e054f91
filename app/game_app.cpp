#include "app/game_app.h"

#include "app/pointer_bridge.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/services/services_module.h"
#include "engine/store/data_dir.h"
#include "engine/store/store_module.h"

#include <algorithm>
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

bool GameApp::loadScript() {
    if (options_.inputScript.empty()) return true;
    std::string error;
    if (!script_.load(options_.inputScript, error)) {
        eng::logError("input script: ", error);
        return false;
    }
    hasScript_ = true;
    return true;
}

std::string GameApp::screenshotPathFor(int64_t frame) const {
    if (options_.screenshotFrames.size() <= 1) return options_.screenshotPath;
    std::string p = options_.screenshotPath;
    const size_t dot = p.rfind(".png");
    const std::string suffix = "-" + std::to_string(frame);
    return dot == std::string::npos ? p + suffix : p.insert(dot, suffix);
}

void GameApp::takeScreenshot(const std::string& path) {
    if (!capture_) {
        static bool said = false;
        if (!said) eng::logWarning("this run draws nothing, so no screenshot is written (", path, ")");
        said = true;
        return;
    }
    if (!capture_(path)) eng::logError("the screenshot could not be written to ", path);
}

void GameApp::runHeadless() {
    eng::World& world = eng::World::require();
    eng::InputSystem& input = eng::InputModule::of(world);
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    std::vector<std::string> pendingShots;
    auto requestShot = [&](const std::string& path) { pendingShots.push_back(path); };
    int64_t frame = 0;
    for (; options_.frames < 0 || frame < options_.frames; ++frame) {
        input.beginFrame();
        if (hasScript_) script_.apply(world, frame, world.clock().realtimeSinceStartup(), requestShot);
        // Both clocks advance by the fixed frame time, so a headless run repeats exactly.
        world.runFrame(options_.frameTime, options_.frameTime);
        const auto& frames = options_.screenshotFrames;
        if (std::find(frames.begin(), frames.end(), frame) != frames.end()) takeScreenshot(screenshotPathFor(frame));
        for (const auto& p : pendingShots) takeScreenshot(p);
        pendingShots.clear();
        if (world.quitRequested() || (hasScript_ && script_.quitRequested())) break;
        if (options_.realtime)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(options_.frameTime * (frame + 1)));
    }
    if (!options_.screenshotPath.empty() && options_.screenshotFrames.empty()) takeScreenshot(options_.screenshotPath);
}

int GameApp::run() {
    eng::WorldConfig config;
    config.contentDir = options_.contentDir;
    config.seed = options_.seed;
    eng::World world(config);
    eng::InputModule::of(world);
    world.ensureSystem<PointerBridge>();
    const std::filesystem::path dataDir =
        options_.dataDir.empty() ? eng::defaultDataDir(kAppFolder) : std::filesystem::path(options_.dataDir);
    world.ensureSystem<eng::StoreModule>().open(dataDir);
    eng::ServicesModule::of(world).initialize(dataDir);
    if (!loadScript()) return 2;
    if (!startFirstScene()) return 1;
    runHeadless();
    world.applicationQuit();
    return 0;
}

}  // namespace app
