/*
 * Supplies a built-in set of controls that needs no file. The table is JSON text and goes through
 * the same parseBindings as a bindings file, so the same checks and per-source defaults apply to
 * it. defaultBindings parses it on the first call and hands out that one result from then on.
 */
#include "engine/input/bindings.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// Kept identical to content/input/bindings.json (a test compares them), so a missing or broken
// file leaves the game with exactly the controls it ships with.
constexpr std::string_view kDefaultBindings = R"json(
{
  "mouseLook": "capturedOrRightButton",
  "gamepad": { "stickDeadZone": 0.2, "triggerDeadZone": 0.05, "buttonThreshold": 0.5 },
  "axes": [
    { "name": "Horizontal", "positive": ["D", "Right"], "negative": ["A", "Left"],
      "sensitivity": 3, "gravity": 3, "deadZone": 0.001, "snap": true },
    { "name": "Horizontal", "positive": ["Pad:DpadRight"], "negative": ["Pad:DpadLeft"],
      "sensitivity": 3, "gravity": 3, "deadZone": 0.001, "snap": true },
    { "name": "Horizontal", "gamepadAxis": "LeftX" },
    { "name": "Vertical", "positive": ["W", "Up"], "negative": ["S", "Down"],
      "sensitivity": 3, "gravity": 3, "deadZone": 0.001, "snap": true },
    { "name": "Vertical", "positive": ["Pad:DpadUp"], "negative": ["Pad:DpadDown"],
      "sensitivity": 3, "gravity": 3, "deadZone": 0.001, "snap": true },
    { "name": "Vertical", "gamepadAxis": "LeftY" },
    { "name": "Mouse X", "mouse": "X", "sensitivity": 0.1 },
    { "name": "Mouse X", "gamepadAxis": "RightX", "sensitivity": 1 },
    { "name": "Mouse Y", "mouse": "Y", "sensitivity": 0.1 },
    { "name": "Mouse Y", "gamepadAxis": "RightY", "sensitivity": 1 },
    { "name": "Mouse Wheel", "mouse": "Wheel", "sensitivity": 0.1 }
  ],
  "buttons": [
    { "name": "Fire1", "inputs": ["Mouse:Left", "Pad:RightTrigger"] },
    { "name": "Aim", "inputs": ["Mouse:Right", "Pad:LeftTrigger"] },
    { "name": "Run1", "inputs": ["LeftShift", "RightShift", "Pad:LeftStick"] },
    { "name": "Jump", "inputs": ["Space", "Pad:A"] },
    { "name": "Crouch", "inputs": ["C", "LeftCtrl", "RightCtrl", "Pad:B"] },
    { "name": "Reload", "inputs": ["R", "Pad:X"] },
    { "name": "Melee", "inputs": ["V", "F", "Pad:RightShoulder"] },
    { "name": "ThrowGrenade", "inputs": ["G", "Pad:LeftShoulder"] },
    { "name": "Inventory", "inputs": ["I", "Tab", "Pad:Y"] },
    { "name": "Submit", "inputs": ["Return", "KeypadEnter", "Pad:A"] },
    { "name": "Cancel", "inputs": ["Escape", "Back", "Pad:B"] },
    { "name": "Pause", "inputs": ["Escape", "Back", "Pad:Start"] }
  ]
}
)json";

// The source name takes the place of a file path, so messages start with "built-in bindings: ".
Bindings parseDefaults() {
    std::vector<std::string> errors;
    std::optional<Bindings> bindings = parseBindings(kDefaultBindings, "built-in bindings", errors);
    if (!bindings) {
        // A program error, not bad data: the built-in table itself is wrong.
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        // There is no further set to fall back on, so the program ends here. The messages are
        // printed first because abort() doesn't return.
        std::abort();
    }
    return *bindings;
}

} // namespace

const Bindings& defaultBindings() {
    // Built once, on the first call, even if several threads arrive together, and kept until the
    // program ends, so callers may hold on to the reference. To change a binding, change a copy.
    static const Bindings defaults = parseDefaults();
    return defaults;
}

} // namespace eng
