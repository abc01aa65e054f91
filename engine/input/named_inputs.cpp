/*
 * Turns bound device inputs, plus two layers of values set by name, into one reading per named
 * axis and button. Names map to indices into axes_ and buttons_, which only grow, so an id keeps
 * its meaning when bindings are replaced. Buttons change as soon as refreshButtons, setButton or
 * clearLayer runs, and their edges last until beginFrame. Axes are rebuilt from zero in update, so
 * a value given to setAxis shows only after the next update.
 */
#include "engine/input/named_inputs.h"

#include <cmath>
#include <stdexcept>

namespace eng {
namespace {

// Named inputs are a few dozen; ids are 16-bit to keep the handles small.
constexpr size_t kMaxNames = 32767;

// On equal magnitudes the first argument wins, so +1 against -1 stays +1 and the source combined
// earlier decides.
float largerMagnitude(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}

float moveTowards(float value, float target, float maxStep) {
    // Within one step it lands exactly on the target instead of overshooting: 0.9 towards 1 by 0.3
    // gives 1.
    if (std::abs(target - value) <= maxStep) return target;
    return value + (target > value ? maxStep : -maxStep);
}

bool anyHeld(const std::vector<InputRef>& inputs, const NamedInputs::Devices& devices) {
    for (const InputRef& input : inputs) {
        if (inputHeld(input, devices)) return true;
    }
    return false;
}

} // namespace

bool inputHeld(InputRef input, const NamedInputs::Devices& devices) {
    switch (input.kind) {
    case InputRef::Kind::Key:
        return devices.keys.held(static_cast<Key>(input.code));
    case InputRef::Kind::MouseButton: {
        const auto button = static_cast<MouseButton>(input.code);
        if (button == MouseButton::Left && devices.mouseLeftIsFinger) return false;
        return devices.mouse.held(button);
    }
    case InputRef::Kind::GamepadButton:
        return devices.pads.anyHeld(static_cast<GamepadButton>(input.code));
    case InputRef::Kind::GamepadAxisPositive:
        // The comparison is strict, so an axis exactly at the threshold does not count as held.
        return devices.pads.anyAxis(static_cast<GamepadAxis>(input.code)) >
               devices.pads.tuning().buttonThreshold;
    case InputRef::Kind::GamepadAxisNegative:
        return devices.pads.anyAxis(static_cast<GamepadAxis>(input.code)) <
               -devices.pads.tuning().buttonThreshold;
    }
    return false;
}

NamedInputs::NamedInputs() {
    axes_.reserve(32);
    buttons_.reserve(32);
}

int16_t NamedInputs::lookUp(const NameMap& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? int16_t(-1) : it->second;
}

AxisId NamedInputs::findAxis(std::string_view name) const {
    return {lookUp(axisIndex_, name)};
}
ButtonId NamedInputs::findButton(std::string_view name) const {
    return {lookUp(buttonIndex_, name)};
}

AxisId NamedInputs::axisId(std::string_view name) {
    if (AxisId id = findAxis(name); id.valid()) return id;
    // Checked before the cast, so the highest index handed out is 32766, which fits int16_t.
    if (axes_.size() >= kMaxNames) throw std::length_error("too many named axes");
    const auto index = static_cast<int16_t>(axes_.size());
    axes_.push_back(AxisState{std::string(name)});
    axisIndex_.emplace(std::string(name), index);
    return {index};
}

ButtonId NamedInputs::buttonId(std::string_view name) {
    if (ButtonId id = findButton(name); id.valid()) return id;
    if (buttons_.size() >= kMaxNames) throw std::length_error("too many named buttons");
    const auto index = static_cast<int16_t>(buttons_.size());
    buttons_.push_back(ButtonState{std::string(name)});
    buttonIndex_.emplace(std::string(name), index);
    return {index};
}

std::string_view NamedInputs::axisName(AxisId id) const {
    // The view points into axes_, so don't keep it across a call that registers a name: growth may
    // move the strings.
    return id.valid() && size_t(id.index) < axes_.size() ? std::string_view(axes_[id.index].name) : "";
}

std::string_view NamedInputs::buttonName(ButtonId id) const {
    return id.valid() && size_t(id.index) < buttons_.size() ? std::string_view(buttons_[id.index].name) : "";
}

void NamedInputs::setBindings(const Bindings& bindings) {
    // Dropping the entries also drops their smoothed values, so Buttons axes ease up from 0 again.
    // Held buttons stay as they are until the next refreshButtons.
    axisEntries_.clear();
    buttonInputs_.clear();
    for (const AxisBinding& b : bindings.axes)
        axisEntries_.push_back({b, axisId(b.name).index});
    for (const ButtonBinding& b : bindings.buttons) {
        const int16_t button = buttonId(b.name).index;
        for (const InputRef& input : b.inputs)
            buttonInputs_.push_back({button, input});
    }
}

void NamedInputs::beginFrame() {
    for (ButtonState& b : buttons_)
        b.pressed = b.released = false;
}

void NamedInputs::applyHeld(ButtonState& b) {
    // Edges follow the combined state: letting go of a key while a layer still holds the button
    // gives no release.
    const bool now = b.physical || b.layer[0] || b.layer[1];
    if (now == b.held) return;
    b.held = now;
    (now ? b.pressed : b.released) = true;
}

void NamedInputs::refreshButtons(const Devices& devices) {
    // Every input is gathered before applyHeld compares, so releasing one of two held keys bound
    // to the same button makes no false edge.
    for (ButtonState& b : buttons_)
        b.physical = false;
    for (const ButtonInput& bi : buttonInputs_) {
        ButtonState& b = buttons_[bi.button];
        b.physical = b.physical || inputHeld(bi.input, devices);
    }
    for (ButtonState& b : buttons_)
        applyHeld(b);
}

void NamedInputs::setButton(InputLayer layer, ButtonId id, bool down) {
    if (!id.valid() || size_t(id.index) >= buttons_.size()) return;
    ButtonState& b = buttons_[id.index];
    b.layer[static_cast<int>(layer)] = down;
    applyHeld(b);
}

void NamedInputs::setAxis(InputLayer layer, AxisId id, float value) {
    // A non-finite value is refused and the layer keeps its previous one.
    if (!id.valid() || size_t(id.index) >= axes_.size() || !std::isfinite(value)) return;
    axes_[id.index].layer[static_cast<int>(layer)] = value;
}

void NamedInputs::clearLayer(InputLayer layer) {
    const int l = static_cast<int>(layer);
    for (AxisState& a : axes_)
        a.layer[l] = 0;
    for (ButtonState& b : buttons_) {
        // The button is released here only if neither a device nor the other layer holds it.
        b.layer[l] = false;
        applyHeld(b);
    }
}

float NamedInputs::entryValue(AxisEntry& entry, const Devices& devices, float dt, float& raw) {
    const AxisBinding& b = entry.binding;
    const float sign = b.invert ? -1.0f : 1.0f;
    float value = 0;
    switch (b.source) {
    case AxisBinding::Source::Buttons: {
        const float target = float(anyHeld(b.positive, devices)) - float(anyHeld(b.negative, devices));
        if (target != 0) {
            // With snap, a reversal starts from 0: at 0.8 with target -1 and a step of 0.3 the
            // value becomes -0.3, where without snap it would be 0.5.
            if (b.snap && entry.value * target < 0) entry.value = 0;
            entry.value = moveTowards(entry.value, target, b.sensitivity * dt);
        } else {
            // Also reached when both directions are held, since they cancel to a target of 0.
            entry.value = moveTowards(entry.value, 0, b.gravity * dt);
        }
        raw = target * sign;
        value = entry.value;
        break;
    }
    case AxisBinding::Source::MouseX:
        // Motion is already a sum over the frame, so it is not scaled by dt.
        value = devices.mouseLook ? devices.mouse.delta().x * b.sensitivity : 0.0f;
        raw = value * sign;
        break;
    case AxisBinding::Source::MouseY:
        value = devices.mouseLook ? -devices.mouse.delta().y * b.sensitivity : 0.0f;
        raw = value * sign;
        break;
    case AxisBinding::Source::MouseWheel:
        value = devices.mouse.wheel().y * b.sensitivity;
        raw = value * sign;
        break;
    case AxisBinding::Source::GamepadAxis:
        value = devices.pads.anyAxis(b.gamepadAxis) * b.sensitivity;
        // Done before raw is taken, so raw respects the dead zone here, unlike the raw of the
        // other sources.
        if (std::abs(value) < b.deadZone) value = 0;
        raw = value * sign;
        break;
    }
    // Only the returned value is zeroed; entry.value keeps its progress, so a Buttons entry can
    // still ease out of the dead zone.
    if (std::abs(value) < b.deadZone) value = 0;
    return value * sign;
}

void NamedInputs::update(const Devices& devices, float dt) {
    // A negative or non-finite dt becomes 0: smoothing takes no step, while the other sources are
    // read as usual.
    dt = std::isfinite(dt) && dt > 0 ? dt : 0.0f;
    for (AxisState& a : axes_)
        a.value = a.raw = 0;
    for (AxisEntry& entry : axisEntries_) {
        float raw = 0;
        const float value = entryValue(entry, devices, dt, raw);
        AxisState& a = axes_[entry.axis];
        a.value = largerMagnitude(a.value, value);
        a.raw = largerMagnitude(a.raw, raw);
    }
    for (AxisState& a : axes_) {
        for (float layered : a.layer) {
            a.value = largerMagnitude(a.value, layered);
            a.raw = largerMagnitude(a.raw, layered);
        }
    }
}

} // namespace eng
