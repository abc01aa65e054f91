// The TouchControls template: loads through the scene loader with every control addressable by
// path, fits phone and tablet screens without controls covering each other, and drives the
// named inputs when tapped or dragged by path as scripted play does.

#include "joystick_fixture.h"

#include "kits/joystick/touch_button.h"
#include "kits/joystick/touch_look_area.h"
#include "kits/joystick/virtual_joystick.h"

#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace kit::test {
namespace {

// Instantiates the TouchControls template in a fresh World for each test and checks it from
// outside, by object path and by the named inputs it drives. One table ties each button's path to
// its input and its toggle flag; the presence, layout and tap tests all loop over it, so a new row
// is covered by the three of them. Taps and drags are queued on the fixture's feed, delivered as
// the next frame begins and readable from the inputs one frame later, so a test runs at least two
// frames between a gesture and its check.
struct ButtonEntry {
    const char* path;
    const char* input;
    bool toggle;
};
// Path and input names are listed apart because they can differ, as with Grenade and ThrowGrenade.
// Only Aim and Crouch are toggles.
const ButtonEntry kButtons[] = {
    {"TouchControls/Fire", "Fire1", false},
    {"TouchControls/Aim", "Aim", true},
    {"TouchControls/Jump", "Jump", false},
    {"TouchControls/Crouch", "Crouch", true},
    {"TouchControls/Reload", "Reload", false},
    {"TouchControls/Melee", "Melee", false},
    {"TouchControls/Grenade", "ThrowGrenade", false},
    {"TouchControls/Run", "Run1", false},
    {"TouchControls/Inventory", "Inventory", false},
};

class TemplateTest : public ::testing::Test, public ControlsFixture {
protected:
    TemplateTest() {
        root = world.instantiate(TemplateRef("TouchControls"));
        // Lets the fixture turn canvas units into window pixels with this canvas's scale; without
        // it the factor would be 1. If the template fails to load, root stays null and each test
        // stops at its own assertion, as a constructor cannot use a fatal one.
        if (root) scaleFrom = root->getComponent<Canvas>();
        frame();
    }
    UiRect screenRectOf(const char* path) {
        SceneObject* o = world.find(path);
        // A path that is not found gives a default rect, so the caller's checks run instead of a
        // null access.
        return o ? o->getComponent<RectTransform>()->screenRect() : UiRect{};
    }
    void tap(const char* path) {
        SceneObject* o = world.find(path);
        // A failure here only leaves tap(), not the calling test, which goes on to its own
        // expectations.
        ASSERT_NE(o, nullptr) << path;
        // The object is looked up now but tapped when the next frame begins, so it has to live
        // until then.
        feed().queue([o](UiSystem& ui) { ui.tap(*o); });
    }

    SceneObject* root = nullptr;
};

bool overlap(const UiRect& a, const UiRect& b) {
    // Strict comparisons let neighbours share an edge: an area ending at x = 640 and one starting
    // at 640 do not overlap, as 640 < 640 is false.
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_F(TemplateTest, EveryControlIsPresentByPath) {
    ASSERT_NE(root, nullptr);
    for (const ButtonEntry& e : kButtons) {
        SCOPED_TRACE(e.path);
        SceneObject* o = world.find(e.path);
        ASSERT_NE(o, nullptr);
        auto* b = o->getComponent<TouchButton>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->buttonName, e.input);
        EXPECT_EQ(b->toggle, e.toggle);
        EXPECT_NE(b->targetGraphic.get(), nullptr);
    }
    SceneObject* stickObject = world.find("TouchControls/MoveStick");
    ASSERT_NE(stickObject, nullptr);
    auto* stick = stickObject->getComponent<VirtualJoystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->horizontalAxis, "Horizontal");
    EXPECT_EQ(stick->verticalAxis, "Vertical");
    // Compares addresses, so the reference must have resolved to the object inside this instance,
    // not just to one with the right name.
    EXPECT_EQ(stick->base.get(), world.find("TouchControls/MoveStick/Base")->getComponent<RectTransform>());
    EXPECT_EQ(stick->knob.get(),
              world.find("TouchControls/MoveStick/Base/Knob")->getComponent<RectTransform>());
    SceneObject* lookObject = world.find("TouchControls/Look");
    ASSERT_NE(lookObject, nullptr);
    auto* look = lookObject->getComponent<TouchLookArea>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->horizontalAxis, "Mouse X");
    EXPECT_EQ(look->verticalAxis, "Mouse Y");
}

TEST_F(TemplateTest, LayoutFitsPhonesAndTabletsWithoutControlsCoveringEachOther) {
    ASSERT_NE(root, nullptr);
    const glm::ivec2 screens[] = {{1280, 720}, {2340, 1080}, {2960, 1440},
                                  {1024, 768}, {2732, 2048}, {800, 480}};
    for (const glm::ivec2 s : screens) {
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        // No frame runs after the resize, so the rects read below have to follow the new size by
        // themselves.
        Screen::setSize(s.x, s.y);
        const UiRect screen{{0, 0}, glm::vec2(s)};
        const UiRect stickArea = screenRectOf("TouchControls/MoveStick");
        const UiRect lookArea = screenRectOf("TouchControls/Look");
        const UiRect base = screenRectOf("TouchControls/MoveStick/Base");
        EXPECT_FALSE(overlap(stickArea, lookArea));
        EXPECT_TRUE(stickArea.contains(base.min) && stickArea.contains(base.max()));
        for (size_t i = 0; i < std::size(kButtons); ++i) {
            SCOPED_TRACE(kButtons[i].path);
            // Its smaller side is measured below: at 800x480, 7 % of the height is 33.6 and the
            // floor of 44 decides, while at a height of 1080 the limit is 75.6.
            const UiRect r = screenRectOf(kButtons[i].path);
            EXPECT_TRUE(screen.contains(r.min) && screen.contains(r.max()));
            // Only the stick's area must stay clear; buttons are not checked against the look area
            // and may lie on it.
            EXPECT_FALSE(overlap(r, stickArea));
            // A thumb needs room: at least 7 % of the screen height, never below 44 pixels.
            EXPECT_GE(std::min(r.size.x, r.size.y), std::max(44.f, 0.07f * static_cast<float>(s.y)));
            // Starting at i + 1 takes each pair once, 36 pairs for the nine buttons.
            for (size_t j = i + 1; j < std::size(kButtons); ++j)
                EXPECT_FALSE(overlap(r, screenRectOf(kButtons[j].path))) << "with " << kButtons[j].path;
        }
    }
}

TEST_F(TemplateTest, TapByPathPressesItsButton) {
    ASSERT_NE(root, nullptr);
    for (const ButtonEntry& e : kButtons) {
        SCOPED_TRACE(e.path);
        tap(e.path);
        frame();
        frame();
        EXPECT_TRUE(input().buttonPressed(e.input));
        // The tap presses and lets go in the same frame, so a plain button reads as pressed but no
        // longer held.
        EXPECT_EQ(input().buttonHeld(e.input), e.toggle); // a toggle stays on until tapped again
        // The second tap switches the toggle off, which the last check of the loop relies on.
        if (e.toggle) {
            tap(e.path);
            frames(2);
        }
        frame();
        EXPECT_FALSE(input().buttonHeld(e.input));
    }
}

TEST_F(TemplateTest, DragOnTheStickAndLookAreaFeedsTheAxes) {
    ASSERT_NE(root, nullptr);
    const glm::vec2 press{200, 200}; // canvas units, bottom left
    down(0, press);
    move(0, press + glm::vec2(0, 120)); // beyond the radius
    down(1, {1000, 500});
    frame();
    move(1, {1040, 500}); // 40 canvas units at sensitivity 0.1
    frame();
    // Look motion lasts for one frame: written in the frame above, it is read in this one and
    // would be 0 after another. The stick keeps its value while its finger stays down.
    frame();
    EXPECT_FLOAT_EQ(input().axisRaw("Vertical"), 1.f);
    EXPECT_FLOAT_EQ(input().axisRaw("Horizontal"), 0.f);
    EXPECT_NEAR(input().axisRaw("Mouse X"), 4.f, 1e-4f);
    EXPECT_FLOAT_EQ(input().axisRaw("Mouse Y"), 0.f);
    up(0, press);
    up(1, {1040, 500});
    frames(2);
    EXPECT_FLOAT_EQ(input().axisRaw("Vertical"), 0.f);
}

} // namespace
} // namespace kit::test
