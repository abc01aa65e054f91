#pragma once
// Connected gamepads in slots 0..kMaxGamepads-1: buttons with per-frame edges, and axes with
// dead zones applied.

#include "engine/input/input_codes.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace eng {

struct GamepadTuning {
    float stickDeadZone = 0.2f; // radial, on the stick's length; the rest is rescaled to [0, 1]
    float triggerDeadZone = 0.05f;
    float buttonThreshold = 0.5f; // an axis bound as a button is held beyond this
    bool operator==(const GamepadTuning&) const = default;
};

class GamepadSet {
public:
    static constexpr int kMaxGamepads = 4;

    int count() const;
    bool connected(int slot) const { return valid(slot) && pads_[slot].connected; }
    int64_t deviceId(int slot) const { return connected(slot) ? pads_[slot].device : -1; }

    bool held(int slot, GamepadButton b) const { return connected(slot) && pads_[slot].held[bit(b)]; }
    bool pressed(int slot, GamepadButton b) const { return connected(slot) && pads_[slot].pressed[bit(b)]; }
    // Still reported in the frame a pad is unplugged, for the buttons it held.
    bool released(int slot, GamepadButton b) const { return valid(slot) && pads_[slot].released[bit(b)]; }
    // With the dead zone applied: sticks in [-1, 1] (Y up), triggers in [0, 1].
    float axis(int slot, GamepadAxis a) const;
    // As the device reported it.
    float rawAxis(int slot, GamepadAxis a) const;

    // Across every connected pad: any holds the button / the value of largest magnitude.
    bool anyHeld(GamepadButton b) const;
    float anyAxis(GamepadAxis a) const;

    void setTuning(const GamepadTuning& tuning) { tuning_ = tuning; }
    const GamepadTuning& tuning() const { return tuning_; }

    void beginFrame();
    // Returns the slot, or -1 when every slot is taken. Adding a known pad returns its slot.
    int add(int64_t device);
    // Buttons still held are reported released in this frame.
    void remove(int64_t device);
    void button(int64_t device, GamepadButton b, bool down);
    void axisMotion(int64_t device, GamepadAxis a, float value);
    void releaseAll();

private:
    struct Pad {
        bool connected = false;
        int64_t device = -1;
        std::bitset<kGamepadButtonCount> held, pressed, released;
        std::array<float, kGamepadAxisCount> raw{};
    };
    static bool valid(int slot) { return slot >= 0 && slot < kMaxGamepads; }
    static size_t bit(GamepadButton b) { return static_cast<size_t>(b); }
    int slotOf(int64_t device) const;
    // Pads that send input before (or without) an "added" event are taken in as they come.
    int slotOrAdd(int64_t device);

    std::array<Pad, kMaxGamepads> pads_{};
    GamepadTuning tuning_;
};

} // namespace eng
