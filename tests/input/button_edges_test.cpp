// Per-frame edges of named buttons and keys, for every way a button can be driven.

#include "input_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

// One way of holding a named button down.
struct Driver {
    // Shown in the failure trace, to tell apart drivers that share a button, such as the ones for
    // Jump.
    const char* label;
    // For the physical drivers this has to be a button that the default bindings tie to the input
    // moved by set; no bindings file is loaded in these tests.
    const char* button;
    // Receives the system as an argument because every case makes a new one. It is called between
    // beginFrame() and update(), possibly several times in one frame.
    std::function<void(InputSystem&, bool down)> set;
};

// Each entry takes a different way into the input system, but all must give the same edges. A new
// way of driving a button is covered by every case once it is added here.
std::vector<Driver> drivers() {
    return {
        {"key (event)", "Jump",
         [](InputSystem& in, bool down) {
             in.handleEvent(down ? InputEvent::keyDown(Key::Space) : InputEvent::keyUp(Key::Space));
         }},
        {"key (injected)", "Jump",
         [](InputSystem& in, bool down) {
             down ? in.injectKeyDown(Key::Space) : in.injectKeyUp(Key::Space);
         }},
        {"mouse right", "Aim",
         [](InputSystem& in, bool down) {
             // The position only has to be given; the button state does not depend on it.
             in.injectMouseButton(MouseButton::Right, down, {5, 5});
         }},
        {"gamepad button", "Jump",
         [](InputSystem& in, bool down) { in.injectGamepadButton(7, GamepadButton::A, down); }},
        {"gamepad trigger", "Fire1",
         [](InputSystem& in, bool down) {
             // Jumps between the two ends of the trigger's range, so each call crosses the press
             // threshold and counts as one full change, even when two calls fall in the same
             // frame.
             in.injectGamepadAxis(7, GamepadAxis::RightTrigger, down ? 1.0f : 0.0f);
         }},
        {"virtual", "Jump", [](InputSystem& in, bool down) { in.setVirtualButton("Jump", down); }},
        {"scripted", "Crouch", [](InputSystem& in, bool down) { in.injectButton("Crouch", down); }},
    };
}

struct Expect {
    // held is the state at the end of the frame, while pressed and released tell whether such a
    // change took place during it. They are independent: all three are true when a held button is
    // let go and pressed again within one frame.
    bool held, pressed, released;
};

// Each step is one frame: the changes made during it, then what every reader sees after update().
struct Step {
    // An empty list is a frame in which nothing is sent, which checks that held lasts and that
    // edges do not.
    std::vector<bool> changes; // true = down, false = up, applied in order
    Expect expect;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Every case starts with the button up. Take "press and release within one frame": down then up
// leaves held false but sets both edges, so a tap shorter than a frame is not lost, and the empty
// frame after it reads false for all three.
const std::vector<Case> kCases = {
    {"press, hold, release",
     {{{true}, {true, true, false}},
      {{}, {true, false, false}},
      {{}, {true, false, false}},
      {{false}, {false, false, true}},
      {{}, {false, false, false}}}},
    {"press and release within one frame is still seen",
     {{{true, false}, {false, true, true}}, {{}, {false, false, false}}}},
    {"release and press again within one frame",
     {{{true}, {true, true, false}}, {{false, true}, {true, true, true}}, {{}, {true, false, false}}}},
    {"a second down while held is not a new press",
     {{{true}, {true, true, false}}, {{true}, {true, false, false}}, {{false}, {false, false, true}}}},
    {"an up while not held is not a release", {{{false}, {false, false, false}}}},
};

TEST(ButtonEdges, EveryDriverFollowsTheFrameRules) {
    for (const Driver& driver : drivers()) {
        for (const Case& c : kCases) {
            // Edges depend on the previous frame, so each pair of driver and case needs a system
            // with no history.
            InputSystem input;
            const ButtonId id = input.buttonId(driver.button);
            for (size_t frameNo = 0; frameNo < c.steps.size(); ++frameNo) {
                const Step& step = c.steps[frameNo];
                frame(input, [&] {
                    for (bool down : step.changes)
                        driver.set(input, down);
                });
                SCOPED_TRACE(std::string(driver.label) + ", " + c.name + ", frame " +
                             std::to_string(frameNo));
                EXPECT_EQ(input.buttonHeld(id), step.expect.held);
                EXPECT_EQ(input.buttonPressed(id), step.expect.pressed);
                EXPECT_EQ(input.buttonReleased(id), step.expect.released);
                // The by-name overloads read the same state.
                EXPECT_EQ(input.buttonHeld(driver.button), step.expect.held);
            }
        }
    }
}

// Runs the same table against the keyboard itself, without bindings in between, so raw keys and
// named buttons cannot drift apart in their rules.
TEST(ButtonEdges, KeysFollowTheSameRules) {
    for (const Case& c : kCases) {
        InputSystem input;
        for (size_t frameNo = 0; frameNo < c.steps.size(); ++frameNo) {
            const Step& step = c.steps[frameNo];
            frame(input, [&] {
                for (bool down : step.changes)
                    down ? input.injectKeyDown(Key::R) : input.injectKeyUp(Key::R);
            });
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(frameNo));
            EXPECT_EQ(input.keyboard().held(Key::R), step.expect.held);
            EXPECT_EQ(input.keyboard().pressed(Key::R), step.expect.pressed);
            EXPECT_EQ(input.keyboard().released(Key::R), step.expect.released);
        }
    }
}

// Text fields need repeats while a key is held, game actions must not fire again. Typed therefore
// follows every down event, and pressed only the first one.
TEST(ButtonEdges, AutoRepeatIsTypedButNotPressed) {
    InputSystem input;
    frame(input, [&] { input.handleEvent(InputEvent::keyDown(Key::Backspace)); });
    frame(input, [&] { input.handleEvent(InputEvent::keyDown(Key::Backspace, true)); });
    EXPECT_TRUE(input.keyboard().typed(Key::Backspace));
    EXPECT_FALSE(input.keyboard().pressed(Key::Backspace));
    EXPECT_TRUE(input.keyboard().held(Key::Backspace));
    // A frame without events: typed lasts for one frame even though the key is still down.
    frame(input);
    EXPECT_FALSE(input.keyboard().typed(Key::Backspace));
}

// C and left Ctrl are both bound to Crouch. Edges come from the combined state, so there is one
// press when the first input goes down and one release when the last goes up, whatever happens in
// between.
TEST(ButtonEdges, SeveralInputsOfOneButtonCombine) {
    InputSystem input;
    const ButtonId crouch = input.buttonId("Crouch");
    frame(input, [&] { input.injectKeyDown(Key::C); });
    frame(input, [&] { input.injectKeyDown(Key::LeftCtrl); });
    EXPECT_FALSE(input.buttonPressed(crouch)) << "already held through C";
    frame(input, [&] { input.injectKeyUp(Key::C); });
    EXPECT_TRUE(input.buttonHeld(crouch));
    EXPECT_FALSE(input.buttonReleased(crouch)) << "still held through Ctrl";
    frame(input, [&] { input.injectKeyUp(Key::LeftCtrl); });
    EXPECT_TRUE(input.buttonReleased(crouch));
}

// The same rule across layers: Space takes over while the virtual button is still down, so letting
// go of the virtual one changes nothing that a reader can see.
TEST(ButtonEdges, VirtualAndPhysicalAreOred) {
    InputSystem input;
    const ButtonId jump = input.buttonId("Jump");
    frame(input, [&] { input.setVirtualButton(jump, true); });
    frame(input, [&] { input.injectKeyDown(Key::Space); });
    EXPECT_FALSE(input.buttonPressed(jump));
    frame(input, [&] { input.setVirtualButton(jump, false); });
    EXPECT_TRUE(input.buttonHeld(jump));
    EXPECT_FALSE(input.buttonReleased(jump));
    frame(input, [&] { input.injectKeyUp(Key::Space); });
    EXPECT_TRUE(input.buttonReleased(jump));
}

TEST(ButtonEdges, VirtualSetDuringAFrameIsSeenByEveryReaderOfTheNext) {
    InputSystem input;
    const ButtonId fire = input.buttonId("Fire1");
    frame(input);
    // An on-screen button reacting to a touch in the middle of this frame's updates...
    input.setVirtualButton(fire, true);
    // The call came after update(), so it waits for the next one. Otherwise code that ran earlier
    // in this frame and code that runs later would disagree about the press.
    EXPECT_FALSE(input.buttonPressed(fire)) << "readers of this frame do not see it half-way";
    // ...is a press for the whole of the next frame.
    frame(input);
    EXPECT_TRUE(input.buttonPressed(fire));
    frame(input);
    EXPECT_FALSE(input.buttonPressed(fire));
    EXPECT_TRUE(input.buttonHeld(fire));
}

// Scripted input and on-screen buttons are kept as separate states and combined. With one shared
// state, the false sent every frame below would release the scripted press at once.
TEST(ButtonEdges, ScriptedAndVirtualLayersDoNotCancelEachOther) {
    InputSystem input;
    const ButtonId jump = input.buttonId("Jump");
    frame(input, [&] { input.injectButton(jump, true); });
    // The on-screen button is up and says so every frame.
    for (int i = 0; i < 3; ++i)
        frame(input, [&] { input.setVirtualButton(jump, false); });
    EXPECT_TRUE(input.buttonHeld(jump));
    // Drops the scripted hold without an explicit up, and readers still get a normal release edge.
    frame(input, [&] { input.clearInjected(); });
    EXPECT_TRUE(input.buttonReleased(jump));
}

TEST(ButtonEdges, FocusLossLetsGoOfEverything) {
    InputSystem input;
    frame(input, [&] {
        input.injectKeyDown(Key::W);
        input.injectKeyDown(Key::Space);
        input.injectMouseButton(MouseButton::Right, true, {1, 1});
    });
    // No up events are sent for the held inputs, as a window without focus may never receive them.
    // The loss itself has to release them, with proper release edges, or W would keep the player
    // walking.
    frame(input, [&] { input.handleEvent(InputEvent::focusLost()); });
    EXPECT_FALSE(input.keyboard().held(Key::W));
    EXPECT_TRUE(input.buttonReleased("Jump"));
    EXPECT_TRUE(input.buttonReleased("Aim"));
    EXPECT_EQ(input.axisRaw("Vertical"), 0.0f);
}

TEST(ButtonEdges, UnknownNamesReadFalseAndCanBeVirtual) {
    InputSystem input;
    EXPECT_FALSE(input.buttonHeld("NoSuchButton"));
    EXPECT_FALSE(input.named().findButton("NoSuchButton").valid()) << "reading does not register";
    // Setting a virtual button does create an unknown name, unlike reading one, so on-screen
    // controls can use buttons that have no binding.
    frame(input, [&] { input.setVirtualButton("Switch", true); });
    EXPECT_TRUE(input.buttonPressed("Switch"));
}

} // namespace
} // namespace eng::test
