// The game executable.

#include "app/game_app.h"
#include "app/options.h"

#include <cstdio>

// Help goes to standard output and exits with 0. A bad command line exits with 2, the code run
// also returns for a bad input script.
int main(int argc, char** argv) {
    app::Options options;
    const app::ParseResult parsed = app::parseOptions(argc, argv, options);
    if (parsed.status == app::ParseStatus::Help) {
        std::fputs(parsed.message.c_str(), stdout);
        return 0;
    }
    if (parsed.status == app::ParseStatus::Error) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        return 2;
    }
    app::GameApp game(options);
    return game.run();
}
