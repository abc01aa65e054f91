/*
 * Turns input events into device state, and that into named buttons and axes. Input enters in two
 * ways: handleEvent applies a device event at once, while the inject and virtual calls queue a
 * Pending that update applies later. Changes that can affect a named button are followed by
 * refreshButtons, which evaluates the names against the current devices. Each frame needs the
 * order beginFrame, device events, update, because beginFrame opens the new frame for the trackers
 * that the other two write to.
 */
#include "engine/input/input_system.h"

namespace eng {
namespace {

// The mouse's own entry among the touches. Device fingers are passed with false, so a real finger
// with id 0 is still a different source.
constexpr TouchTracker::Source kMouseFinger{0, true};

} // namespace

// Default bindings make the names usable before a file is loaded. The reserved space spares
// ordinary frames an allocation; more than 64 entries simply make the vectors grow.
InputSystem::InputSystem() {
    pending_.reserve(64);
    applying_.reserve(64);
    setBindings(defaultBindings());
}

// Built anew on each call, since mouse look depends on live state. Capture turns it on under any
// setting; holding the right button does so just with CapturedOrRightButton.
NamedInputs::Devices InputSystem::devices() const {
    const MouseLook look = bindings_.mouseLook;
    const bool mouseLook = look == MouseLook::Always || mouse_.captured() ||
                           (look == MouseLook::CapturedOrRightButton && mouse_.held(MouseButton::Right));
    return {keyboard_, mouse_, gamepads_, mouseActsAsTouch(), mouseLook};
}

void InputSystem::refreshButtons() {
    named_.refreshButtons(devices());
}

void InputSystem::beginFrame() {
    keyboard_.beginFrame();
    mouse_.beginFrame();
    gamepads_.beginFrame();
    touches_.beginFrame();
    named_.beginFrame();
}

// Entries are applied in the order they were queued, and the named inputs are stepped after them,
// so queued input counts in this same frame. Looping over pending_ itself would be unsafe if an
// entry queued another, because push_back may move the storage.
void InputSystem::update(float realDt) {
    // Swap so that anything queued while applying (none today) waits for the next frame.
    applying_.swap(pending_);
    for (const Pending& p : applying_)
        applyPending(p);
    applying_.clear();
    named_.update(devices(), realDt);
}

void InputSystem::handleEvent(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::KeyDown:
        keyboard_.keyDown(e.key, e.repeat);
        // An auto-repeat is not a new press, so the named buttons need no new evaluation.
        if (!e.repeat) refreshButtons();
        break;
    case InputEventType::KeyUp:
        keyboard_.keyUp(e.key);
        refreshButtons();
        break;
    case InputEventType::Text:
        keyboard_.appendText(e.text);
        break;
    case InputEventType::MouseButtonDown:
    case InputEventType::MouseButtonUp:
    case InputEventType::MouseMotion:
    case InputEventType::MouseWheel:
        applyMouseEvent(e);
        break;
    case InputEventType::TouchDown:
        touches_.down({e.device, false}, e.position);
        break;
    case InputEventType::TouchMove:
        touches_.move({e.device, false}, e.position);
        break;
    case InputEventType::TouchUp:
        touches_.up({e.device, false}, e.position);
        break;
    case InputEventType::TouchCancel:
        touches_.cancel({e.device, false});
        break;
    case InputEventType::GamepadAdded:
        gamepads_.add(e.device);
        break;
    case InputEventType::GamepadRemoved:
        gamepads_.remove(e.device);
        refreshButtons();
        break;
    case InputEventType::GamepadButtonDown:
    case InputEventType::GamepadButtonUp:
        gamepads_.button(e.device, e.gamepadButton, e.type == InputEventType::GamepadButtonDown);
        refreshButtons();
        break;
    case InputEventType::GamepadAxisMotion:
        gamepads_.axisMotion(e.device, e.gamepadAxis, e.value);
        refreshButtons();
        break;
    case InputEventType::WindowResized:
        windowSize_ = e.position;
        break;
    case InputEventType::FocusLost:
        // Ups that happen while we are in the background never reach us; let go now rather than
        // leave the player running forward.
        keyboard_.releaseAll();
        mouse_.releaseAll();
        gamepads_.releaseAll();
        touches_.cancelAll();
        refreshButtons();
        break;
    }
}

void InputSystem::applyMouseEvent(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::MouseButtonDown:
        // Takes the position from the click itself, so it is right even if no motion event came
        // first. The zero delta keeps this from counting as mouse movement.
        mouse_.moveTo(e.position, glm::vec2(0));
        mouse_.buttonDown(e.mouseButton);
        if (e.mouseButton == MouseButton::Left && mouseActsAsTouch()) touches_.down(kMouseFinger, e.position);
        refreshButtons();
        break;
    case InputEventType::MouseButtonUp:
        mouse_.moveTo(e.position, glm::vec2(0));
        mouse_.buttonUp(e.mouseButton);
        // Unlike the press, the release does not ask mouseActsAsTouch, so a touch already begun
        // can end whatever the mode is by then.
        if (e.mouseButton == MouseButton::Left) touches_.up(kMouseFinger, e.position);
        refreshButtons();
        break;
    case InputEventType::MouseMotion:
        mouse_.moveTo(e.position, e.delta);
        touches_.move(kMouseFinger, e.position);
        break;
    case InputEventType::MouseWheel:
        mouse_.scroll(e.delta);
        break;
    default:
        break;
    }
}

bool InputSystem::loadBindings(const std::string& path, std::vector<std::string>& errors) {
    std::optional<Bindings> loaded = loadBindingsFile(path, errors);
    // Returning before setBindings leaves the bindings in force untouched.
    if (!loaded) return false;
    setBindings(*loaded);
    return true;
}

void InputSystem::setBindings(const Bindings& bindings) {
    // Must be stored before refreshButtons runs, because devices() reads mouseLook from here.
    bindings_ = bindings;
    gamepads_.setTuning(bindings_.gamepad);
    named_.setBindings(bindings_);
    refreshButtons();
}

void InputSystem::cancelMouseFinger() {
    touches_.cancel(kMouseFinger);
}

void InputSystem::setMouseActsAsTouch(bool on) {
    // From now on noteRealTouch leaves the setting alone, even if the choice made here was to turn
    // it on.
    mouseTouchSetByHand_ = true;
    mouseTouch_ = on;
    if (!mouseActsAsTouch()) cancelMouseFinger();
    refreshButtons();
}

// The first real finger turns mouse-as-touch off, unless setMouseActsAsTouch was called before.
// Later fingers return at the first test.
void InputSystem::noteRealTouch() {
    if (mouseTouchSetByHand_ || !mouseTouch_) return;
    mouseTouch_ = false;
    cancelMouseFinger();
    refreshButtons();
}

void InputSystem::setWindowSize(int width, int height) {
    handleEvent(InputEvent::windowResized(width, height));
}

void InputSystem::queue(const Pending& p) {
    pending_.push_back(p);
}

void InputSystem::applyPending(const Pending& p) {
    switch (p.kind) {
    case Pending::Kind::Device:
        // An injected move knows just its target, so its motion is worked out when it is applied.
        // With the mouse at x = 10, queued moves to 30 and 35 give motions of 20 and 5; measured
        // at queue time, the second would be 25.
        if (p.motion == Pending::Motion::FromPosition) {
            handleEvent(InputEvent::mouseMotion(p.event.position, p.event.position - mouse_.position()));
        } else if (p.motion == Pending::Motion::KeepPosition) {
            handleEvent(InputEvent::mouseMotion(mouse_.position(), p.event.delta));
        } else {
            handleEvent(p.event);
        }
        break;
    case Pending::Kind::Button:
        named_.setButton(p.layer, ButtonId{p.id}, p.down);
        break;
    case Pending::Kind::Axis:
        named_.setAxis(p.layer, AxisId{p.id}, p.value);
        break;
    case Pending::Kind::ClearLayer:
        named_.clearLayer(p.layer);
        break;
    }
}

// Takes effect at the next update, so state read straight after this call does not show it yet.
void InputSystem::inject(const InputEvent& event) {
    Pending p;
    p.event = event;
    queue(p);
}

void InputSystem::injectMouseButton(MouseButton b, bool down, glm::vec2 pos) {
    inject(down ? InputEvent::mouseButtonDown(b, pos) : InputEvent::mouseButtonUp(b, pos));
}

void InputSystem::injectMouseMove(glm::vec2 pos) {
    Pending p;
    p.event = InputEvent::mouseMotion(pos, glm::vec2(0));
    p.motion = Pending::Motion::FromPosition;
    queue(p);
}

// The zero position is not used: KeepPosition makes applyPending fill in where the mouse is at
// that moment.
void InputSystem::injectMouseMotion(glm::vec2 delta) {
    Pending p;
    p.event = InputEvent::mouseMotion(glm::vec2(0), delta);
    p.motion = Pending::Motion::KeepPosition;
    queue(p);
}

void InputSystem::injectGamepadButton(int64_t pad, GamepadButton b, bool down) {
    inject(down ? InputEvent::gamepadButtonDown(pad, b) : InputEvent::gamepadButtonUp(pad, b));
}

// Virtual and injected values go to separate layers, so clearing one leaves the other as it is.
void InputSystem::setVirtualAxis(AxisId id, float value) {
    queue({Pending::Kind::Axis, InputLayer::Virtual, {}, id.index, false, value});
}

void InputSystem::setVirtualButton(ButtonId id, bool down) {
    queue({Pending::Kind::Button, InputLayer::Virtual, {}, id.index, down, 0});
}

// Queued like the values themselves, so it clears those set earlier in the frame but not those set
// after it. The index of -1 is not read for this kind.
void InputSystem::clearVirtual() {
    queue({Pending::Kind::ClearLayer, InputLayer::Virtual, {}, -1, false, 0});
}

void InputSystem::injectButton(ButtonId id, bool down) {
    queue({Pending::Kind::Button, InputLayer::Script, {}, id.index, down, 0});
}

void InputSystem::injectAxis(AxisId id, float value) {
    queue({Pending::Kind::Axis, InputLayer::Script, {}, id.index, false, value});
}

// A button injected after this call but before update stays down, as the queue keeps its order.
void InputSystem::clearInjected() {
    queue({Pending::Kind::ClearLayer, InputLayer::Script, {}, -1, false, 0});
}

} // namespace eng
