/*
 * Fills an Options value from the command line, driven by one table whose rows hold an option's
 * name, its argument, its help and the function that checks and stores its value. parseOptions
 * looks up the row for each argument, hands it the value and, once all are read, checks which
 * options go together. helpText prints the same rows, so an option added to the table is parsed
 * and listed at once.
 */
#include "app/options.h"

#include "game/mission/direct_start.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>

namespace app {
namespace {

struct OptionSpec {
    const char* name;
    const char* argument; // nullptr: a flag
    const char* help;
    // Returns false to refuse the value, which parseOptions reports along with the row's help. A
    // flag is called with an empty view.
    std::function<bool(Options&, std::string_view)> apply;
};

// The whole text must be a number: "", "12x" and a value too large for T all fail. With "12x" out
// has already become 12 by then, which is why the helpers below parse into a local first.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSeconds(std::string_view text, double& out) {
    // from_chars for double is available in GCC 11+; keep a strict parse.
    double v = 0;
    // from_chars accepts "nan", and a NaN passes both range comparisons, so isfinite is what
    // refuses it.
    if (!parseNumber(text, v) || !std::isfinite(v) || v <= 0.0 || v > 1.0) return false;
    out = v;
    return true;
}

// "WxH", each side 16..16384 pixels.
bool parseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3", which is
    // not a number. A missing side is empty text and fails too.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    // Written only after both sides have passed, so a bad size never changes just one of them.
    width = w;
    height = h;
    return true;
}

// A whole number in first..last.
bool parseChoice(std::string_view text, int first, int last, int& out) {
    // The callers pass 0 as first, so a stored choice is never negative; the tests for >= 0
    // further down rely on that to tell a selection that was made.
    int v = 0;
    if (!parseNumber(text, v) || v < first || v > last) return false;
    out = v;
    return true;
}

const std::vector<OptionSpec>& specs() {
    // Built on the first call and unchanged afterwards, so parseOptions can hold a pointer to a
    // row. Flag functions return the true they assign and cannot fail; text options return whether
    // the stored text is non-empty, which refuses "--scene=". The order of the rows is the order
    // in the help.
    static const std::vector<OptionSpec> list{
        {"--headless", nullptr, "run without a window or sound device",
         [](Options& o, std::string_view) { return o.headless = true; }},
        {"--size", "WxH", "window size, or the off-screen frame headless (default 1280x720)",
         [](Options& o, std::string_view v) { return parseSize(v, o.width, o.height); }},
        {"--fullscreen", nullptr, "start in full screen (F11 toggles it)",
         [](Options& o, std::string_view) { return o.fullscreen = true; }},
        {"--realtime", nullptr, "pace a headless run to the wall clock",
         [](Options& o, std::string_view) { return o.realtime = true; }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, std::string_view v) { return parseNumber(v, o.frames) && o.frames >= 0; }},
        {"--seed", "N", "seed of the random source (default 1)",
         [](Options& o, std::string_view v) { return parseNumber(v, o.seed); }},
        {"--frame-time", "S", "seconds per headless frame, 0 < S <= 1 (default 1/60)",
         [](Options& o, std::string_view v) { return parseSeconds(v, o.frameTime); }},
        {"--data-dir", "DIR", "folder of the saved data (default: the per-user data folder)",
         [](Options& o, std::string_view v) { return !(o.dataDir = std::string(v)).empty(); }},
        {"--content-dir", "DIR", "folder of the game's content (default: the build's)",
         [](Options& o, std::string_view v) { return !(o.contentDir = std::string(v)).empty(); }},
        {"--scene", "NAME", "start in this scene instead of the first one",
         [](Options& o, std::string_view v) { return !(o.scene = std::string(v)).empty(); }},
        {"--bot", nullptr,
         "the bot plays the gameplay scenes (without --scene or --through-menus: starts in the one of --env)",
         [](Options& o, std::string_view) { return o.bot = true; }},
        {"--through-menus", nullptr,
         "with --bot: start at the first scene as a player does; the bot plays only the levels the "
         "menus (an --input script) open and leaves the result screen to the script",
         [](Options& o, std::string_view) { return o.throughMenus = true; }},
        {"--verbose", nullptr, "log debug lines too, such as the bot's decisions (debug builds)",
         [](Options& o, std::string_view) { return o.verbose = true; }},
        {"--mode", "N", "mode of a gameplay scene started directly: 0 Solo .. 4 Survival (default 0)",
         [](Options& o, std::string_view v) { return parseChoice(v, 0, game::kLastMode, o.mode); }},
        {"--env", "N", "environment of a gameplay scene started directly, 0..6 (default 0)",
         [](Options& o, std::string_view v) { return parseChoice(v, 0, game::kLastEnvironment, o.env); }},
        {"--level", "N", "level of a gameplay scene started directly, 0..41 (default 0)",
         [](Options& o, std::string_view v) { return parseChoice(v, 0, game::kLastLevel, o.level); }},
        {"--difficulty", "N", "difficulty of a gameplay scene started directly: 0 easy, 1 medium, 2 hard",
         [](Options& o, std::string_view v) {
             // The upper bound comes from the game's constant, while the range in the help is
             // plain text: a change to one needs the other.
             return parseChoice(v, 0, game::kLastDifficulty, o.difficulty);
         }},
        {"--input", "FILE", "replay the timed actions of a JSON input script",
         [](Options& o, std::string_view v) { return !(o.inputScript = std::string(v)).empty(); }},
        {"--screenshot", "PATH", "write a PNG of the screen (with --at-frame; default: the last frame)",
         [](Options& o, std::string_view v) { return !(o.screenshotPath = std::string(v)).empty(); }},
        {"--at-frame", "N", "frame for --screenshot; repeatable (PATH gets -N before .png)",
         [](Options& o, std::string_view v) {
             int64_t f = 0;
             if (!parseNumber(v, f) || f < 0) return false;
             // Each use adds a frame, whereas repeating another option that takes a value replaces
             // the earlier one.
             o.screenshotFrames.push_back(f);
             return true;
         }},
    };
    return list;
}

} // namespace

std::string helpText(const char* program) {
    std::ostringstream out;
    out << "usage: " << program << " [options]\n\noptions:\n";
    for (const auto& s : specs()) {
        std::string left = std::string(s.name) + (s.argument ? std::string(" ") + s.argument : "");
        // Pads the left column to 22 characters: "--size WxH" has 10 and gets 12 spaces. The size
        // test also keeps the unsigned subtraction from wrapping; a longer entry gets a single
        // space.
        out << "  " << left << std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') << s.help << "\n";
    }
    // Not a table row, because parseOptions answers it before the lookup; its spacing is matched
    // to the column by hand.
    out << "  --help                show this text\n";
    return out.str();
}

// Stops at the first error or request for help, and out then keeps whatever was stored before it.
ParseResult parseOptions(int argc, const char* const* argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Seen only where an option is expected: in "--scene --help" the second word is taken as
        // the scene's name.
        if (arg == "--help" || arg == "-h") return {ParseStatus::Help, helpText(argv[0])};
        std::string_view value;
        bool hasInlineValue = false;
        // Splits at the first equals sign, so "--data-dir=a=b" gives the value "a=b". The views
        // point into argv, and nothing is copied until a row stores it.
        if (const size_t eq = arg.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        const OptionSpec* spec = nullptr;
        for (const auto& s : specs())
            if (arg == s.name) spec = &s;
        if (!spec) return {ParseStatus::Error, "unknown option '" + std::string(argv[i]) + "' (see --help)"};
        if (spec->argument && !hasInlineValue) {
            if (i + 1 >= argc)
                return {ParseStatus::Error, std::string(spec->name) + " needs a value: " + spec->argument};
            // The next argument is the value whatever it looks like: "--frames --bot" is reported
            // as a bad value for --frames. Advancing i keeps it from being read again as an
            // option.
            value = argv[++i];
        } else if (!spec->argument && hasInlineValue) {
            return {ParseStatus::Error, std::string(spec->name) + " takes no value"};
        }
        if (!spec->apply(out, value))
            return {ParseStatus::Error,
                    "bad value '" + std::string(value) + "' for " + spec->name + " (" + spec->help + ")"};
    }
    // Combinations are checked after the loop, so the order of the options on the command line
    // does not matter.
    if (!out.screenshotFrames.empty() && out.screenshotPath.empty())
        return {ParseStatus::Error, "--at-frame needs --screenshot PATH"};
    if (out.throughMenus && !out.bot) return {ParseStatus::Error, "--through-menus goes with --bot"};
    if (out.throughMenus && !out.scene.empty())
        return {ParseStatus::Error, "--through-menus starts at the first scene: it takes no --scene"};
    const bool selects = out.mode >= 0 || out.env >= 0 || out.level >= 0 || out.difficulty >= 0;
    if (selects && out.throughMenus)
        return {ParseStatus::Error,
                "--mode, --env, --level and --difficulty do not go with --through-menus: the menus choose"};
    // --bot is enough without a scene, because GameApp then starts in the level of the chosen
    // environment, or of environment 0.
    if (selects && out.scene.empty() && !out.bot)
        return {
            ParseStatus::Error,
            "--mode, --env, --level and --difficulty choose what a gameplay scene started directly plays: "
            "they need --scene NAME or --bot"};
    return {};
}

} // namespace app
