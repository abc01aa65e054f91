#pragma once
// Command-line options of the game executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool realtime = false; // pace a headless run to the wall clock
    int64_t frames = -1;   // < 0: until the game quits
    uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    std::string dataDir;        // empty: the per-user data folder
    std::string contentDir;     // empty: the build's content folder
    std::string scene;          // empty: build index 0
    std::string inputScript;    // a JSON list of timed actions to replay
    std::string screenshotPath; // PNG written at each of screenshotFrames
    std::vector<int64_t> screenshotFrames;
    int width = 1280; // the window, or the off-screen frame of a headless run that draws
    int height = 720;
    bool fullscreen = false;
    bool bot = false; // the bot plays gameplay scenes
    // With the bot: the normal start (the first scene of the build order, the menus' own
    // selections) instead of a direct start; the run does not end at a result screen.
    bool throughMenus = false;
    bool verbose = false; // debug log lines too (the bot's decisions, say; debug builds only)
    // What a gameplay scene started directly (--scene, or --bot) plays; each -1 until given,
    // which means the game's default (Solo, environment 0, level 0, easy).
    int mode = -1;
    int env = -1;
    int level = -1;
    int difficulty = -1;
};

enum class ParseStatus { Run, Help, Error };

struct ParseResult {
    ParseStatus status = ParseStatus::Run;
    std::string message; // the help text, or what was wrong
};

ParseResult parseOptions(int argc, const char* const* argv, Options& out);
std::string helpText(const char* program);

} // namespace app
