// SDL events reach the same state as our own events. Runs without SDL_Init: translation needs
// none of SDL's subsystems.

#include "input_test_util.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace eng::test {
namespace {

// Fills in the scancode and not the keysym's sym, as bindings go by the place of a key on the
// keyboard, whatever letter the user's layout puts there.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL uses which to tell real mice from the mouse events it makes up for touches. The default of 0
// stands for a real mouse.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Finger positions are fractions of the window, 0 to 1, unlike the pixels of mouse events. The
// default device is just an id that differs from SDL_MOUSE_TOUCHID, which marks touches made up
// from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Takes SDL's own range and direction: -32768 to 32767, with negative Y meaning up or away from
// the player.
SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

TEST(SdlTranslation, KeysByPhysicalPosition) {
    InputSystem input;
    frame(input, [&] { input.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W)); });
    EXPECT_TRUE(input.keyboard().pressed(Key::W));
    EXPECT_EQ(input.axisRaw("Vertical"), 1.0f);
    // SDL sends repeats as further SDL_KEYDOWN events, so the repeat flag is all that separates
    // this one from a new press.
    frame(input, [&] { input.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, true)); });
    EXPECT_FALSE(input.keyboard().pressed(Key::W)) << "auto-repeat is not a press";
    frame(input, [&] { input.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_W)); });
    EXPECT_TRUE(input.keyboard().released(Key::W));
    frame(input, [&] { input.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)); });
    EXPECT_TRUE(input.buttonPressed("Pause")) << "the phone's back button pauses";
}

TEST(SdlTranslation, TextInput) {
    InputSystem input;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The two escaped bytes are one UTF-8 character, so the text must pass through as whole bytes
    // without being cut or converted.
    std::strcpy(e.text.text, "z\xc3\xbc");
    frame(input, [&] { input.handleEvent(e); });
    EXPECT_EQ(input.keyboard().text(), "z\xc3\xbc");
}

TEST(SdlTranslation, MouseAndItsFinger) {
    InputSystem input;
    frame(input, [&] { input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40)); });
    // An ASSERT, since the lines below index the first touch. That touch comes from the left mouse
    // button, which acts as a finger until a real touch screen is used.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(30, 40));
    // The relative motion matches the change of position, (30, 40) to (35, 38), so the mouse and
    // the finger it drives must report the same delta of (5, -2).
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 35;
    motion.motion.y = 38;
    motion.motion.xrel = 5;
    motion.motion.yrel = -2;
    frame(input, [&] { input.handleEvent(motion); });
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(5, -2));
    EXPECT_EQ(input.mouse().delta(), glm::vec2(5, -2));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    // The flipped flag says that the system has reversed the wheel's sign, so 2 is turned back to
    // -2 and bindings see one direction on every machine.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    frame(input, [&] { input.handleEvent(wheel); });
    EXPECT_EQ(input.mouse().wheel().y, -2.0f) << "natural scrolling is undone";
}

TEST(SdlTranslation, RealTouchScreenTakesOverFromTheMouse) {
    InputSystem input;
    // Has to be known before any finger arrives, as it scales the fractions: 0.25 * 1000 = 250 and
    // 0.5 * 500 = 250.
    input.setWindowSize(1000, 500);
    // SDL's copies of touches as mouse events (and of the mouse as touches) are not counted twice.
    frame(input, [&] {
        input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID));
        input.handleEvent(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    });
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.mouse().held(MouseButton::Left));

    // The first finger from a real device also turns off the mouse's role as a finger for the rest
    // of the test; the copies sent above did not.
    frame(input, [&] { input.handleEvent(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f)); });
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(250, 250)) << "normalised to window pixels";
    EXPECT_FALSE(input.mouseActsAsTouch());
    frame(input, [&] { input.handleEvent(finger(SDL_FINGERUP, 77, 0.25f, 0.5f)); });
    // A lifted finger stays in the list for the frame in which it ends, so readers can see the
    // Ended phase. By the next frame it is gone, which the count of 0 below depends on.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    frame(input, [&] { input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5)); });
    EXPECT_EQ(input.touchCount(), 0) << "with a touch screen, the mouse is only a mouse";
    EXPECT_TRUE(input.buttonPressed("Fire1"));
}

// The two ends of SDL's range differ by one, -32768 and 32767, yet both must come out as exactly
// 1, and Y changes sign on the way so that up is positive.
TEST(SdlTranslation, ControllerAxesAreNormalisedWithYUp) {
    InputSystem input;
    frame(input, [&] {
        input.handleEvent(padAxis(4, SDL_CONTROLLER_AXIS_LEFTY, -32768)); // pushed fully away
        input.handleEvent(padAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767));
        input.handleEvent(padAxis(4, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    });
    EXPECT_EQ(input.gamepads().rawAxis(0, GamepadAxis::LeftY), 1.0f);
    EXPECT_EQ(input.gamepads().rawAxis(0, GamepadAxis::LeftX), 1.0f);
    // The stick is in the corner at (1, 1), longer than 1. Limited to length 1, each axis is left
    // with about 0.707, so the bound is 0.7 and not 1.
    EXPECT_GT(input.axis("Vertical"), 0.7f) << "forward on the stick walks forward";
    EXPECT_TRUE(input.buttonPressed("Aim"));

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 4;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    frame(input, [&] { input.handleEvent(button); });
    EXPECT_TRUE(input.buttonPressed("Pause"));
}

TEST(SdlTranslation, WindowSizeAndFocus) {
    InputSystem input;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 360;
    frame(input, [&] { input.handleEvent(e); });
    EXPECT_EQ(input.windowSize(), glm::vec2(640, 360));

    // Shift stays down up to the focus event, so the release checked at the end can come from
    // nothing else.
    frame(input, [&] { input.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT)); });
    EXPECT_TRUE(input.buttonHeld("Run1"));
    // Reuses the window event from above. The old size is still in data1 and data2, but only the
    // event kind matters for a loss of focus.
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    frame(input, [&] { input.handleEvent(e); });
    EXPECT_TRUE(input.buttonReleased("Run1"));
}

} // namespace
} // namespace eng::test
