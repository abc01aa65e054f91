// The only place that knows SDL: translates SDL events into InputEvents and drives the few SDL
// calls input needs (game controllers, relative mouse mode, text input).

#include "engine/input/input_system.h"

#include <optional>

#include <SDL.h>

namespace eng {
namespace {

// handleEvent casts scancodes straight to Key, without a table. This assert makes sure each of
// them fits below kKeyCount, and the three after it spot-check that the two numberings agree, at
// 270, 225 and 82.
static_assert(SDL_NUM_SCANCODES <= kKeyCount, "Key must be able to hold every SDL scancode");
static_assert(static_cast<int>(Key::Back) == SDL_SCANCODE_AC_BACK);
static_assert(static_cast<int>(Key::LeftShift) == SDL_SCANCODE_LSHIFT);
static_assert(static_cast<int>(Key::Up) == SDL_SCANCODE_UP);

// SDL counts its buttons from 1 in the order left, middle, right, so a plain cast would give the
// wrong button. For nullopt, handleEvent drops the event.
std::optional<MouseButton> mouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_X1:
        return MouseButton::X1;
    case SDL_BUTTON_X2:
        return MouseButton::X2;
    default:
        return std::nullopt;
    }
}

std::optional<GamepadButton> gamepadButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return std::nullopt; // paddles, share, touchpad: not used
    }
}

std::optional<GamepadAxis> gamepadAxisFromSdl(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

// SDL reports sticks in [-32768, 32767] with Y down; ours are [-1, 1] with Y up.
float gamepadAxisValue(GamepadAxis axis, Sint16 value) {
    // The negative half of the range is one step longer, so each half has its own divisor: 32767
    // gives exactly 1 and -32768 exactly -1. Dividing both by 32767 would let a stick go slightly
    // past -1.
    float v = value >= 0 ? value / 32767.0f : value / 32768.0f;
    // A stick pushed fully up arrives as -32768 and leaves as 1. Triggers and the X axes keep
    // their sign.
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
    return v;
}

// SDL puts this id in the `which` field of mouse events that it makes up from touches.
bool fromTouchScreen(Uint32 mouseWhich) {
    return mouseWhich == SDL_TOUCH_MOUSEID;
}

} // namespace

// Translates one SDL event and hands it at once to the overload that takes an InputEvent, without
// going through the queue that injected input uses. Event types not listed, and buttons or axes
// without a counterpart of ours, are dropped.
void InputSystem::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int code = e.key.keysym.scancode;
        // Scancode 0 is SDL's "unknown" key, and the upper bound keeps the cast within the range
        // of tracked keys.
        if (code <= 0 || code >= kKeyCount) return;
        const Key key = static_cast<Key>(code);
        handleEvent(e.type == SDL_KEYDOWN ? InputEvent::keyDown(key, e.key.repeat != 0)
                                          : InputEvent::keyUp(key));
        return;
    }
    case SDL_TEXTINPUT:
        handleEvent(InputEvent::textInput(e.text.text));
        return;
    // SDL also reports touches as mouse events (and the mouse as touches, when asked to); we
    // take each from its own source only.
    case SDL_MOUSEMOTION:
        if (fromTouchScreen(e.motion.which)) return;
        handleEvent(InputEvent::mouseMotion({float(e.motion.x), float(e.motion.y)},
                                            {float(e.motion.xrel), float(e.motion.yrel)}));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (fromTouchScreen(e.button.which)) return;
        const auto button = mouseButtonFromSdl(e.button.button);
        if (!button) return;
        const glm::vec2 pos{float(e.button.x), float(e.button.y)};
        handleEvent(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseButtonDown(*button, pos)
                                                  : InputEvent::mouseButtonUp(*button, pos));
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (fromTouchScreen(e.wheel.which)) return;
        glm::vec2 steps{e.wheel.preciseX, e.wheel.preciseY};
        // With natural scrolling SDL reports both wheel axes with the opposite sign; negating them
        // restores the usual direction.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        handleEvent(InputEvent::mouseWheel(steps));
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Fingers that SDL makes up from the mouse carry this touch id. Letting them through would
        // report one click as both mouse and touch, and would make noteRealTouch take the mouse
        // for a touch screen.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        // Comes before the touch is passed on, so that a finger the mouse was playing is cancelled
        // before the real one goes down.
        noteRealTouch();
        // SDL gives fingers in [0, 1] across the window.
        const glm::vec2 pos{e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y};
        const int64_t finger = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN)
            handleEvent(InputEvent::touchDown(finger, pos));
        else if (e.type == SDL_FINGERMOTION)
            handleEvent(InputEvent::touchMove(finger, pos));
        else
            handleEvent(InputEvent::touchUp(finger, pos));
        return;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        // `which` is a device index here; everything after speaks of the instance id. SDL sends
        // this at start-up for pads already plugged in, and may send it twice for one pad.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        // A negative id means the device index is not valid, as can happen when the pad was
        // unplugged before this event was read.
        if (id < 0) return;
        // The first test finds a pad that is already open. SDL counts opens per controller, so
        // opening it again on a repeated event would need a second close on removal. A pad that
        // cannot be opened is not announced.
        if (!SDL_GameControllerFromInstanceID(id) && !SDL_GameControllerOpen(e.cdevice.which)) return;
        handleEvent(InputEvent::gamepadAdded(id));
        return;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here `which` is already the instance id. The removal is passed on even when no open
        // controller is found for it.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
            SDL_GameControllerClose(pad);
        handleEvent(InputEvent::gamepadRemoved(e.cdevice.which));
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto button = gamepadButtonFromSdl(e.cbutton.button);
        if (!button) return;
        handleEvent(e.type == SDL_CONTROLLERBUTTONDOWN
                        ? InputEvent::gamepadButtonDown(e.cbutton.which, *button)
                        : InputEvent::gamepadButtonUp(e.cbutton.which, *button));
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const auto axis = gamepadAxisFromSdl(e.caxis.axis);
        if (!axis) return;
        handleEvent(
            InputEvent::gamepadAxisMotion(e.caxis.which, *axis, gamepadAxisValue(*axis, e.caxis.value)));
        return;
    }
    case SDL_WINDOWEVENT:
        // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user, while
        // RESIZED covers just the latter.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The finger cases above multiply by this size: in a window 800 wide, a finger at x =
            // 0.5 lands on 400.
            handleEvent(InputEvent::windowResized(e.window.data1, e.window.data2));
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            handleEvent(InputEvent::focusLost());
        }
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        handleEvent(InputEvent::focusLost());
        return;
    default:
        return;
    }
}

// The SDL call is skipped when video is not initialised, but our own state still changes, so
// capture also works in a run without a window.
void InputSystem::setMouseCaptured(bool captured) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    mouse_.setCaptured(captured);
    // Ends a touch that the left button may have started before the capture; otherwise it would
    // live on until that button is released.
    if (captured) cancelMouseFinger();
    // Capture by itself switches mouse look on in devices(), so the named buttons are evaluated
    // again with the new state.
    refreshButtons();
}

void InputSystem::setTextInputActive(bool active) {
    // The request is not remembered, so it has an effect only if made after SDL video is
    // initialised.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace eng
