/*
 * Translates between the input names used in bindings and the codes for keys, mouse buttons,
 * gamepad buttons and gamepad axes. inputFromName picks the kind by prefix, "Mouse:" or "Pad:" or
 * none for a key, and looks up the rest in the matching table; inputName goes the other way.
 * Matching ignores case. Unknown names give an empty optional, and reporting them is left to the
 * caller.
 */
#include "engine/input/input_codes.h"

#include <array>
#include <cctype>
#include <utility>

namespace eng {
namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because tolower() is undefined for negative values, which a plain
        // char may hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Keys are paired with names explicitly, so rows don't depend on the enum's order and one key can
// have several names.
struct KeyNameRow {
    std::string_view name;
    Key key;
};

// The first row of a key is its canonical name; later rows are accepted spellings.
// clang-format off
constexpr KeyNameRow kKeyNames[] = {
    {"A", Key::A}, {"B", Key::B}, {"C", Key::C}, {"D", Key::D}, {"E", Key::E}, {"F", Key::F},
    {"G", Key::G}, {"H", Key::H}, {"I", Key::I}, {"J", Key::J}, {"K", Key::K}, {"L", Key::L},
    {"M", Key::M}, {"N", Key::N}, {"O", Key::O}, {"P", Key::P}, {"Q", Key::Q}, {"R", Key::R},
    {"S", Key::S}, {"T", Key::T}, {"U", Key::U}, {"V", Key::V}, {"W", Key::W}, {"X", Key::X},
    {"Y", Key::Y}, {"Z", Key::Z},
    {"1", Key::Num1}, {"2", Key::Num2}, {"3", Key::Num3}, {"4", Key::Num4}, {"5", Key::Num5},
    {"6", Key::Num6}, {"7", Key::Num7}, {"8", Key::Num8}, {"9", Key::Num9}, {"0", Key::Num0},
    {"Return", Key::Return}, {"Enter", Key::Return},
    {"Escape", Key::Escape}, {"Esc", Key::Escape},
    {"Backspace", Key::Backspace}, {"Tab", Key::Tab}, {"Space", Key::Space},
    {"Minus", Key::Minus}, {"Equals", Key::Equals},
    {"LeftBracket", Key::LeftBracket}, {"RightBracket", Key::RightBracket}, {"Backslash", Key::Backslash},
    {"Semicolon", Key::Semicolon}, {"Apostrophe", Key::Apostrophe}, {"Grave", Key::Grave},
    {"Comma", Key::Comma}, {"Period", Key::Period}, {"Slash", Key::Slash}, {"CapsLock", Key::CapsLock},
    {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5}, {"F6", Key::F6},
    {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11},
    {"F12", Key::F12},
    {"PrintScreen", Key::PrintScreen}, {"ScrollLock", Key::ScrollLock}, {"Pause", Key::Pause},
    {"Insert", Key::Insert}, {"Home", Key::Home}, {"PageUp", Key::PageUp}, {"Delete", Key::Delete},
    {"End", Key::End}, {"PageDown", Key::PageDown},
    {"Right", Key::Right}, {"Left", Key::Left}, {"Down", Key::Down}, {"Up", Key::Up},
    {"NumLock", Key::NumLock}, {"KeypadDivide", Key::KeypadDivide}, {"KeypadMultiply", Key::KeypadMultiply},
    {"KeypadMinus", Key::KeypadMinus}, {"KeypadPlus", Key::KeypadPlus}, {"KeypadEnter", Key::KeypadEnter},
    {"Keypad1", Key::Keypad1}, {"Keypad2", Key::Keypad2}, {"Keypad3", Key::Keypad3},
    {"Keypad4", Key::Keypad4}, {"Keypad5", Key::Keypad5}, {"Keypad6", Key::Keypad6},
    {"Keypad7", Key::Keypad7}, {"Keypad8", Key::Keypad8}, {"Keypad9", Key::Keypad9},
    {"Keypad0", Key::Keypad0}, {"KeypadPeriod", Key::KeypadPeriod},
    {"LeftCtrl", Key::LeftCtrl}, {"LeftShift", Key::LeftShift}, {"LeftAlt", Key::LeftAlt},
    {"LeftGui", Key::LeftGui}, {"RightCtrl", Key::RightCtrl}, {"RightShift", Key::RightShift},
    {"RightAlt", Key::RightAlt}, {"RightGui", Key::RightGui},
    {"Back", Key::Back},
};
// clang-format on

// clang-format off
constexpr std::array<std::string_view, kMouseButtonCount> kMouseButtonNames = {
    "Left", "Right", "Middle", "X1", "X2"};
// A name's position is cast straight to the enum value, here and in the tables around it, so the
// order must follow the enum. Too many names won't compile, but too few would leave empty ones at
// the end.
constexpr std::array<std::string_view, kGamepadButtonCount> kGamepadButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr std::array<std::string_view, kGamepadAxisCount> kGamepadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
// clang-format on

template <size_t N>
std::optional<size_t> indexOfName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (equalsIgnoreCase(names[i], name)) return i;
    }
    return std::nullopt;
}

// Leaves `text` untouched when the prefix doesn't match, so inputFromName can try one prefix after
// another on the same view.
bool consumePrefix(std::string_view& text, std::string_view prefix) {
    if (text.size() < prefix.size() || !equalsIgnoreCase(text.substr(0, prefix.size()), prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (const KeyNameRow& row : kKeyNames) {
        if (equalsIgnoreCase(row.name, name)) return row.key;
    }
    return std::nullopt;
}

// Takes the first row for the key, so Key::Return gives "Return", not "Enter". The result is empty
// for a key without a row; otherwise it views a string literal and never expires.
std::string_view keyName(Key key) {
    for (const KeyNameRow& row : kKeyNames) {
        if (row.key == key) return row.name;
    }
    return {};
}

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
    if (auto i = indexOfName(kGamepadButtonNames, name)) return static_cast<GamepadButton>(*i);
    return std::nullopt;
}

std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name) {
    if (auto i = indexOfName(kGamepadAxisNames, name)) return static_cast<GamepadAxis>(*i);
    return std::nullopt;
}

// Indexes without a check, so `axis` must be one of the kGamepadAxisCount axes.
std::string_view gamepadAxisName(GamepadAxis axis) {
    return kGamepadAxisNames[static_cast<size_t>(axis)];
}

// The prefix keeps equal names apart: "Left" is the arrow key and "Mouse:Left" a button, "A" is a
// key and "Pad:A" a button. Once a prefix has matched, a failed look-up ends the search and
// doesn't fall back to keys.
std::optional<InputRef> inputFromName(std::string_view name) {
    std::string_view rest = name;
    if (consumePrefix(rest, "Mouse:")) {
        if (auto i = indexOfName(kMouseButtonNames, rest))
            return InputRef::mouse(static_cast<MouseButton>(*i));
        return std::nullopt;
    }
    if (consumePrefix(rest, "Pad:")) {
        // Buttons go first; none of their names ends in a sign, so they can't hide an axis
        // direction.
        if (auto button = gamepadButtonFromName(rest)) return InputRef::pad(*button);
        // An axis used as a button: "Pad:LeftX+" / "Pad:LeftX-"; a bare trigger means its pull.
        bool positive = true;
        // "Pad:LeftX-" loses its sign and becomes LeftX with positive false. "Pad:LeftTrigger"
        // passes without a sign and stays positive, while a bare "Pad:LeftX" is refused because it
        // doesn't say which way to push.
        if (!rest.empty() && (rest.back() == '+' || rest.back() == '-')) {
            positive = rest.back() == '+';
            rest.remove_suffix(1);
        } else if (!equalsIgnoreCase(rest, "LeftTrigger") && !equalsIgnoreCase(rest, "RightTrigger")) {
            return std::nullopt;
        }
        if (auto axis = gamepadAxisFromName(rest)) return InputRef::padAxis(*axis, positive);
        return std::nullopt;
    }
    if (auto key = keyFromName(rest)) return InputRef::key(*key);
    return std::nullopt;
}

// Writes names that inputFromName reads back, except for the "Key" plus number made for a key
// without a row. Axes get their sign even for triggers: "Pad:LeftTrigger+" reads back the same as
// "Pad:LeftTrigger". For the kinds other than keys, at() throws std::out_of_range if the code lies
// outside the table.
std::string inputName(InputRef input) {
    switch (input.kind) {
    case InputRef::Kind::Key: {
        std::string_view name = keyName(static_cast<Key>(input.code));
        return name.empty() ? "Key" + std::to_string(input.code) : std::string(name);
    }
    case InputRef::Kind::MouseButton:
        return "Mouse:" + std::string(kMouseButtonNames.at(input.code));
    case InputRef::Kind::GamepadButton:
        return "Pad:" + std::string(kGamepadButtonNames.at(input.code));
    case InputRef::Kind::GamepadAxisPositive:
        return "Pad:" + std::string(kGamepadAxisNames.at(input.code)) + "+";
    case InputRef::Kind::GamepadAxisNegative:
        return "Pad:" + std::string(kGamepadAxisNames.at(input.code)) + "-";
    }
    // Reached when `kind` holds a value that matches no case above.
    return "?";
}

} // namespace eng
