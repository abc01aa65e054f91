#pragma once
// The game executable's run: opens the window (or, headless, an off-screen frame when
// pictures are wanted), builds the engine's world, starts the first scene and runs the frame
// loop until the frame limit, the end of an input script, a quit or the window's close.

#include "app/input_script.h"
#include "app/options.h"

#include <functional>
#include <memory>

namespace eng {
class World;
}

namespace eng::gfx {
class GraphicsDevice;
class Renderer;
} // namespace eng::gfx

namespace app {

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    // Process exit code: 0 on a normal end, 1 when the game cannot start (no display, no scene),
    // 2 on a bad input script.
    int run();

private:
    bool openDisplay();
    bool wantsPictures() const;
    void configureGame(eng::World& world);
    bool startFirstScene();
    bool loadScript();
    void runHeadless();
    void runWindowed();
    // Screen and input learn the window's size (in window units, what pointers report).
    void syncScreenSize();
    void takeScreenshot(const std::string& path);
    std::string screenshotPathFor(int64_t frame) const;

    static constexpr const char* kAppFolder = "frontline-strike";

    Options options_;
    InputScript script_;
    bool hasScript_ = false;
    // The window or off-screen frame and its renderer; none in a headless run that draws nothing.
    std::unique_ptr<eng::gfx::GraphicsDevice> device_;
    std::unique_ptr<eng::gfx::Renderer> renderer_;
    // Set when there is a renderer: writes the last drawn frame as a PNG.
    std::function<bool(const std::string&)> capture_;
};

} // namespace app
