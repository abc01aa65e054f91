#pragma once
// Which physical inputs drive which named axes and buttons. Loaded from a JSON file
// (content/input/bindings.json); the same set is built in, so the game plays without the file.
//
// File shape:
//   { "mouseLook": "capturedOrRightButton",            // or "captured", "always"
//     "gamepad": { "stickDeadZone": 0.2, "triggerDeadZone": 0.05, "buttonThreshold": 0.5 },
//     "axes": [ { "name": "Horizontal", "positive": ["D", "Right"], "negative": ["A", "Left"],
//                 "sensitivity": 3, "gravity": 3, "deadZone": 0.001, "snap": true },
//               { "name": "Horizontal", "gamepadAxis": "LeftX" },
//               { "name": "Mouse X", "mouse": "X", "sensitivity": 0.1 } ],
//     "buttons": [ { "name": "Jump", "inputs": ["Space", "Pad:A"] } ] }
// Several axis entries may share a name; the axis reads the one of largest magnitude. Input
// names are those of inputFromName() ("W", "Mouse:Left", "Pad:A", "Pad:RightTrigger", "Pad:LeftX-").

#include "engine/input/gamepad_set.h"
#include "engine/input/input_codes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// When mouse motion drives the "mouse" axes (look). Captured: relative mode only. Also with the
// right button: lets a windowed desktop player look by right-dragging (right is also Aim).
enum class MouseLook { Captured, CapturedOrRightButton, Always };

struct AxisBinding {
    enum class Source : uint8_t {
        Buttons,     // positive/negative inputs, smoothed by sensitivity and gravity
        MouseX,      // motion this frame times sensitivity, right positive
        MouseY,      // up positive
        MouseWheel,  // wheel steps times sensitivity, away from the user positive
        GamepadAxis, // the pad's dead-zoned axis times sensitivity
    };
    std::string name;
    Source source = Source::Buttons;
    std::vector<InputRef> positive, negative;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    float sensitivity = 3; // Buttons: units per second towards the target; others: a scale
    float gravity = 3;     // Buttons: units per second back to 0 once released
    float deadZone = 0;    // a value of smaller magnitude reads 0
    bool snap = false;     // Buttons: pressing the opposite way jumps to 0 first
    bool invert = false;
    bool operator==(const AxisBinding&) const = default;
};

struct ButtonBinding {
    std::string name;
    std::vector<InputRef> inputs;
    bool operator==(const ButtonBinding&) const = default;
};

struct Bindings {
    MouseLook mouseLook = MouseLook::CapturedOrRightButton;
    GamepadTuning gamepad;
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
    bool operator==(const Bindings&) const = default;
};

// The built-in desktop, gamepad and mouse set (identical to the shipped file).
const Bindings& defaultBindings();

// Parses a bindings document. On any problem returns nothing and appends one message per problem
// to `errors`, each starting with `sourceName` and naming the entry, e.g.
//   content/input/bindings.json: buttons[2] "Jump": unknown input "Spcae"
std::optional<Bindings> parseBindings(std::string_view json, std::string_view sourceName,
                                      std::vector<std::string>& errors);
std::optional<Bindings> loadBindingsFile(const std::string& path, std::vector<std::string>& errors);

} // namespace eng
