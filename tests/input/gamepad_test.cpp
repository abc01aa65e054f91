// Gamepads: dead zones, axes bound to named axes and buttons, hot-plug.

#include "input_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng::test {
namespace {

// A device id, as sent in events. The gamepad getters take a slot index instead, which is 0 for
// the first pad; using an id unlike any slot makes a mix-up of the two show.
constexpr int64_t kPad = 17;

struct DeadZoneCase {
    float x, y;             // raw left stick
    // Worked out as (length - 0.2) / (1 - 0.2) along the stick's direction. For example, 0.6 gives
    // 0.4 / 0.8 = 0.5, and a full push still gives 1.
    float expectX, expectY; // after the dead zone (shipped: 0.2 radial, rescaled)
};

TEST(Gamepad, StickDeadZoneTable) {
    // The diagonal row has a length of 0.6, which becomes 0.5 and is then split evenly over both
    // axes, about 0.354 each.
    const float diag = 0.5f / std::sqrt(2.0f);
    const std::vector<DeadZoneCase> cases = {
        {0.0f, 0.0f, 0, 0},
        {0.15f, 0.0f, 0, 0},   // resting noise
        {0.1f, 0.1f, 0, 0},    // diagonal noise, 0.14 long: round, not square
        {0.2f, 0.0f, 0, 0},    // the edge itself
        {0.6f, 0.0f, 0.5f, 0}, // rescaled so that motion starts from 0
        {-1.0f, 0.0f, -1, 0},
        {0.0f, 1.0f, 0, 1},
        {0.6f / std::sqrt(2.0f), 0.6f / std::sqrt(2.0f), diag, diag},
    };
    for (const DeadZoneCase& c : cases) {
        InputSystem input;
        // Both axes go in before update(), because the dead zone needs the length of the whole
        // stick vector and not one axis at a time.
        frame(input, [&] {
            input.injectGamepadAxis(kPad, GamepadAxis::LeftX, c.x);
            input.injectGamepadAxis(kPad, GamepadAxis::LeftY, c.y);
        });
        SCOPED_TRACE("stick (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        EXPECT_NEAR(input.gamepads().axis(0, GamepadAxis::LeftX), c.expectX, 1e-5);
        EXPECT_NEAR(input.gamepads().axis(0, GamepadAxis::LeftY), c.expectY, 1e-5);
        EXPECT_NEAR(input.axis("Horizontal"), c.expectX, 1e-5) << "stick axes are not smoothed";
        EXPECT_NEAR(input.axisRaw("Vertical"), c.expectY, 1e-5);
        // The raw value skips the dead zone and must come back exactly as it was sent, hence no
        // tolerance.
        EXPECT_EQ(input.gamepads().rawAxis(0, GamepadAxis::LeftX), c.x);
    }
}

// Two limits are at work. 0.03 is within the dead zone and reads 0; 0.4 is past it but does not
// yet hold the button; 0.8 does. Going on to 0.9 is movement above the threshold and so no second
// press.
TEST(Gamepad, TriggersAreButtonsPastTheThreshold) {
    InputSystem input;
    const ButtonId fire = input.buttonId("Fire1");
    frame(input, [&] { input.injectGamepadAxis(kPad, GamepadAxis::RightTrigger, 0.03f); });
    EXPECT_EQ(input.gamepads().axis(0, GamepadAxis::RightTrigger), 0.0f) << "inside the trigger dead zone";
    frame(input, [&] { input.injectGamepadAxis(kPad, GamepadAxis::RightTrigger, 0.4f); });
    EXPECT_FALSE(input.buttonHeld(fire));
    frame(input, [&] { input.injectGamepadAxis(kPad, GamepadAxis::RightTrigger, 0.8f); });
    EXPECT_TRUE(input.buttonPressed(fire));
    frame(input, [&] { input.injectGamepadAxis(kPad, GamepadAxis::RightTrigger, 0.9f); });
    EXPECT_TRUE(input.buttonHeld(fire));
    EXPECT_FALSE(input.buttonPressed(fire));
}

// The longer frame of 0.1 s makes the difference visible: a key-like source covers 3 per second,
// so 0.1 * 3 = 0.3 after one frame, while the stick's value arrives in full at once and axisRaw
// leaves out the easing.
TEST(Gamepad, RightStickLooksAndDpadMoves) {
    InputSystem input;
    frame(
        input,
        [&] {
            input.injectGamepadAxis(kPad, GamepadAxis::RightX, -1.0f);
            input.injectGamepadButton(kPad, GamepadButton::DpadUp, true);
        },
        0.1f);
    EXPECT_EQ(input.axis("Mouse X"), -1.0f);
    EXPECT_NEAR(input.axis("Vertical"), 0.3f, 1e-5) << "the d-pad eases in like keys";
    EXPECT_EQ(input.axisRaw("Vertical"), 1.0f);
}

TEST(Gamepad, UnpluggingReleasesWhatItHeld) {
    InputSystem input;
    const ButtonId jump = input.buttonId("Jump");
    frame(input, [&] { input.inject(InputEvent::gamepadAdded(kPad)); });
    EXPECT_EQ(input.gamepads().count(), 1);
    EXPECT_TRUE(input.gamepads().connected(0));
    frame(input, [&] {
        input.injectGamepadButton(kPad, GamepadButton::A, true);
        input.injectGamepadAxis(kPad, GamepadAxis::LeftX, 1.0f);
    });
    EXPECT_TRUE(input.buttonPressed(jump));
    EXPECT_TRUE(input.gamepads().pressed(0, GamepadButton::A));

    // No button up or stick centring is sent before the removal, so the release edge and the zero
    // axis can only come from dropping the pad's state.
    frame(input, [&] { input.inject(InputEvent::gamepadRemoved(kPad)); });
    EXPECT_TRUE(input.buttonReleased(jump));
    EXPECT_TRUE(input.gamepads().released(0, GamepadButton::A));
    EXPECT_EQ(input.axis("Horizontal"), 0.0f) << "a stick of a pad that is gone reads 0";
    EXPECT_EQ(input.gamepads().count(), 0);

    // Plugged in again (a new device id): it gets the free slot, with nothing held.
    frame(input, [&] { input.inject(InputEvent::gamepadAdded(kPad + 1)); });
    EXPECT_TRUE(input.gamepads().connected(0));
    // The slot is the same as before but the device id is new, so code that remembers a pad by its
    // slot may be looking at another device after a reconnect.
    EXPECT_EQ(input.gamepads().deviceId(0), kPad + 1);
    EXPECT_FALSE(input.gamepads().held(0, GamepadButton::A));
}

// Named inputs listen to all pads. The sticks give 0.5 and -1 after the dead zone; adding them
// would give -0.5, so the exact -1 shows that one pad is picked and the values are not summed.
TEST(Gamepad, TwoPadsBothDriveTheNamedInputs) {
    InputSystem input;
    frame(input, [&] {
        input.injectGamepadAxis(1, GamepadAxis::LeftX, 0.6f);
        input.injectGamepadAxis(2, GamepadAxis::LeftX, -1.0f);
        input.injectGamepadButton(2, GamepadButton::X, true);
    });
    EXPECT_EQ(input.gamepads().count(), 2) << "a pad that sends input without an added event is taken in";
    EXPECT_EQ(input.axis("Horizontal"), -1.0f) << "the larger magnitude wins";
    EXPECT_TRUE(input.buttonPressed("Reload"));
}

TEST(Gamepad, MorePadsThanSlotsAreIgnored) {
    InputSystem input;
    frame(input, [&] {
        // Ids run from 0 to kMaxGamepads, one more than there are slots. The last pad finds none
        // free, and its A button must neither press Jump nor push out a pad that came earlier.
        for (int pad = 0; pad < GamepadSet::kMaxGamepads + 1; ++pad)
            input.inject(InputEvent::gamepadAdded(pad));
        input.injectGamepadButton(GamepadSet::kMaxGamepads, GamepadButton::A, true);
    });
    EXPECT_EQ(input.gamepads().count(), GamepadSet::kMaxGamepads);
    EXPECT_FALSE(input.buttonHeld("Jump"));
}

} // namespace
} // namespace eng::test
