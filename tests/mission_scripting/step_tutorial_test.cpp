// The tutorials remembered in the settings store: the gesture pages (once per install) and the
// step tutorial (phases shown as their events allow; finished or declined, it never shows again).

#include "engine/core/scene_object.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/mission/scripting/finger_pinch_tut.h"
#include "game/mission/scripting/tutorial_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A gesture tutorial with `pages` pages, built inactive and then switched on.
game::FingerPinchTut& gestures(eng::test::Scenario& s, std::vector<eng::SceneObject*>& pages, int count) {
    eng::SceneObject& root = s.create("Gestures");
    root.setActive(false);
    auto& tut = s.add<game::FingerPinchTut>(root);
    for (int i = 0; i < count; ++i) {
        eng::SceneObject& page = s.create("Page " + std::to_string(i), &root);
        // Each page is switched off in its own right, so bringing up the root does not reveal it;
        // only the tutorial can.
        page.setActive(false);
        // The caller gets plain pointers to look at; the objects belong to the scenario and must
        // not be used after it.
        pages.push_back(&page);
        tut.Tutorials.push_back(page.handle());
    }
    // Activation comes last because the tutorial may decide right there to go away again, which
    // needs its pages and the stored record.
    root.setActive(true);
    return tut;
}

TEST(FingerPinchTut, shows_its_pages_in_turn_and_only_once_per_install) {
    eng::test::Scenario s;
    std::vector<eng::SceneObject*> pages;
    game::FingerPinchTut& tut = gestures(s, pages, 2);

    // The first page is due about 1 s after activation, so it is checked at 0.9 s and again at 1.1
    // s.
    s.stepSeconds(0.9);
    EXPECT_FALSE(pages[0]->activeSelf());
    s.stepSeconds(0.2);
    EXPECT_TRUE(pages[0]->activeSelf());

    // The argument is the index of the page to go to. At 1.1 s after the move neither page is up,
    // and at 1.1 + 2.0 = 3.1 s the next one is.
    tut.MoveToNextTut(1);
    s.stepSeconds(1.1);
    EXPECT_FALSE(pages[0]->activeSelf()) << "pages go 1 s after the move";
    EXPECT_FALSE(pages[1]->activeSelf());
    s.stepSeconds(2.0);
    EXPECT_TRUE(pages[1]->activeSelf()) << "the next page 3 s after the move";
    EXPECT_EQ(eng::prefs().getInt("FingerTouchTut"), 0) << "not seen until it is past its last page";

    // Index 2 is one past the last of two pages, so there is nothing to show. The tutorial waits
    // out the same delay, then records itself and switches its object off.
    tut.MoveToNextTut(2);
    s.stepSeconds(3.1);
    EXPECT_EQ(eng::prefs().getInt("FingerTouchTut"), 1);
    EXPECT_FALSE(tut.object().activeSelf());

    // The next time a scene brings it up, it goes at once and shows nothing.
    std::vector<eng::SceneObject*> again;
    // Both tutorials live in one scenario and so read the same settings. The second finds the
    // value 1 and is already off when the helper returns.
    game::FingerPinchTut& second = gestures(s, again, 2);
    EXPECT_FALSE(second.object().activeSelf());
    s.stepSeconds(2);
    EXPECT_FALSE(again[0]->activeSelf());
}

// A step tutorial object with one button and label per phase, and yes/no buttons.
struct StepTutorial {
    // The scenario owns the objects behind the pointers below, so those are good for as long as
    // this struct is.
    eng::test::Scenario s;
    eng::SceneObject* root = nullptr;
    game::TutorialScript* tut = nullptr;
    std::vector<eng::Button*> buttons;
    std::vector<eng::Text*> labels;

    // Builds it inactive; `activate` runs its creation.
    StepTutorial(const std::vector<game::EventObject>& events, const char* key = "shopTutorial") {
        root = &s.create("Tutorial");
        root->setActive(false);
        tut = &s.add<game::TutorialScript>(*root);
        tut->tutName = key;
        for (size_t i = 0; i < events.size(); ++i) {
            eng::SceneObject& b = s.create("Phase " + std::to_string(i), root);
            buttons.push_back(&s.add<eng::Button>(b));
            // The label is a child of its button, so the two appear and vanish together.
            labels.push_back(&s.add<eng::Text>(s.create("Label", &b)));
            game::Phases phase;
            phase.phaseBtn = eng::Handle<eng::Button>(buttons.back());
            phase.phaseTxt = eng::Handle<eng::Text>(labels.back());
            // The text goes into the phase and not into the label; finding it in the label later
            // proves that the tutorial put it there.
            phase.phaseInstruction = "Step " + std::to_string(i);
            phase.eventType = events[i];
            tut->Phases.push_back(phase);
        }
    }
    void activate() {
        root->setActive(true);
        // The extra frame lets work that waits for the first frame happen before a test looks.
        s.step(1);
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        // Each button's own flag is read, so the answer does not depend on whether the root is
        // active.
        for (eng::Button* b : buttons)
            out.push_back(b->object().activeSelf());
        return out;
    }
};

TEST(TutorialScript, without_phases_finishes_at_once_and_records_itself) {
    StepTutorial t({}, "emptyTutorial");
    t.activate();
    EXPECT_FALSE(t.root->activeSelf());
    EXPECT_EQ(eng::prefs().getInt("emptyTutorial"), 1);
}

TEST(TutorialScript, shows_each_phase_when_the_previous_phase_allows) {
    using E = game::EventObject;
    // A phase's event decides how the phase after it arrives: Button on phase 0 governs the step
    // to 1, and InputField on phase 1 the step to 2.
    StepTutorial t({E::Button, E::InputField, E::none});
    // Phase 0's button has actions of its own; phase 1 waits for an input field.
    int actions = 0;
    t.buttons[0]->onClick.addListener([&] { ++actions; });
    t.tut->Phases[0].executeMethodOnButton = true;
    auto& field = t.s.add<eng::InputField>(t.s.create("Name Field"));
    t.tut->Phases[1].eventObj = field.object().handle();
    t.activate();

    EXPECT_EQ(t.shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(t.labels[0]->text, "Step 0");

    // Moving on runs the old button's listeners once and hides it at once, while the new phase
    // waits a second. In between no button is shown.
    t.tut->PhaseOn(1);
    EXPECT_EQ(actions, 1) << "the previous phase's button actions run";
    EXPECT_EQ(t.shown(), (std::vector<bool>{false, false, false}));
    t.s.stepSeconds(0.9);
    EXPECT_FALSE(t.buttons[1]->object().activeSelf());
    t.s.stepSeconds(0.2);
    EXPECT_EQ(t.shown(), (std::vector<bool>{false, true, false})) << "its task 1 s later";
    EXPECT_EQ(t.labels[1]->text, "Step 1");

    t.tut->PhaseOn(2);
    // The move to phase 2 puts the focus into the field named by phase 1, and the phase appears
    // only when that edit ends.
    EXPECT_TRUE(field.isFocused());
    EXPECT_FALSE(t.buttons[2]->object().activeSelf()) << "waits for the edit to end";
    field.typeText("Rex");
    field.endEdit();
    EXPECT_TRUE(t.buttons[2]->object().activeSelf());

    t.tut->PhaseOn(3); // past the last phase: done
    EXPECT_FALSE(t.root->activeSelf());
    EXPECT_EQ(eng::prefs().getInt("shopTutorial"), 1);
}

TEST(TutorialScript, a_recorded_tutorial_stays_away_and_yes_starts_it_over) {
    using E = game::EventObject;
    {
        StepTutorial t({E::none, E::none});
        // The record is written after building but before activation, which is when the tutorial
        // reads it.
        eng::prefs().setInt("shopTutorial", 1);
        t.activate();
        EXPECT_FALSE(t.root->activeSelf());
    }
    StepTutorial t({E::none, E::none});
    auto& yes = t.s.add<eng::Button>(t.s.create("Yes"));
    auto& no = t.s.add<eng::Button>(t.s.create("No"));
    t.tut->yesBtn = eng::Handle<eng::Button>(&yes);
    t.tut->noBtn = eng::Handle<eng::Button>(&no);
    t.activate();
    // With the event none there is nothing to wait for, so phase 1 is up without a frame being
    // stepped.
    t.tut->PhaseOn(1);
    EXPECT_EQ(t.shown(), (std::vector<bool>{false, true}));

    // Yes is pressed from the second phase, so a return to the first can be told from simply
    // staying put.
    yes.Press();
    EXPECT_EQ(eng::prefs().getInt("shopTutorial"), 0);
    EXPECT_EQ(t.shown(), (std::vector<bool>{true, false})) << "back to the first phase";

    // Declining leaves the same record as finishing does: the value 1 and an inactive root.
    no.Press();
    EXPECT_EQ(eng::prefs().getInt("shopTutorial"), 1);
    EXPECT_FALSE(t.root->activeSelf());
}

} // namespace
