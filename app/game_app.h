#pragma once
// The game executable's run: builds the engine's world, starts the first scene and runs the
// frame loop until the frame limit, the end of an input script or a quit.

#include "app/input_script.h"
#include "app/options.h"

#include <functional>

namespace app {

class GameApp {
public:
    explicit GameApp(Options options) : options_(std::move(options)) {}
    // Process exit code: 0 on a normal end, 1 when the game cannot start.
    int run();

private:
    bool startFirstScene();
    bool loadScript();
    void runHeadless();
    void takeScreenshot(const std::string& path);
    std::string screenshotPathFor(int64_t frame) const;

    static constexpr const char* kAppFolder = "frontline-strike";

    Options options_;
    InputScript script_;
    bool hasScript_ = false;
    // Set by the renderer when there is one: writes the last drawn frame as a PNG.
    std::function<bool(const std::string&)> capture_;
};

}  // namespace app
