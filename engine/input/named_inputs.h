#pragma once
// Named axes and buttons ("Horizontal", "Jump"): their bindings, their per-frame values, and the
// virtual and scripted values other code sets by the same names.

#include "engine/input/bindings.h"
#include "engine/input/gamepad_set.h"
#include "engine/input/keyboard_state.h"
#include "engine/input/mouse_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// Resolve a name once, then read by id every frame. An invalid id reads 0 / false.
struct AxisId {
    int16_t index = -1;
    bool valid() const { return index >= 0; }
    bool operator==(const AxisId&) const = default;
};
struct ButtonId {
    int16_t index = -1;
    bool valid() const { return index >= 0; }
    bool operator==(const ButtonId&) const = default;
};

// Values set by name rather than by a device. Each layer is kept apart so that, say, the on-screen
// joystick writing 0 every frame does not cancel a test's scripted axis.
enum class InputLayer : uint8_t { Virtual, Script };

class NamedInputs {
public:
    // What the physical bindings read.
    struct Devices {
        const KeyboardState& keys;
        const MouseState& mouse;
        const GamepadSet& pads;
        bool mouseLeftIsFinger; // the left button acts as a touch, so it drives no binding
        bool mouseLook;         // mouse motion drives the mouse axes this frame
    };

    NamedInputs();

    // Registers the name on first use, so virtual-only names need no binding.
    AxisId axisId(std::string_view name);
    ButtonId buttonId(std::string_view name);
    // Without registering: an invalid id for an unknown name.
    AxisId findAxis(std::string_view name) const;
    ButtonId findButton(std::string_view name) const;
    std::string_view axisName(AxisId id) const;
    std::string_view buttonName(ButtonId id) const;

    // Smoothed value (buttons eased by sensitivity and gravity); raw: no smoothing.
    float axis(AxisId id) const { return id.valid() ? axes_[id.index].value : 0.0f; }
    float axisRaw(AxisId id) const { return id.valid() ? axes_[id.index].raw : 0.0f; }
    bool held(ButtonId id) const { return id.valid() && buttons_[id.index].held; }
    bool pressed(ButtonId id) const { return id.valid() && buttons_[id.index].pressed; }
    bool released(ButtonId id) const { return id.valid() && buttons_[id.index].released; }

    // Ids handed out before stay valid; names the new set lacks lose their physical bindings.
    void setBindings(const Bindings& bindings);

    void beginFrame();
    // Re-reads the physical bindings of every button after a device event, noting edges.
    void refreshButtons(const Devices& devices);
    void setButton(InputLayer layer, ButtonId id, bool down);
    void setAxis(InputLayer layer, AxisId id, float value);
    void clearLayer(InputLayer layer);
    // Steps smoothing by dt seconds and combines the sources of every axis.
    void update(const Devices& devices, float dt);

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameMap = std::unordered_map<std::string, int16_t, StringHash, std::equal_to<>>;

    struct AxisState {
        std::string name;
        float value = 0, raw = 0;
        float layer[2] = {0, 0};
    };
    struct ButtonState {
        std::string name;
        bool physical = false;
        bool layer[2] = {false, false};
        bool held = false, pressed = false, released = false;
    };
    struct AxisEntry {
        AxisBinding binding;
        int16_t axis = -1;
        float value = 0; // smoothed state of a Buttons entry
    };
    struct ButtonInput {
        int16_t button = -1;
        InputRef input;
    };

    static int16_t lookUp(const NameMap& map, std::string_view name);
    void applyHeld(ButtonState& b);
    static float entryValue(AxisEntry& entry, const Devices& devices, float dt, float& raw);

    NameMap axisIndex_, buttonIndex_;
    std::vector<AxisState> axes_;
    std::vector<ButtonState> buttons_;
    std::vector<AxisEntry> axisEntries_;
    std::vector<ButtonInput> buttonInputs_;
};

// Whether one physical input is held now (a gamepad input: on any connected pad).
bool inputHeld(InputRef input, const NamedInputs::Devices& devices);

} // namespace eng
