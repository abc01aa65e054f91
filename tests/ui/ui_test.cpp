/*
 * Drives the UI without a real window: each test builds elements under one canvas, feeds pointer
 * and text events straight to the UiSystem, and checks widget fields or the calls that reached a
 * recorder. Positions are written in canvas units with the origin at the bottom left and converted
 * to window points on the way in. At the fixture's 1280x720 the canvas scale is 1, so the centre
 * is (640, 360). Tests run a frame after building elements and before sending input.
 */
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Records the calls a UI binding makes.
class UiRecorder : public Component {
public:
    std::vector<std::string> calls;
    void Clicked(int id) { calls.push_back("clicked " + std::to_string(id)); }
    // Hundredths as a whole number let the tests compare exact strings: 0.5 becomes "changed 50".
    void Changed(float v) { calls.push_back("changed " + std::to_string(static_cast<int>(v * 100))); }
    void Edited(std::string s) { calls.push_back("edited " + s); }
    // Tests bind these methods by name as strings, so a rename here must also reach the
    // addStoredCall calls.
    ENG_COMPONENT(UiRecorder, Component, ENG_OPS(Clicked, Changed, Edited))
};

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        // The screen size is set through a static call and not held by the world, so it is fixed
        // before the canvas is built.
        Screen::setSize(1280, 720);
        canvasObject = world.createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
        canvasObject->addComponent<RectTransform>();
        recorder = world.createObject("Recorder")->addComponent<UiRecorder>();
        world.runFrame(1.0 / 60, 1.0 / 60);
    }

    // A centred element of the given size at an anchored position, with an image.
    RectTransform* element(const char* name, glm::vec2 pos, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent ? parent : canvasObject);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        // The image alone is enough to take pointers: a bare element made here can block a button
        // beneath it.
        o->addComponent<Image>();
        return rt;
    }
    // At scale 1 a button at (0, 0) covers x 540 to 740 and y 320 to 400. The id is stored with
    // the binding, so the recorder shows which button fired.
    Button* button(const char* name, glm::vec2 pos, int id, SceneObject* parent = nullptr) {
        RectTransform* rt = element(name, pos, {200, 80}, parent);
        auto* b = rt->object().addComponent<Button>();
        b->onClick.addStoredCall(*recorder, "Clicked", Value(id));
        return b;
    }
    // Window point (origin top left) of a canvas point (origin bottom left, canvas units).
    glm::vec2 window(glm::vec2 canvasPoint) const {
        const float s = canvas->scaleFactor();
        return {canvasPoint.x * s, 720.f - canvasPoint.y * s};
    }
    void click(glm::vec2 canvasPoint) {
        ui().pointerDown(0, window(canvasPoint));
        ui().pointerUp(0, window(canvasPoint));
    }
    UiSystem& ui() { return UiSystem::of(world); }
    void frame() { world.runFrame(1.0 / 60, 1.0 / 60); }

    World world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    UiRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(UiTest, RectLayoutFollowsAnchorsPivotAndCanvasScale) {
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, pos, size;
        UiRect expected;
    };
    // With both anchors at one point, sizeDelta is the size and the pivot sits at anchor plus
    // position: 640 - 50 = 590, 360 - 25 = 335. With stretched anchors sizeDelta is added to the
    // span between them: 1280 - 20 = 1260 wide. The last case hangs from the top edge by its
    // pivot: 720 - 100 = 620.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{590, 335}, {100, 50}}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {100, 50}}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{1170, 660}, {100, 50}}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{10, 10}, {1260, 700}}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {{0, 620}, {1280, 100}}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = element("E", c.pos, c.size);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        // Read with no frame in between, so the rectangle has to follow the fields at once.
        EXPECT_EQ(rt->rect(), c.expected);
    }
    // Twice the reference resolution doubles every screen rectangle.
    Screen::setSize(2560, 1440);
    RectTransform* rt = element("Scaled", {0, 0}, {100, 50});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
    // The canvas rectangle would be (590, 335) with size 100x50; the scale of 2 doubles all four
    // numbers.
    EXPECT_EQ(rt->screenRect(), (UiRect{{1180, 670}, {200, 100}}));
    Screen::setSize(1280, 720);
}

TEST_F(UiTest, LocalScaleGrowsAroundThePivot) {
    RectTransform* rt = element("Flag", {0, 0}, {100, 100});
    rt->object().transform().setLocalScale({1.5f, 1.5f, 1.f});
    // 100 * 1.5 = 150, and the centre stays at (640, 360): 640 - 75 = 565, 360 - 75 = 285.
    EXPECT_EQ(rt->rect(), (UiRect{{565, 285}, {150, 150}}));
}

TEST_F(UiTest, ClickReachesOnlyTheTopmostButton) {
    button("Lower", {0, 0}, 1);
    button("Upper", {50, 0}, 2);  // later sibling: drawn over the lower one
    frame();
    // Lower covers x 540 to 740 and Upper 590 to 790, so 700 lies in both and 550 only in Lower.
    click({640 + 60, 360});       // inside both
    click({640 - 90, 360});       // inside the lower one only
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked 2", "clicked 1"}));
}

TEST_F(UiTest, ButtonsIgnoreClicksWhenNotInteractable) {
    Button* b = button("B", {0, 0}, 7);
    frame();
    // Three ways of switching the button off follow, each undone before the next so that each is
    // tested alone: its own flag, a group on the same object, and the disabled component. The
    // final click shows that the button itself works, so the earlier silence means something.
    b->interactable = false;
    click({640, 360});
    b->interactable = true;
    SceneObject* groupHolder = &b->object();
    auto* group = groupHolder->addComponent<CanvasGroup>();
    group->interactable = false;
    click({640, 360});
    group->interactable = true;
    b->setEnabled(false);
    click({640, 360});
    b->setEnabled(true);
    click({640, 360});
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked 7"}));
}

TEST_F(UiTest, ReleaseAwayFromThePressIsNoClickAndGroupsCanLetPointersThrough) {
    button("Under", {0, 0}, 1);
    RectTransform* cover = element("Cover", {0, 0}, {400, 400});
    frame();
    click({640, 360});
    EXPECT_TRUE(recorder->calls.empty()) << "the cover image takes the pointer";
    cover->object().addComponent<CanvasGroup>()->blocksRaycasts = false;
    // The press lands on the button now that the cover lets it through, but the release at (100,
    // 100) is outside, so nothing fires.
    ui().pointerDown(0, window({640, 360}));
    ui().pointerUp(0, window({100, 100}));
    EXPECT_TRUE(recorder->calls.empty());
    click({640, 360});
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked 1"}));
}

TEST_F(UiTest, TapByObjectAndSelection) {
    Button* b = button("B", {100, 100}, 3);
    frame();
    EXPECT_EQ(ui().selectedObject(), nullptr);
    // A tap names its object instead of a point, yet both fires the click and selects the button.
    EXPECT_TRUE(ui().tap(b->object()));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked 3"}));
    EXPECT_EQ(ui().selectedObject(), &b->object());
    // An inactive object loses the selection and makes tap return false.
    b->object().setActive(false);
    EXPECT_EQ(ui().selectedObject(), nullptr);
    EXPECT_FALSE(ui().tap(b->object()));
}

TEST_F(UiTest, SliderTakesItsValueFromThePointerAndReportsIt) {
    RectTransform* rt = element("Slider", {0, 0}, {400, 40});
    auto* s = rt->object().addComponent<Slider>();
    s->minValue = 0.f;
    s->maxValue = 2.f;
    s->value = 1.2f;
    RectTransform* fill = element("Fill", {0, 0}, {0, 0}, &rt->object());
    s->fillRect = Handle<RectTransform>(fill);
    s->onValueChanged.addStoredCall(*recorder, "Changed");
    frame();
    // 1.2 in a range of 0 to 2 is 0.6 of the way, which the frame has written into the fill's
    // right anchor.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.6f);
    // The slider covers x 440 to 840, so 100 of 400 units is a quarter of the range, 0.5.
    ui().pointerDown(0, window({440 + 100, 360}));  // a quarter along
    EXPECT_FLOAT_EQ(s->value, 0.5f);
    ui().pointerMove(0, window({440 + 400, 360}));  // dragged to the end
    ui().pointerUp(0, window({440 + 400, 360}));
    EXPECT_FLOAT_EQ(s->value, 2.f);
    // Clamping gives 2, the value it already has, so no third call is recorded.
    s->setValue(5.f);  // clamped
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"changed 50", "changed 200"}));
    s->wholeNumbers = true;
    s->setValueWithoutNotify(1.4f);
    EXPECT_FLOAT_EQ(s->value, 1.f);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    ToggleGroup* group = world.createObject("Group")->addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The toggles are centred at x 340, 640 and 940, and only the first starts on. The click
        // at 940 therefore has to turn the third on and the first off.
        auto* t = element("T", {-300.f + 300.f * i, 0}, {100, 100})->object().addComponent<Toggle>();
        t->group = Handle<ToggleGroup>(group);
        t->isOn = i == 0;
        toggles.push_back(t);
    }
    frame();
    click({640 + 300, 360});
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_FALSE(toggles[1]->isOn);
    EXPECT_TRUE(toggles[2]->isOn);
    click({640 + 300, 360});  // switching the last one off is not allowed in a group
    EXPECT_TRUE(toggles[2]->isOn);
}

TEST_F(UiTest, InputFieldLimitsAndEndsEdits) {
    RectTransform* rt = element("Name", {0, 0}, {300, 60});
    auto* field = rt->object().addComponent<InputField>();
    field->characterLimit = 5;
    field->onEndEdit.addStoredCall(*recorder, "Edited");
    frame();
    ui().textInput("ignored");  // not focused yet
    click({640, 360});
    EXPECT_TRUE(field->isFocused());
    // The limit counts characters, not bytes: "Playé" is five characters but six bytes in UTF-8.
    // It also shows that the text sent before focus left nothing behind.
    ui().textInput("Playér1234");
    EXPECT_EQ(field->text, "Playé");
    // Removes the whole é, both of its bytes.
    ui().backspace();
    EXPECT_EQ(field->text, "Play");
    ui().submit();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"edited Play"}));
}

TEST_F(UiTest, ScrollViewDragsWithinBoundsAndScrollsToTop) {
    RectTransform* view = element("View", {0, 0}, {400, 200});
    RectTransform* content = element("Content", {0, 0}, {400, 1000}, &view->object());
    // Pins the content's top edge to the top of the view. With 1000 units of content in a 200 unit
    // view, there are 800 to scroll.
    content->anchorMin = content->anchorMax = {0.5f, 1.f};
    content->pivot = {0.5f, 1.f};
    auto* scroll = view->object().addComponent<ScrollRect>();
    scroll->content = Handle<RectTransform>(content);
    frame();
    // 1 is the top and 0 the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    ui().pointerDown(0, window({640, 300}));
    ui().pointerMove(0, window({640, 700}));   // drag content up by 400
    // 1700 units from the press is more than the 800 available, so the position stops at 0. The
    // point is also outside the window, and the drag still follows it.
    ui().pointerMove(0, window({640, 2000}));  // far beyond the end: clamped
    ui().pointerUp(0, window({640, 2000}));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    scroll->ScrollToTop();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
}

TEST(UiText, RichTextRuns) {
    World world;
    auto* t = world.createObject("T")->addComponent<Text>();
    t->text = "Kills: <color=#FF0000>12</color> <b>best</b> <size=40>!</size> <wave>";
    const auto runs = t->runs();
    // Every change of style starts a new run, so the single spaces between tags are runs of their
    // own. The check is fatal because the lines below index up to 6.
    ASSERT_EQ(runs.size(), 7u);  // "Kills: ", "12", " ", "best", " ", "!", " <wave>"
    EXPECT_EQ(runs[1].text, "12");
    EXPECT_EQ(runs[1].color, Color::red());
    EXPECT_TRUE(runs[3].bold);
    EXPECT_FALSE(runs[4].bold);
    EXPECT_EQ(runs[5].size, 40);
    EXPECT_EQ(runs[6].text, " <wave>") << "an unknown tag stays as typed";
    EXPECT_EQ(t->plainText(), "Kills: 12 best ! <wave>");
    // With rich text off the tags are ordinary characters.
    t->richText = false;
    EXPECT_EQ(t->plainText(), t->text);
}
