// The touch controls on a canvas built here: stick deflection and dead zone, multi-touch,
// look motion and its scaling, buttons held, slid off and toggled, the combination with the
// physical bindings, and letting go when the app pauses or the controls go away.

#include "joystick_fixture.h"

#include "kits/joystick/touch_button.h"
#include "kits/joystick/touch_look_area.h"
#include "kits/joystick/virtual_joystick.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>

using namespace eng;

namespace kit::test {
namespace {

constexpr float kEps = 1e-4f;

// Left half: the stick's touch area with a base and knob. Right half: the look area, with a
// held button and a toggle on top of it.
class ControlsTest : public ::testing::Test, public ControlsFixture {
public: // the stop/resume cases below reach in
    ControlsTest() {
        canvasObject = world.createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
        canvasObject->addComponent<RectTransform>();
        scaleFrom = canvas;

        RectTransform* lookRect = rect("Look", canvasObject, {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
        look = lookRect->object().addComponent<TouchLookArea>();

        RectTransform* area = rect("Stick", canvasObject, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
        baseRect = rect("Base", &area->object(), {0, 0}, {0, 0}, {200, 200}, {200, 200});
        knobRect = rect("Knob", &baseRect->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
        stick = area->object().addComponent<VirtualJoystick>();
        stick->knob = knobRect;
        stick->base = baseRect;
        stick->radius = 100;
        stick->deadZone = 0.2f;

        jump = button("Jump", {1000, 200}, "Jump", false);
        crouch = button("Crouch", {1150, 200}, "Crouch", true);
        frame();
    }

    RectTransform* rect(const char* name, SceneObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 pos, glm::vec2 size) {
        SceneObject* o = world.createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        o->addComponent<Image>();
        return rt;
    }
    TouchButton* button(const char* name, glm::vec2 centre, const char* input, bool toggle) {
        RectTransform* rt = rect(name, canvasObject, {0, 0}, {0, 0}, centre, {100, 100});
        auto* b = rt->object().addComponent<TouchButton>();
        b->buttonName = input;
        b->toggle = toggle;
        return b;
    }

    glm::vec2 axes() { return {input().axisRaw("Horizontal"), input().axisRaw("Vertical")}; }
    glm::vec2 lookAxes() { return {input().axisRaw("Mouse X"), input().axisRaw("Mouse Y")}; }
    static glm::vec2 centreOf(const RectTransform* rt) { return rt->rect().center(); }
    Color tintOf(const TouchButton* b) { return b->object().getComponent<Image>()->tint; }

    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    VirtualJoystick* stick = nullptr;
    RectTransform* baseRect = nullptr;
    RectTransform* knobRect = nullptr;
    TouchLookArea* look = nullptr;
    TouchButton* jump = nullptr;
    TouchButton* crouch = nullptr;
};

#define EXPECT_VEC2_NEAR(actual, expected)                                                                   \
    do {                                                                                                     \
        const glm::vec2 a_ = (actual), e_ = (expected);                                                      \
        EXPECT_NEAR(a_.x, e_.x, kEps);                                                                       \
        EXPECT_NEAR(a_.y, e_.y, kEps);                                                                       \
    } while (0)

TEST_F(ControlsTest, StickDeflectionGivesNormalisedAxesAndReleaseReturnsToCentre) {
    const float d = std::sqrt(0.5f);
    struct Case {
        const char* what;
        glm::vec2 drag;     // from the press point, canvas units (radius 100, dead zone 0.2)
        glm::vec2 expected; // Horizontal, Vertical
        glm::vec2 knob;     // knob centre from the base centre
    };
    const Case cases[] = {
        {"up to the radius", {0, 100}, {0, 1}, {0, 100}},
        {"down-left at 45 degrees", {-100 * d, -100 * d}, {-d, -d}, {-100 * d, -100 * d}},
        {"beyond the radius: clamped to 1", {300, 0}, {1, 0}, {100, 0}},
        {"beyond the radius at an angle", {-240, 320}, {-0.6f, 0.8f}, {-60, 80}},
        {"inside the dead zone: 0", {15, -12}, {0, 0}, {15, -12}},
        {"past the dead zone: rescaled from it", {0, -60}, {0, -0.5f}, {0, -60}},
    };
    const glm::vec2 baseRest = baseRect->anchoredPosition, knobRest = knobRect->anchoredPosition;
    const glm::vec2 press{300, 350}; // inside the touch area, away from the base's rest place
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        down(0, press);
        move(0, press + c.drag);
        frame();
        EXPECT_VEC2_NEAR(axes(), glm::vec2(0)); // written this frame, read from the next
        frame();
        EXPECT_VEC2_NEAR(axes(), c.expected);
        EXPECT_VEC2_NEAR(stick->value(), c.expected);
        // Floating: the base moved to the press point and the knob follows within the radius.
        EXPECT_VEC2_NEAR(centreOf(baseRect), press);
        EXPECT_VEC2_NEAR(centreOf(knobRect) - centreOf(baseRect), c.knob);

        up(0, press + c.drag);
        frames(2);
        EXPECT_VEC2_NEAR(axes(), glm::vec2(0));
        EXPECT_FALSE(stick->isHeld());
        EXPECT_VEC2_NEAR(baseRect->anchoredPosition, baseRest);
        EXPECT_VEC2_NEAR(knobRect->anchoredPosition, knobRest);
    }
}

TEST_F(ControlsTest, FixedStickMeasuresFromItsBaseAndScalesWithTheCanvas) {
    stick->floating = false;
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2560, 1440), glm::ivec2(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Screen::setSize(screen.x, screen.y);
        const glm::vec2 baseCentre = centreOf(baseRect);
        down(0, baseCentre + glm::vec2(0, 60)); // no drag: the press alone deflects it
        frames(2);
        EXPECT_VEC2_NEAR(axes(), glm::vec2(0, 0.5f));
        EXPECT_VEC2_NEAR(centreOf(baseRect), baseCentre);
        up(0, baseCentre);
        frames(2);
        EXPECT_VEC2_NEAR(axes(), glm::vec2(0));
    }
}

TEST_F(ControlsTest, OtherFingersDoNotDisturbTheStick) {
    const glm::vec2 press{300, 350};
    down(0, press);
    move(0, press + glm::vec2(0, 100));
    frame();
    const glm::vec2 knobAt = centreOf(knobRect);

    // A second finger looks around on the right, a third lands on the stick's area and drags.
    down(1, {900, 400});
    down(2, {150, 600});
    frame();
    for (int i = 1; i <= 3; ++i) {
        move(1, {900.f + 30 * i, 400});
        move(2, {150.f + 40 * i, 600.f - 40 * i});
        frame();
        EXPECT_VEC2_NEAR(axes(), glm::vec2(0, 1));
        EXPECT_VEC2_NEAR(centreOf(knobRect), knobAt);
    }
    EXPECT_GT(lookAxes().x, 0.f); // the look finger did look
    up(1, {990, 400});
    up(2, {270, 480});
    frames(2);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->finger(), 0);
    EXPECT_VEC2_NEAR(axes(), glm::vec2(0, 1));

    up(0, press + glm::vec2(0, 100));
    frames(2);
    EXPECT_VEC2_NEAR(axes(), glm::vec2(0));
}

TEST_F(ControlsTest, LookAreaGivesMotionTimesSensitivityInCanvasUnitsThenZero) {
    struct Case {
        glm::ivec2 screen;
        float sensitivity;
    };
    const Case cases[] = {
        {{1280, 720}, 0.1f}, {{2560, 1440}, 0.1f}, {{640, 360}, 0.1f}, {{1024, 768}, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        Screen::setSize(c.screen.x, c.screen.y);
        look->sensitivity = c.sensitivity;
        const glm::vec2 start = look->getComponent<RectTransform>()->rect().center();
        down(0, start);
        frame();
        move(0, start + glm::vec2(30, -20)); // canvas units: the same part of any screen
        frame();
        EXPECT_VEC2_NEAR(look->value(), glm::vec2(30, -20) * c.sensitivity);
        frame(); // finger still
        EXPECT_VEC2_NEAR(lookAxes(), glm::vec2(30, -20) * c.sensitivity);
        EXPECT_VEC2_NEAR(look->value(), glm::vec2(0));
        frame();
        EXPECT_VEC2_NEAR(lookAxes(), glm::vec2(0));
        up(0, start + glm::vec2(30, -20));
        frames(2);
    }
}

TEST_F(ControlsTest, LookSwipeSumsToItsLengthIncludingTheStartBeforeTheDragThreshold) {
    const glm::vec2 start{900, 300};
    down(0, start);
    float total = 0;
    for (int i = 1; i <= 20; ++i) { // 3 units a frame: the UI's drag starts after a few frames
        move(0, start + glm::vec2(3.f * i, 0));
        frame();
        total += look->value().x;
    }
    up(0, start + glm::vec2(60, 0));
    frame();
    total += look->value().x;
    EXPECT_NEAR(total, 60 * look->sensitivity, kEps);
    frames(2);
    EXPECT_VEC2_NEAR(lookAxes(), glm::vec2(0));
}

TEST_F(ControlsTest, ButtonIsHeldWhileItsFingerIsDownEvenAfterSlidingOff) {
    const glm::vec2 onJump{1000, 200};
    down(0, onJump);
    frame();
    EXPECT_FALSE(input().buttonHeld("Jump")); // pressed during this frame
    frame();
    EXPECT_TRUE(input().buttonPressed("Jump"));
    EXPECT_TRUE(input().buttonHeld("Jump"));
    EXPECT_EQ(tintOf(jump), jump->pressedColor);
    frame();
    EXPECT_FALSE(input().buttonPressed("Jump"));
    EXPECT_TRUE(input().buttonHeld("Jump"));

    // Slides off over the look area and beyond the screen: still its finger, still held, and the
    // look area under it takes nothing.
    move(0, {800, 500});
    frame();
    move(0, {-50, 900});
    frames(2);
    EXPECT_TRUE(input().buttonHeld("Jump"));
    EXPECT_VEC2_NEAR(lookAxes(), glm::vec2(0));

    up(0, {-50, 900}); // the release counts wherever it happens (a cancel arrives the same way)
    frame();
    EXPECT_TRUE(input().buttonHeld("Jump"));
    frame();
    EXPECT_TRUE(input().buttonReleased("Jump"));
    EXPECT_FALSE(input().buttonHeld("Jump"));
    EXPECT_EQ(tintOf(jump), jump->normalColor);
}

TEST_F(ControlsTest, SecondFingerOnAHeldButtonDoesNotReleaseIt) {
    down(0, {1000, 200});
    frame();
    down(1, {1010, 210});
    frame();
    up(1, {1010, 210});
    frames(2);
    EXPECT_TRUE(input().buttonHeld("Jump"));
    up(0, {1000, 200});
    frames(2);
    EXPECT_FALSE(input().buttonHeld("Jump"));
}

TEST_F(ControlsTest, ToggleFlipsOnEachTap) {
    const glm::vec2 onCrouch{1150, 200};
    const bool expected[] = {true, false, true};
    for (bool on : expected) {
        down(0, onCrouch);
        up(0, onCrouch);
        frames(2);
        EXPECT_EQ(crouch->isOn(), on);
        EXPECT_EQ(input().buttonHeld("Crouch"), on);
        EXPECT_EQ(tintOf(crouch), on ? crouch->pressedColor : crouch->normalColor);
        frames(3);
        EXPECT_EQ(input().buttonHeld("Crouch"), on); // stays between taps
    }
}

TEST_F(ControlsTest, VirtualValuesCombineWithKeyboardByLargerMagnitude) {
    const glm::vec2 press{300, 350};
    down(0, press);
    move(0, press + glm::vec2(-60, 0)); // half left after the dead zone
    input().injectKeyDown(Key::D);
    input().injectKeyDown(Key::Space);
    frames(2);
    EXPECT_FLOAT_EQ(input().axisRaw("Horizontal"), 1.f); // the key is the larger
    input().injectKeyUp(Key::D);
    frames(2);
    EXPECT_NEAR(input().axisRaw("Horizontal"), -0.5f, kEps);

    // A touch button let go does not release a key that holds the same name.
    down(1, {1000, 200});
    frame();
    up(1, {1000, 200});
    frames(2);
    EXPECT_TRUE(input().buttonHeld("Jump"));
    input().injectKeyUp(Key::Space);
    frames(2);
    EXPECT_FALSE(input().buttonHeld("Jump"));
}

TEST_F(ControlsTest, ControlsLetGoOfEverythingWhenTheyStop) {
    struct Case {
        const char* what;
        std::function<void(ControlsTest&)> stop, resume;
        bool toggleStays = false; // a toggle is not tied to a finger: only a stop turns it off
    };
    const Case cases[] = {
        {"app paused", [](ControlsTest& t) { t.world.applicationPause(true); },
         [](ControlsTest& t) { t.world.applicationPause(false); }},
        {"controls deactivated", [](ControlsTest& t) { t.canvasObject->setActive(false); },
         [](ControlsTest& t) { t.canvasObject->setActive(true); }},
        {"components disabled",
         [](ControlsTest& t) {
             for (TouchControl* c : std::initializer_list<TouchControl*>{t.stick, t.look, t.jump, t.crouch})
                 c->setEnabled(false);
         },
         [](ControlsTest& t) {
             for (TouchControl* c : std::initializer_list<TouchControl*>{t.stick, t.look, t.jump, t.crouch})
                 c->setEnabled(true);
         }},
        {"UI forgot its fingers", [](ControlsTest& t) { t.ui().sceneLoaded(); }, [](ControlsTest&) {}, true},
    };
    const glm::vec2 knobRest = knobRect->anchoredPosition;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        down(0, {300, 350});
        move(0, {300, 450});
        down(1, {1000, 200});
        down(2, {1150, 200}); // the toggle: on
        up(2, {1150, 200});
        down(3, {900, 300});
        frame();
        move(3, {960, 300}); // looking
        frame();
        EXPECT_VEC2_NEAR(axes(), glm::vec2(0, 1));
        EXPECT_TRUE(input().buttonHeld("Jump"));
        EXPECT_TRUE(input().buttonHeld("Crouch"));

        c.stop(*this);
        for (int step = 0; step < 2; ++step) { // while stopped, and once running again
            SCOPED_TRACE(step == 0 ? "stopped" : "resumed");
            frames(2);
            EXPECT_VEC2_NEAR(axes(), glm::vec2(0));
            EXPECT_VEC2_NEAR(lookAxes(), glm::vec2(0));
            EXPECT_FALSE(input().buttonHeld("Jump"));
            EXPECT_EQ(input().buttonHeld("Crouch"), c.toggleStays);
            EXPECT_EQ(crouch->isOn(), c.toggleStays);
            EXPECT_VEC2_NEAR(knobRect->anchoredPosition, knobRest);
            if (step == 0) c.resume(*this);
        }

        // The fingers' late releases change nothing; the next press works as usual.
        up(0, {300, 450});
        up(1, {1000, 200});
        up(3, {960, 300});
        frames(2);
        EXPECT_FALSE(input().buttonHeld("Jump"));
        down(1, {1000, 200});
        frames(2);
        EXPECT_TRUE(input().buttonHeld("Jump"));
        up(1, {1000, 200});
        if (crouch->isOn()) {
            down(2, {1150, 200});
            up(2, {1150, 200});
        }
        frames(2);
        EXPECT_FALSE(input().buttonHeld("Crouch"));
    }
}

} // namespace
} // namespace kit::test
