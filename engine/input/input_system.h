#pragma once
// The engine's input: touches, mouse, keyboard, gamepads, and the named axes and buttons the game
// reads. The frame loop feeds it; everyone else reads it.
//
// Each frame:
//     input.beginFrame();                              // clears last frame's edges
//     while (SDL_PollEvent(&e)) input.handleEvent(e);  // device events, applied at once
//     input.update(realDt);                            // injected/virtual input, then axes
// Everything read during the rest of the frame is that frame's state, the same for every reader.
//
// Virtual input (on-screen controls) and injected input (tests, scripted play) may be set at any
// point of a frame; it is queued and applied by the next update(), through the same path as device
// events. So a press made during frame N is "pressed" for all of frame N+1, whoever reads first.
//
// Desktop mouse: unless a real touch screen has been used, the left button acts as finger 0
// (down = Began, motion while down = Moved, up = Ended) and then drives no named binding, so
// clicking an on-screen button does not also fire. While the mouse is captured (relative mode,
// cursor hidden: play with mouse look) there is no finger: the left button is "Fire1" and motion
// is "Mouse X"/"Mouse Y". Uncaptured, mouse motion looks only while the right button is held
// (MouseLook::CapturedOrRightButton, set by the bindings file).
//
// The frame loop initialises SDL with SDL_INIT_GAMECONTROLLER for pads (SDL then reports pads
// already plugged in as hot-plug events), and sets window size once the window exists.

#include "engine/input/bindings.h"
#include "engine/input/gamepad_set.h"
#include "engine/input/input_event.h"
#include "engine/input/keyboard_state.h"
#include "engine/input/mouse_state.h"
#include "engine/input/named_inputs.h"
#include "engine/input/touch_tracker.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace eng {

class InputSystem {
public:
    InputSystem(); // with defaultBindings()
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // ---- Frame protocol ----
    void beginFrame();
    // Translates an SDL event (keys, text, mouse, fingers, game controllers with hot-plug, window
    // size and focus) and applies it. Other events are ignored. Defined in input_sdl.cpp.
    void handleEvent(const SDL_Event& event);
    // Applies one event now.
    void handleEvent(const InputEvent& event);
    // Applies queued virtual and injected input, then steps axis smoothing by realDt seconds.
    void update(float realDt);

    // ---- Bindings ----
    // Where the game's bindings live, under the content folder.
    static constexpr std::string_view kBindingsFile = "input/bindings.json";
    // On any error (missing file, malformed JSON, unknown input name...) keeps the current
    // bindings, appends messages naming the file and entry to `errors`, and returns false.
    bool loadBindings(const std::string& path, std::vector<std::string>& errors);
    void setBindings(const Bindings& bindings);
    const Bindings& bindings() const { return bindings_; }

    // ---- Named axes and buttons ----
    // Resolve once (registering unknown names, which then read only virtual/injected values).
    AxisId axisId(std::string_view name) { return named_.axisId(name); }
    ButtonId buttonId(std::string_view name) { return named_.buttonId(name); }
    float axis(AxisId id) const { return named_.axis(id); }
    float axisRaw(AxisId id) const { return named_.axisRaw(id); }
    bool buttonHeld(ButtonId id) const { return named_.held(id); }
    bool buttonPressed(ButtonId id) const { return named_.pressed(id); }
    bool buttonReleased(ButtonId id) const { return named_.released(id); }
    // Convenience by name (a hash look-up per call; unknown names read 0 / false).
    float axis(std::string_view name) const { return named_.axis(named_.findAxis(name)); }
    float axisRaw(std::string_view name) const { return named_.axisRaw(named_.findAxis(name)); }
    bool buttonHeld(std::string_view name) const { return named_.held(named_.findButton(name)); }
    bool buttonPressed(std::string_view name) const { return named_.pressed(named_.findButton(name)); }
    bool buttonReleased(std::string_view name) const { return named_.released(named_.findButton(name)); }
    const NamedInputs& named() const { return named_; }

    // On-screen controls: a value that holds until changed, combined with the physical bindings
    // (the axis reads the larger magnitude; the button is held if either holds it). A control that
    // reports motion (a look pad) writes 0 in the frames its finger does not move.
    void setVirtualAxis(AxisId id, float value);
    void setVirtualAxis(std::string_view name, float value) { setVirtualAxis(axisId(name), value); }
    void setVirtualButton(ButtonId id, bool down);
    void setVirtualButton(std::string_view name, bool down) { setVirtualButton(buttonId(name), down); }
    // Lets go of every virtual value (e.g. when the on-screen controls are torn down).
    void clearVirtual();

    // ---- Devices ----
    const KeyboardState& keyboard() const { return keyboard_; }
    const MouseState& mouse() const { return mouse_; }
    const GamepadSet& gamepads() const { return gamepads_; }
    std::span<const Touch> touches() const { return touches_.touches(); }
    int touchCount() const { return touches_.count(); }
    const Touch* touchById(int id) const { return touches_.find(id); }

    // ---- Window and modes ----
    void setWindowSize(int width, int height);
    glm::vec2 windowSize() const { return windowSize_; }
    // A window-pixel position with the origin moved to the bottom-left (y up).
    glm::vec2 toBottomLeft(glm::vec2 topLeft) const { return {topLeft.x, windowSize_.y - topLeft.y}; }
    // Whether the mouse is a finger when not captured. On by default; a real touch (from SDL)
    // turns it off unless it was set by hand.
    void setMouseActsAsTouch(bool on);
    bool mouseActsAsTouch() const { return mouseTouch_ && !mouse_.captured(); }
    // Relative mouse mode. Also switches SDL's mode when SDL video is running. In input_sdl.cpp.
    void setMouseCaptured(bool captured);
    // Asks SDL for text events (and the on-screen keyboard on phones). In input_sdl.cpp.
    void setTextInputActive(bool active);

    // ---- Injection (tests, scripted play) ----
    // Queued and applied by the next update() exactly like device events.
    void inject(const InputEvent& event);
    void injectKeyDown(Key key) { inject(InputEvent::keyDown(key)); }
    void injectKeyUp(Key key) { inject(InputEvent::keyUp(key)); }
    void injectText(std::string_view utf8) { inject(InputEvent::textInput(utf8)); }
    void injectTouchDown(int64_t finger, glm::vec2 pos) { inject(InputEvent::touchDown(finger, pos)); }
    void injectTouchMove(int64_t finger, glm::vec2 pos) { inject(InputEvent::touchMove(finger, pos)); }
    void injectTouchUp(int64_t finger, glm::vec2 pos) { inject(InputEvent::touchUp(finger, pos)); }
    void injectMouseButton(MouseButton b, bool down, glm::vec2 pos);
    // Moves the pointer to pos; the motion is pos minus the current position.
    void injectMouseMove(glm::vec2 pos);
    // Motion without a pointer position change, as with a captured mouse.
    void injectMouseMotion(glm::vec2 delta);
    void injectGamepadButton(int64_t pad, GamepadButton b, bool down);
    void injectGamepadAxis(int64_t pad, GamepadAxis a, float value) {
        inject(InputEvent::gamepadAxisMotion(pad, a, value));
    }
    // Named input held by a script, apart from the virtual layer; holds until changed.
    void injectButton(ButtonId id, bool down);
    void injectButton(std::string_view name, bool down) { injectButton(buttonId(name), down); }
    void injectAxis(AxisId id, float value);
    void injectAxis(std::string_view name, float value) { injectAxis(axisId(name), value); }
    void clearInjected();

private:
    struct Pending {
        enum class Kind : uint8_t { Device, Button, Axis, ClearLayer } kind = Kind::Device;
        InputLayer layer = InputLayer::Script;
        InputEvent event;
        int16_t id = -1;
        bool down = false;
        float value = 0;
        // Injected mouse motion: derive the motion from the pointer (moves), or keep the pointer
        // where it is (captured-style motion). Resolved when applied, against the state then.
        enum class Motion : uint8_t { AsGiven, FromPosition, KeepPosition } motion = Motion::AsGiven;
    };

    NamedInputs::Devices devices() const;
    void refreshButtons();
    void applyMouseEvent(const InputEvent& e);
    void applyPending(const Pending& p);
    void queue(const Pending& p);
    void cancelMouseFinger();
    void noteRealTouch(); // SDL saw a finger from a real touch device

    Bindings bindings_;
    KeyboardState keyboard_;
    MouseState mouse_;
    GamepadSet gamepads_;
    TouchTracker touches_;
    NamedInputs named_;
    std::vector<Pending> pending_;
    std::vector<Pending> applying_;
    glm::vec2 windowSize_{0};
    bool mouseTouch_ = true;
    bool mouseTouchSetByHand_ = false;
};

} // namespace eng
