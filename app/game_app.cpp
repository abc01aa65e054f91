#include "app/game_app.h"

#include "app/pointer_bridge.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/render/render_system.h"
#include "engine/services/services_module.h"
#include "engine/store/data_dir.h"
#include "engine/store/store_module.h"
#include "engine/ui/canvas.h"
#include "game/mission/autoplay/auto_player.h"
#include "game/mission/direct_start.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace app {

namespace {
// Longest real time one windowed frame may cover: a stall (a dragged window, a debugger) does
// not throw the world forward by seconds.
constexpr double kMaxFrameSeconds = 0.25;
} // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

bool GameApp::wantsPictures() const {
    if (!options_.screenshotPath.empty()) return true;
    if (!hasScript_) return false;
    const auto& actions = script_.actions();
    return std::any_of(actions.begin(), actions.end(), [](const auto& a) { return a.kind == "screenshot"; });
}

// The window by default; headless, an off-screen frame only when something will be captured,
// so a plain headless run stays as fast as the simulation.
bool GameApp::openDisplay() {
    if (options_.headless && !wantsPictures()) return true;
    eng::gfx::DeviceOptions device;
    device.headless = options_.headless;
    device.width = options_.width;
    device.height = options_.height;
    device.fullscreen = options_.fullscreen;
    std::string error;
    device_ = eng::gfx::GraphicsDevice::create(device, &error);
    if (device_) renderer_ = eng::gfx::Renderer::create(*device_, &error);
    if (!renderer_) {
        renderer_.reset();
        device_.reset();
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    capture_ = [this](const std::string& path) {
        std::string why;
        if (device_->writePng(path, &why)) return true;
        eng::logError(why);
        return false;
    };
    eng::logInfo("drawing with ", device_->describe());
    return true;
}

bool GameApp::startFirstScene() {
    eng::World& world = eng::World::require();
    eng::SceneManager& scenes = world.scenes();
    scenes.loadBuildOrder();
    std::string first = options_.scene;
    // The bot does not work the menus: on its own it starts in the chosen environment's level.
    if (first.empty() && options_.bot && !options_.throughMenus)
        first = game::gameplaySceneName(std::max(options_.env, 0));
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

void GameApp::syncScreenSize() {
    const glm::ivec2 size = device_ ? device_->windowSize() : glm::ivec2(options_.width, options_.height);
    eng::Screen::setSize(size.x, size.y);
    eng::InputModule::of(eng::World::require()).setWindowSize(size.x, size.y);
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
        if (std::find(frames.begin(), frames.end(), frame) != frames.end())
            takeScreenshot(screenshotPathFor(frame));
        for (const auto& p : pendingShots)
            takeScreenshot(p);
        pendingShots.clear();
        if (device_) device_->present();
        if (world.quitRequested() || (hasScript_ && script_.quitRequested())) break;
        if (options_.realtime)
            std::this_thread::sleep_until(start +
                                          std::chrono::duration<double>(options_.frameTime * (frame + 1)));
    }
    if (!options_.screenshotPath.empty() && options_.screenshotFrames.empty())
        takeScreenshot(options_.screenshotPath);
}

// The window's loop: SDL events to the input module, one frame per display refresh (vsync) on
// real time, paused while the window is in the background.
void GameApp::runWindowed() {
    eng::World& world = eng::World::require();
    eng::InputSystem& input = eng::InputModule::of(world);
    eng::RenderSystem& render = eng::RenderSystem::of(world);
    using clock = std::chrono::steady_clock;
    std::vector<std::string> pendingShots;
    auto requestShot = [&](const std::string& path) { pendingShots.push_back(path); };
    auto last = clock::now();
    bool paused = false, quit = false;
    int64_t frame = 0;
    while (!quit && (options_.frames < 0 || frame < options_.frames)) {
        input.beginFrame();
        SDL_Event e;
        // Paused, wait for the window to come back instead of spinning.
        while (!quit && (paused ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e))) {
            input.handleEvent(e);
            if (e.type == SDL_QUIT) {
                quit = true;
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
                device_->toggleFullscreen();
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    syncScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (!paused) world.applicationPause(paused = true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (paused) world.applicationPause(paused = false);
                    last = clock::now(); // the time away is not a frame
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (paused) {
                        render.redraw();
                        device_->present();
                    }
                    break;
                default:
                    break;
                }
            }
        }
        if (quit) break;
        if (paused) continue;

        const auto now = clock::now();
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
        last = now;
        if (hasScript_) script_.apply(world, frame, world.clock().realtimeSinceStartup(), requestShot);
        world.runFrame(dt, dt);
        const auto& frames = options_.screenshotFrames;
        if (std::find(frames.begin(), frames.end(), frame) != frames.end())
            takeScreenshot(screenshotPathFor(frame));
        for (const auto& p : pendingShots)
            takeScreenshot(p);
        pendingShots.clear();
        device_->present();
        ++frame;
        if (world.quitRequested() || (hasScript_ && script_.quitRequested())) break;
    }
    if (!options_.screenshotPath.empty() && options_.screenshotFrames.empty())
        takeScreenshot(options_.screenshotPath);
}

// What the game reads from the command line: the selections of a gameplay scene started
// directly, and the bot. Unset selections keep the game's defaults.
void GameApp::configureGame(eng::World& world) {
    game::DirectStartSelections& chosen = game::DirectStart::of(world).selections;
    if (options_.mode >= 0) chosen.mode = options_.mode;
    if (options_.env >= 0) chosen.env = options_.env;
    if (options_.level >= 0) chosen.level = options_.level;
    if (options_.difficulty >= 0) chosen.difficulty = options_.difficulty;
    // Made before the scene loads, so every object of it reads the selections on creation.
    const bool selects =
        options_.mode >= 0 || options_.env >= 0 || options_.level >= 0 || options_.difficulty >= 0;
    // Through the menus, the menus make the cross-scene state with the player's choices.
    if (selects || (options_.bot && !options_.throughMenus)) game::DirectStart::makeState(world);
    // Headless, nobody watches the result screen: the run ends a little after it comes up, unless
    // the run goes on through the menus (a script then taps the result screen's buttons).
    if (options_.bot) game::AutoPlayer::attach(world, options_.headless && !options_.throughMenus);
}

int GameApp::run() {
    if (options_.verbose) eng::setLogLevel(eng::LogLevel::Debug);
    if (!loadScript()) return 2;
    if (!openDisplay()) return 1;
    // Chosen before the world's audio starts: a window plays through the sound device.
    eng::AudioSystem::setDefaultOutput(options_.headless ? eng::AudioOutput::Silent
                                                         : eng::AudioOutput::Device);
    if (!options_.headless) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    int code = 0;
    {
        eng::WorldConfig config;
        config.contentDir = options_.contentDir;
        config.seed = options_.seed;
        // The world goes before the renderer and the window: its objects give back what they drew with.
        eng::World world(config);
        eng::InputModule::of(world);
        world.ensureSystem<PointerBridge>();
        if (renderer_) eng::RenderSystem::of(world).attach(*device_, *renderer_);
        syncScreenSize();
        const std::filesystem::path dataDir = options_.dataDir.empty()
                                                  ? eng::defaultDataDir(kAppFolder)
                                                  : std::filesystem::path(options_.dataDir);
        world.ensureSystem<eng::StoreModule>().open(dataDir);
        eng::ServicesModule::of(world).initialize(dataDir);
        configureGame(world);
        if (startFirstScene()) {
            if (options_.headless)
                runHeadless();
            else
                runWindowed();
            world.applicationQuit();
        } else {
            code = 1;
        }
    }
    capture_ = nullptr;
    renderer_.reset();
    device_.reset();
    if (!options_.headless) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return code;
}

} // namespace app
