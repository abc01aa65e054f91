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
//     {"frame": 99, "quit": true} ]
//
// "frame" counts frames from the start; "time" is seconds of real time. Actions at the same
// moment run in file order. Errors name the entry and nothing runs.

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
        std::string kind;  // tap, touchDown, touchMove, touchUp, keyDown, keyUp, button, buttonDown,
                           // buttonUp, axis, screenshot, quit
        std::string text;  // object path, key, button or axis name, screenshot path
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
    bool quitRequested() const { return quit_; }
    const std::vector<Action>& actions() const { return actions_; }

private:
    void run(const Action& a, eng::World& world, const std::function<void(const std::string&)>& screenshot);

    std::vector<Action> actions_;
    std::vector<std::string> releaseNext_;  // buttons pressed for one frame
    size_t next_ = 0;
    bool quit_ = false;
};

}  // namespace app
