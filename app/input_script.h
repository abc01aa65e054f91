#pragma once
// Scripted play: a JSON list of timed actions replayed through the same input paths as a
// player's, so a whole session can be driven from a file.
//
//   [ {"frame": 10, "tap": "Canvas/Home/PlayButton"},          // a UI element by object path
//     {"frame": 20, "touchDown": [640, 360], "finger": 0},      // window pixels, origin top left
//     {"frame": 21, "touchMove": [700, 360]}, {"frame": 22, "touchUp": [700, 360]},
//     {"time": 2.5, "keyDown": "W"}, {"time": 3.0, "keyUp": "W"},
//     {"frame": 40, "button": "Jump"},                          // pressed for one frame
//     {"frame": 41, "buttonDown": "Fire1"}, {"frame": 90, "buttonUp": "Fire1"},
//     {"frame": 50, "axis": "Horizontal", "value": 1},
//     {"frame": 60, "screenshot": "out/menu.png"},
//     {"frame": 61, "report": "Canvas/TopBar/Coins/Value"},     // one log line: shown, text, interactable
//     {"waitScene": "GamePlay_Env_1"},                         // holds the rest until it is active
//     {"waitShown": "InLevelUI/Screens/Complete"},              // ... until the object is shown
//     {"frame": 30, "tap": "InLevelUI/Screens/Complete/Panel/Buttons/Menu"},
//     {"frame": 99, "quit": true} ]
//
// "frame" counts frames and "time" seconds of real time, both from the start of the script or
// from the last wait met. A wait is met once every action before it has run, checked before
// each frame (so the first frame after a scene load, or after the object was shown); it has no
// limit of its own (--frames bounds the run). Actions at the same moment run in file order.
// Errors name the entry and nothing runs.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {
class World;
}

namespace app {

class InputScript {
public:
    struct Action {
        int64_t frame = -1;
        double time = -1.0;
        std::string kind; // tap, touchDown, touchMove, touchUp, keyDown, keyUp, button, buttonDown,
                          // buttonUp, axis, screenshot, report, quit, waitScene, waitShown
        std::string text; // object path, key, button, axis or scene name, screenshot path
        glm::vec2 point{0.f};
        float value = 0.f;
        int finger = 0;
    };

    bool load(const std::filesystem::path& file, std::string& error);
    bool parse(const std::string& json, std::string& error);

    // Runs the actions due at this frame (before the frame runs). Screenshots are handed to
    // the callback, which takes them after the frame is drawn.
    void apply(eng::World& world, int64_t frame, double realTime,
               const std::function<void(const std::string&)>& screenshot);
    bool finished() const { return next_ >= actions_.size() && releaseNext_.empty(); }
    // What holds the script now: the wait it checks ("waitScene MM"), or empty.
    std::string waitingFor() const;
    bool quitRequested() const { return quit_; }
    const std::vector<Action>& actions() const { return actions_; }

private:
    void run(const Action& a, eng::World& world, const std::function<void(const std::string&)>& screenshot);
    static bool isWait(const Action& a) { return a.kind == "waitScene" || a.kind == "waitShown"; }
    static bool met(const Action& wait, eng::World& world);
    static void report(const std::string& path, eng::World& world);
    void startStretch(size_t first, int64_t frame, double realTime);

    std::vector<Action> actions_;
    std::vector<std::string> releaseNext_; // buttons pressed for one frame
    std::vector<bool> done_;
    size_t next_ = 0;          // actions run and waits met
    size_t stretchBegin_ = 0;  // the actions after the last wait met ...
    size_t stretchEnd_ = 0;    // ... up to the next wait (or the end)
    int64_t stretchFrame_ = 0; // when that wait was met
    double stretchTime_ = 0.0;
    bool quit_ = false;
};

} // namespace app
