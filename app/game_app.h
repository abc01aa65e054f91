#pragma once
// The game executable's run: builds the engine's world, starts the first scene and runs the
// frame loop until the frame limit or a quit.

#include "app/options.h"

namespace app {

class GameApp {
public:
    explicit GameApp(Options options) : options_(std::move(options)) {}
    // Process exit code: 0 on a normal end, 1 when the game cannot start.
    int run();

private:
    bool startFirstScene();
    void runHeadless();

    Options options_;
};

} // namespace app
