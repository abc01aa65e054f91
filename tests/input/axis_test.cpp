// Named axes: smoothing towards the target, gravity back to 0, snap, raw values, mouse look and
// the combination with virtual and scripted values.

#include "input_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::test {
namespace {

// The shipped "Horizontal" keys: sensitivity 3 and gravity 3 units per second, snap on.
constexpr float kDt = 0.1f;

struct AxisStep {
    // Changes, not states: a key pressed in one step stays down in the following ones until a step
    // releases it, so an empty list means that the keys are held as before.
    std::vector<std::pair<Key, bool>> keys; // key down (true) / up (false) during the frame
    // Expected after the frame: the smoothed value, and the raw target it moves towards.
    float value, raw;
};

struct AxisCase {
    const char* name;
    std::vector<AxisStep> steps;
};

// One frame moves the value by 3 * 0.1 = 0.3, and the fourth step of the first case stops at 1
// instead of reaching 1.2. In the snap case 0.6 drops to 0 before the opposite key takes it to
// -0.3; without snap it would only have come down to 0.3.
const std::vector<AxisCase> kAxisCases = {
    {"eases towards the target, raw jumps",
     {{{{Key::D, true}}, 0.3f, 1}, {{}, 0.6f, 1}, {{}, 0.9f, 1}, {{}, 1.0f, 1}, {{}, 1.0f, 1}}},
    {"gravity brings it back to 0 once released",
     {{{{Key::D, true}}, 0.3f, 1},
      {{}, 0.6f, 1},
      {{{Key::D, false}}, 0.3f, 0},
      {{}, 0.0f, 0},
      {{}, 0.0f, 0}}},
    {"snap: the opposite key jumps through 0 first",
     {{{{Key::D, true}}, 0.3f, 1}, {{}, 0.6f, 1}, {{{Key::D, false}, {Key::A, true}}, -0.3f, -1}}},
    {"both directions cancel out", {{{{Key::D, true}, {Key::A, true}}, 0.0f, 0}}},
    {"either bound key drives it", {{{{Key::Left, true}}, -0.3f, -1}, {{{Key::Left, false}}, 0.0f, 0}}},
};

TEST(Axis, SmoothingTable) {
    for (const AxisCase& c : kAxisCases) {
        // A new system for each case, since held keys and smoothed values carry over from frame to
        // frame.
        InputSystem input;
        const AxisId horizontal = input.axisId("Horizontal");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const AxisStep& step = c.steps[i];
            frame(
                input,
                [&] {
                    for (auto [key, down] : step.keys)
                        down ? input.injectKeyDown(key) : input.injectKeyUp(key);
                },
                kDt);
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(i));
            EXPECT_NEAR(input.axis(horizontal), step.value, 1e-5);
            EXPECT_EQ(input.axisRaw(horizontal), step.raw);
        }
    }
}

TEST(Axis, SmoothingUsesTheTimeGiven) {
    InputSystem input;
    frame(
        input, [&] { input.injectKeyDown(Key::W); }, 0.05f);
    // 3 units per second for 0.05 s. The 10 s frame further down would add 30, so it shows that
    // the value stops at the target.
    EXPECT_NEAR(input.axis("Vertical"), 0.15f, 1e-5);
    frame(input, {}, 0.0f); // a paused frame changes nothing
    EXPECT_NEAR(input.axis("Vertical"), 0.15f, 1e-5);
    frame(input, {}, 10.0f); // a long stall does not overshoot
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
}

TEST(Axis, MouseLookOnlyWhileCapturedOrRightButtonHeld) {
    InputSystem input;
    const AxisId mouseX = input.axisId("Mouse X");
    const AxisId mouseY = input.axisId("Mouse Y");

    frame(input, [&] { input.injectMouseMove({110, 95}); });
    EXPECT_EQ(input.mouse().delta(), glm::vec2(110, 95)) << "the plain mouse reports motion regardless";
    EXPECT_EQ(input.axis(mouseX), 0.0f) << "moving the free cursor over menus does not look";

    // The press comes at the position the pointer already has, so it adds no motion of its own,
    // and the next frame's move is measured from (110, 95).
    frame(input, [&] { input.injectMouseButton(MouseButton::Right, true, {110, 95}); });
    // From (110, 95) to (120, 90). Window y grows downwards, so the 5 px up arrive as -5 and the
    // axis turns the sign round.
    frame(input, [&] { input.injectMouseMove({120, 90}); });
    EXPECT_NEAR(input.axis(mouseX), 1.0f, 1e-6) << "10 px right at 0.1 per pixel";
    EXPECT_NEAR(input.axis(mouseY), 0.5f, 1e-6) << "5 px up reads positive";
    EXPECT_EQ(input.axisRaw(mouseX), input.axis(mouseX)) << "mouse motion is not smoothed";
    frame(input, [&] { input.injectMouseButton(MouseButton::Right, false, {120, 90}); });

    input.setMouseCaptured(true);
    frame(input, [&] {
        // Relative motion, as opposed to the positions given to injectMouseMove(). The two events
        // add up to -30 px, which at 0.1 per pixel is -3.
        input.injectMouseMotion({-20, 0});
        input.injectMouseMotion({-10, 0});
    });
    EXPECT_NEAR(input.axis(mouseX), -3.0f, 1e-6) << "the motion of every event of the frame counts";
    EXPECT_EQ(input.mouse().position(), glm::vec2(120, 90)) << "a captured mouse does not move the pointer";
    frame(input);
    EXPECT_EQ(input.axis(mouseX), 0.0f) << "no motion, no look";
}

TEST(Axis, MouseLookCanBeMadeCaptureOnly) {
    InputSystem input;
    Bindings b = defaultBindings();
    b.mouseLook = MouseLook::Captured;
    input.setBindings(b);
    frame(input, [&] { input.injectMouseButton(MouseButton::Right, true, {0, 0}); });
    // The same gesture under the default bindings would read 50 * 0.1 = 5.
    frame(input, [&] { input.injectMouseMove({50, 0}); });
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
}

TEST(Axis, VirtualAndPhysicalTakeTheLargerMagnitude) {
    InputSystem input;
    const AxisId h = input.axisId("Horizontal");
    frame(
        input,
        [&] {
            input.injectKeyDown(Key::D);
            input.setVirtualAxis(h, -0.5f);
        },
        kDt);
    EXPECT_NEAR(input.axis(h), -0.5f, 1e-6) << "keys at 0.3 so far, the stick at -0.5";
    EXPECT_EQ(input.axisRaw(h), 1.0f) << "raw keys at 1 beat the stick";
    // The keys go on to 0.6 and then 0.9, while the stick keeps its -0.5 without being set again.
    // The larger magnitude wins together with its sign; the two are not added.
    frame(input, {}, kDt);
    frame(input, {}, kDt);
    EXPECT_NEAR(input.axis(h), 0.9f, 1e-5) << "keys have overtaken the stick";
    // One second of gravity could take off 3 units, more than the 0.9 left, so the value ends at
    // exactly 0. The stick has to be zeroed as well, because it would otherwise still hold -0.5.
    frame(
        input,
        [&] {
            input.injectKeyUp(Key::D);
            input.setVirtualAxis(h, 0.0f);
        },
        1.0f);
    EXPECT_EQ(input.axis(h), 0.0f);
}

TEST(Axis, VirtualValueHoldsUntilChangedAndLayersStayApart) {
    InputSystem input;
    const AxisId v = input.axisId("Vertical");
    // injectAxis() and setVirtualAxis() write to separate layers of the same axis, and neither
    // overwrites the other.
    frame(input, [&] { input.injectAxis(v, 0.8f); });
    // The on-screen joystick, untouched, writes 0 every frame; the script's value stays.
    for (int i = 0; i < 3; ++i)
        frame(input, [&] { input.setVirtualAxis(v, 0.0f); });
    EXPECT_EQ(input.axis(v), 0.8f);
    EXPECT_EQ(input.axisRaw(v), 0.8f);
    // The larger magnitude decides between the layers too: -0.9 beats 0.8.
    frame(input, [&] { input.setVirtualAxis(v, -0.9f); });
    EXPECT_EQ(input.axis(v), -0.9f);
    // Clears just the on-screen layer, so the scripted 0.8, never changed in the meantime, shows
    // again.
    frame(input, [&] { input.clearVirtual(); });
    EXPECT_EQ(input.axis(v), 0.8f);
}

TEST(Axis, NamesResolveOnceAndSurviveReloading) {
    InputSystem input;
    const AxisId before = input.axisId("Horizontal");
    // Asking for an unknown name creates an axis for it. Its id has to survive setBindings() even
    // though the default bindings do not mention it.
    const AxisId custom = input.axisId("Steer"); // a name only on-screen controls set
    input.setBindings(defaultBindings());
    EXPECT_EQ(input.axisId("Horizontal"), before);
    EXPECT_EQ(input.axisId("Steer"), custom);
    EXPECT_EQ(input.axis(AxisId{}), 0.0f) << "an invalid id reads 0";
    frame(input, [&] { input.setVirtualAxis(custom, 0.25f); });
    EXPECT_EQ(input.axis("Steer"), 0.25f);
}

TEST(Axis, TextTypedThisFrame) {
    InputSystem input;
    frame(input, [&] {
        // Pieces typed within one frame are joined in order, and the next frame starts with empty
        // text. The two escaped bytes are a single UTF-8 character.
        input.injectText("h\xc3\xa9");
        input.injectText("llo");
    });
    EXPECT_EQ(input.keyboard().text(), "h\xc3\xa9llo");
    frame(input);
    EXPECT_EQ(input.keyboard().text(), "");
    // An over-long piece is cut on a character boundary, never inside a character.
    std::string longText(30, 'a');
    // Two characters of two bytes each bring the text to 34 bytes. The expected result ends after
    // the 30 plain letters: the first character that does not fit whole is dropped with both its
    // bytes.
    longText += "\xc3\xa9\xc3\xa9";
    EXPECT_EQ(std::string(InputEvent::textInput(longText).text), std::string(30, 'a'));
}

} // namespace
} // namespace eng::test
