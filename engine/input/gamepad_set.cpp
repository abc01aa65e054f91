/*
 * Keeps the state of the connected gamepads and answers queries about it. Events arrive by device
 * id, are matched to a slot and stored as held buttons, edges and raw axis values; queries go by
 * slot, and dead zones are applied as an axis is read. beginFrame has to run before a frame's
 * events are fed in, or it wipes their edges.
 */
#include "engine/input/gamepad_set.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float rescaleBeyond(float magnitude, float deadZone) {
    if (magnitude <= deadZone) return 0;
    return std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
}

bool isTrigger(GamepadAxis a) {
    return a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
}

} // namespace

int GamepadSet::count() const {
    return static_cast<int>(
        std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.connected; }));
}

float GamepadSet::rawAxis(int slot, GamepadAxis a) const {
    return connected(slot) ? pads_[slot].raw[static_cast<size_t>(a)] : 0.0f;
}

float GamepadSet::axis(int slot, GamepadAxis a) const {
    if (!connected(slot)) return 0;
    const auto& raw = pads_[slot].raw;
    if (isTrigger(a))
        return rescaleBeyond(std::clamp(raw[static_cast<size_t>(a)], 0.0f, 1.0f), tuning_.triggerDeadZone);

    // A stick's dead zone is round: a stick resting slightly off-centre diagonally must read 0 on
    // both axes, and pushing it along one axis must not leak into the other.
    const bool left = a == GamepadAxis::LeftX || a == GamepadAxis::LeftY;
    const float x = raw[static_cast<size_t>(left ? GamepadAxis::LeftX : GamepadAxis::RightX)];
    const float y = raw[static_cast<size_t>(left ? GamepadAxis::LeftY : GamepadAxis::RightY)];
    const float length = std::sqrt(x * x + y * y);
    if (length <= tuning_.stickDeadZone) return 0;
    // One factor for both axes keeps the stick's direction. With x 0.3, y 0.4 and dead zone 0.2,
    // length 0.5 becomes 0.375, so the factor is 0.75 and the axes read 0.225 and 0.3. The return
    // above also keeps a length of 0 out of this division.
    const float scale = rescaleBeyond(length, tuning_.stickDeadZone) / length;
    const float v = (a == GamepadAxis::LeftX || a == GamepadAxis::RightX) ? x : y;
    return std::clamp(v * scale, -1.0f, 1.0f);
}

bool GamepadSet::anyHeld(GamepadButton b) const {
    for (int slot = 0; slot < kMaxGamepads; ++slot) {
        if (held(slot, b)) return true;
    }
    return false;
}

float GamepadSet::anyAxis(GamepadAxis a) const {
    float best = 0;
    for (int slot = 0; slot < kMaxGamepads; ++slot) {
        const float v = axis(slot, a);
        // On equal magnitudes the lower slot wins.
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

void GamepadSet::beginFrame() {
    for (Pad& p : pads_) {
        p.pressed.reset();
        p.released.reset();
    }
}

int GamepadSet::slotOf(int64_t device) const {
    for (int slot = 0; slot < kMaxGamepads; ++slot) {
        if (pads_[slot].connected && pads_[slot].device == device) return slot;
    }
    return -1;
}

int GamepadSet::add(int64_t device) {
    if (int slot = slotOf(device); slot >= 0) return slot;
    for (int slot = 0; slot < kMaxGamepads; ++slot) {
        Pad& p = pads_[slot];
        if (p.connected) continue;
        // A slot freed this frame may still carry released edges; keep them for the frame.
        const auto released = p.released;
        p = Pad{};
        p.released = released;
        p.connected = true;
        p.device = device;
        return slot;
    }
    return -1;
}

int GamepadSet::slotOrAdd(int64_t device) {
    const int slot = slotOf(device);
    return slot >= 0 ? slot : add(device);
}

void GamepadSet::remove(int64_t device) {
    const int slot = slotOf(device);
    if (slot < 0) return;
    Pad& p = pads_[slot];
    // Adds to the edges already set this frame; released() can still read them once the slot is
    // disconnected.
    p.released |= p.held;
    p.held.reset();
    p.raw.fill(0);
    p.connected = false;
    p.device = -1;
}

void GamepadSet::button(int64_t device, GamepadButton b, bool down) {
    const int slot = slotOrAdd(device);
    if (slot < 0) return;
    Pad& p = pads_[slot];
    // A repeated state makes no new edge. A press and release within one frame leave both edges
    // set and the button not held.
    if (p.held[bit(b)] == down) return;
    p.held[bit(b)] = down;
    (down ? p.pressed : p.released)[bit(b)] = true;
}

void GamepadSet::axisMotion(int64_t device, GamepadAxis a, float value) {
    const int slot = slotOrAdd(device);
    if (slot < 0 || !std::isfinite(value)) return;
    pads_[slot].raw[static_cast<size_t>(a)] = std::clamp(value, -1.0f, 1.0f);
}

// Pads stay connected in their slots; axes read 0 until the next motion event.
void GamepadSet::releaseAll() {
    for (Pad& p : pads_) {
        p.released |= p.held;
        p.held.reset();
        p.raw.fill(0);
    }
}

} // namespace eng
