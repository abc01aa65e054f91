// Touch phases and ids, from real fingers and from the mouse acting as a finger.

#include "input_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::test {
namespace {

// Plays pointer events into an InputSystem frame by frame and checks the touches it reports
// afterwards. The first test runs one table twice, as a finger and as the left mouse button; the
// later ones look at ids, the limit on tracked fingers, mouse capture, focus loss and the flipped
// y axis. Events are injected inside the callback given to frame(), and the expectations are read
// once it returns. Steps within a test build on each other, since a phase and a delta depend on
// the frame before, so every table case and every other test has its own InputSystem.
enum class Act { None, Down, Move, Up };

struct TouchStep {
    std::vector<std::pair<Act, glm::vec2>> acts;
    // A touch that ended still counts in the frame that reports its end and is gone in the next.
    int count;                 // touches after the frame
    // Not derivable from the delta: a move away and back within a frame is Moved with a delta of
    // 0, while a move event to the same place leaves the touch Stationary.
    TouchPhase phase;          // of touch 0, when count > 0
    // The delta runs from the position at the end of the previous frame, not from the last event:
    // from (10, 20), moves to (15, 20) and (18, 24) give (8, 4). In the frame of the press it is
    // 0, even when the finger has slid on.
    glm::vec2 position, delta; // of touch 0
};

struct TouchCase {
    const char* name;
    std::vector<TouchStep> steps;
};

const std::vector<TouchCase> kTouchCases = {
    {"down, move, rest, up",
     {{{{Act::Down, {10, 20}}}, 1, TouchPhase::Began, {10, 20}, {0, 0}},
      {{{Act::Move, {15, 20}}, {Act::Move, {18, 24}}}, 1, TouchPhase::Moved, {18, 24}, {8, 4}},
      {{}, 1, TouchPhase::Stationary, {18, 24}, {0, 0}},
      {{{Act::Up, {18, 30}}}, 1, TouchPhase::Ended, {18, 30}, {0, 6}},
      {{}, 0, {}, {}, {}}}},
    {"a tap inside one frame still begins, then ends the next frame",
     {{{{Act::Down, {5, 5}}, {Act::Up, {7, 5}}}, 1, TouchPhase::Began, {7, 5}, {0, 0}},
      {{}, 1, TouchPhase::Ended, {7, 5}, {0, 0}},
      {{}, 0, {}, {}, {}}}},
    {"moving back to the same place in a frame is still a move",
     {{{{Act::Down, {5, 5}}}, 1, TouchPhase::Began, {5, 5}, {0, 0}},
      {{{Act::Move, {5, 5}}}, 1, TouchPhase::Stationary, {5, 5}, {0, 0}},
      {{{Act::Move, {9, 5}}, {Act::Move, {5, 5}}}, 1, TouchPhase::Moved, {5, 5}, {0, 0}}}},
};

// The same table through a finger of a touch screen and through the mouse's left button.
TEST(Touch, PhaseTableForFingersAndMouse) {
    for (bool viaMouse : {false, true}) {
        for (const TouchCase& c : kTouchCases) {
            // The last case leaves its touch down, so a shared system would carry it into the
            // mouse pass.
            InputSystem input;
            for (size_t i = 0; i < c.steps.size(); ++i) {
                const TouchStep& step = c.steps[i];
                // A step without acts still runs a frame, which is what turns Moved into
                // Stationary and drops an ended touch.
                frame(input, [&] {
                    for (auto [act, pos] : step.acts) {
                        if (viaMouse) {
                            if (act == Act::Down) input.injectMouseButton(MouseButton::Left, true, pos);
                            if (act == Act::Move) input.injectMouseMove(pos);
                            if (act == Act::Up) input.injectMouseButton(MouseButton::Left, false, pos);
                        } else {
                            if (act == Act::Down) input.injectTouchDown(42, pos);
                            if (act == Act::Move) input.injectTouchMove(42, pos);
                            if (act == Act::Up) input.injectTouchUp(42, pos);
                        }
                    }
                });
                SCOPED_TRACE(std::string(viaMouse ? "mouse: " : "finger: ") + c.name + ", frame " +
                             std::to_string(i));
                // Fatal on a mismatch, because touches()[0] below must exist.
                ASSERT_EQ(input.touchCount(), step.count);
                if (step.count == 0) continue;
                const Touch& t = input.touches()[0];
                // The finger went in as 42, so this also checks that the platform's number is not
                // passed on as the id.
                EXPECT_EQ(t.id, 0);
                EXPECT_EQ(t.phase, step.phase);
                EXPECT_EQ(t.position, step.position);
                EXPECT_EQ(t.deltaPosition, step.delta);
            }
        }
    }
}

TEST(Touch, IdsAreTheLowestFreeAndStayWithTheirFinger) {
    InputSystem input;
    frame(input, [&] {
        input.injectTouchDown(1001, {1, 1});
        input.injectTouchDown(2002, {2, 2});
    });
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[1].id, 1);
    frame(input, [&] { input.injectTouchUp(1001, {1, 1}); });
    // The new press waits for the next frame, since the ended touch still occupies the list in the
    // frame of its release.
    frame(input, [&] { input.injectTouchDown(3003, {3, 3}); });
    ASSERT_EQ(input.touchCount(), 2);
    // Found by id rather than by index, so the test does not depend on the order of the list after
    // a reuse.
    const Touch* second = input.touchById(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->position, glm::vec2(2, 2)) << "finger 2002 keeps id 1";
    const Touch* newest = input.touchById(0);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->position, glm::vec2(3, 3)) << "the freed id 0 is reused";
    EXPECT_EQ(newest->phase, TouchPhase::Began);
}

TEST(Touch, MoreFingersThanTrackedAreIgnoredWholly) {
    InputSystem input;
    frame(input, [&] {
        // Two fingers more than can be tracked: numbers kMaxTouches and kMaxTouches + 1 find no
        // place.
        for (int f = 0; f < TouchTracker::kMaxTouches + 2; ++f)
            input.injectTouchDown(f, {float(f), 0});
    });
    EXPECT_EQ(input.touchCount(), TouchTracker::kMaxTouches);
    // This finger was turned away when it went down. Its move must not reach a tracked touch, so
    // all of them go on from Began to Stationary.
    frame(input, [&] { input.injectTouchMove(TouchTracker::kMaxTouches + 1, {99, 99}); });
    for (const Touch& t : input.touches())
        EXPECT_EQ(t.phase, TouchPhase::Stationary);
}

TEST(Touch, MouseFingerDoesNotFireButCapturedMouseDoes) {
    InputSystem input;
    const ButtonId fire = input.buttonId("Fire1");
    frame(input, [&] { input.injectMouseButton(MouseButton::Left, true, {50, 60}); });
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(input.buttonHeld(fire)) << "a click on an on-screen control must not also shoot";
    EXPECT_TRUE(input.mouse().pressed(MouseButton::Left)) << "the plain mouse still sees the button";
    // Let go before the capture, so that the next press is a new one and not a button already
    // held.
    frame(input, [&] { input.injectMouseButton(MouseButton::Left, false, {50, 60}); });

    input.setMouseCaptured(true);
    frame(input, [&] { input.injectMouseButton(MouseButton::Left, true, {50, 60}); });
    EXPECT_TRUE(input.buttonPressed(fire));
    // Passes on an empty list too: what counts is that the captured press begins no touch.
    for (const Touch& t : input.touches())
        EXPECT_NE(t.phase, TouchPhase::Began);
}

// No button release is injected here. The capture alone ends the touch, which is reported as
// Cancelled for one frame and then removed.
TEST(Touch, CapturingTheMouseCancelsItsFinger) {
    InputSystem input;
    frame(input, [&] { input.injectMouseButton(MouseButton::Left, true, {50, 60}); });
    frame(input, [&] { input.setMouseCaptured(true); });
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
    frame(input);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Touch, FocusLossCancelsTouches) {
    InputSystem input;
    frame(input, [&] { input.injectTouchDown(5, {1, 1}); });
    // The finger never sends its release, so without the cancel the touch would stay down.
    frame(input, [&] { input.handleEvent(InputEvent::focusLost()); });
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
}

TEST(Touch, BottomLeftHelper) {
    InputSystem input;
    input.setWindowSize(800, 600);
    // Only y is flipped: 600 - 20 = 580.
    EXPECT_EQ(input.toBottomLeft({10, 20}), glm::vec2(10, 580));
}

} // namespace
} // namespace eng::test
