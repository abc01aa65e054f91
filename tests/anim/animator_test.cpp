// The state machine: parameters and conditions, triggers, exit times, the any-state, playing
// states by name, crossfades, damping, clocks, enabling, and controller files with mistakes.

#include "anim_test_util.h"

#include <map>

namespace eng::test {
namespace {

using S = std::vector<std::string>;

// A door: Closed -(Open, not Locked)-> Opening -(exit time 1)-> Open -(Open)-> Closed,
// and from anywhere to Broken when Level is 3.
const char* kDoor = R"({
  "parameters": [ { "name": "Open", "type": "trigger" }, { "name": "Locked", "type": "bool" },
                  { "name": "Speed", "type": "float" }, { "name": "Level", "type": "int" } ],
  "defaultState": "Closed",
  "states": [ { "name": "Opening", "clip": "opening" }, { "name": "Closed", "clip": "closed" },
              { "name": "Open", "clip": "open" }, { "name": "Broken" } ],
  "transitions": [
    { "from": "Closed", "to": "Opening",
      "conditions": [ { "parameter": "Open" }, { "parameter": "Locked", "mode": "ifNot" } ] },
    { "from": "Opening", "to": "Open", "exitTime": 1 },
    { "from": "Open", "to": "Closed", "conditions": [ { "parameter": "Open" } ] },
    { "from": "*", "to": "Broken", "conditions": [ { "parameter": "Level", "mode": "equals", "threshold": 3 } ] } ] })";

// Replaces only the first occurrence of from. A missing pattern is reported as a test failure and
// the text comes back unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class AnimatorTest : public AnimWorld {
protected:
    // The clips give away the playing state through Panel's x: "closed" holds 0, "open" holds 2
    // and "opening" climbs from 0 to 2 in one second, so 0.5 s into it x is 1. Only "opening" does
    // not loop and carries an event, which lands in own_->calls.
    AnimatorTest() {
        clips_["closed"] = clip(
            R"({ "length": 1, "loop": true, "curves": [ { "target": "Panel:localPosition.x", "keys": [[0, 0]] } ] })",
            "closed");
        clips_["open"] = clip(
            R"({ "length": 1, "loop": true, "curves": [ { "target": "Panel:localPosition.x", "keys": [[0, 2]] } ] })",
            "open");
        clips_["opening"] = clip(
            R"({ "length": 1, "curves": [ { "target": "Panel:localPosition.x", "keys": [[0, 0], [1, 2]] } ],
                                      "events": [ { "time": 0.5, "function": "Hit", "argument": 5 } ] })",
            "opening");
    }

    // The controller names its clips by path, and the lambda looks these up in clips_ instead of
    // opening files. A clip must therefore be in the map before parse() runs. A miss returns null
    // with clipError filled, and that text ends up inside the controller's own error message.
    std::shared_ptr<AnimatorController> parse(const std::string& json, std::string& error) {
        return AnimatorController::parse(
            json, "test.controller",
            [this](const std::string& path, std::string& clipError) -> std::shared_ptr<AnimationClip> {
                auto it = clips_.find(path);
                if (it != clips_.end()) return it->second;
                clipError = "no test clip '" + path + "'";
                return nullptr;
            },
            error);
    }

    // "Door" with a Swatch (receives events) and a child "Panel", running the controller.
    Animator* door(const std::string& json = kDoor) {
        // Panel is created before the controller is set, so the child that the curves name already
        // exists. The default state is current as soon as this returns, without a frame. Each call
        // overwrites root_, panel_ and own_, so they refer to the latest door.
        std::string error;
        auto c = parse(json, error);
        EXPECT_TRUE(c) << error;
        root_ = make("Door");
        own_ = root_->addComponent<Swatch>();
        panel_ = make("Panel", root_);
        Animator* a = root_->addComponent<Animator>();
        a->setController(c);
        return a;
    }
    float x() const { return panel_->transform().localPosition().x; }
    std::string state(const Animator* a) const { return std::string(a->currentStateName().str()); }

    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    SceneObject* root_ = nullptr;
    SceneObject* panel_ = nullptr;
    Swatch* own_ = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
    Animator* a = door();
    EXPECT_EQ(state(a), "Closed");
    EXPECT_FALSE(a->isInTransition());
    frames(3);
    EXPECT_EQ(state(a), "Closed");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator* a = door();
    a->SetTrigger("Open");
    EXPECT_TRUE(a->GetTrigger("Open"));
    // The first frame only takes the transition and enters Opening at time 0. The eight frames
    // that follow add up to exactly 1.0, which meets the exit time.
    frames(1);
    EXPECT_EQ(state(a), "Opening");
    EXPECT_FALSE(a->GetTrigger("Open"));
    frames(8); // Opening runs its second, then leaves by exit time
    EXPECT_EQ(state(a), "Open");
    frames(8);
    EXPECT_EQ(state(a), "Open") << "Open -> Closed tests the same trigger: it was used up";
    a->SetTrigger("Open");
    frames(1);
    EXPECT_EQ(state(a), "Closed");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanTakeIt) {
    Animator* a = door();
    a->SetBool("Locked", true);
    a->SetTrigger("Open");
    // Both conditions of Closed -> Opening must hold together. While Locked is true the transition
    // fails, and testing the trigger without taking the transition leaves it set, so an early
    // request is served on the first frame after unlocking.
    frames(3);
    EXPECT_EQ(state(a), "Closed") << "the bool condition holds the door shut";
    EXPECT_TRUE(a->GetTrigger("Open"));
    a->SetBool("Locked", false);
    EXPECT_FALSE(a->GetBool("Locked"));
    frames(1);
    EXPECT_EQ(state(a), "Opening");
    EXPECT_FALSE(a->GetTrigger("Open"));
    a->SetTrigger("Open");
    a->ResetTrigger("Open");
    EXPECT_FALSE(a->GetTrigger("Open"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClipAndEventsFireOnce) {
    Animator* a = door();
    a->SetTrigger("Open");
    frames(1); // Opening entered at time 0
    // Frame 5 is the fourth one inside Opening, so its time is 4 * 0.125 = 0.5: x is half way from
    // 0 to 2, and the event at 0.5 fires in that very frame, hence the stamp @5.
    frames(4);
    EXPECT_FLOAT_EQ(x(), 1.f);
    EXPECT_EQ(own_->calls, S{"Hit 5@5"});
    frames(3);
    EXPECT_EQ(state(a), "Opening");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.875f);
    // This frame brings the clip to 1.0, so the transition is taken in the same frame and x
    // already holds the end value 2. The eight further frames would show a repeated event.
    frames(1);
    EXPECT_EQ(state(a), "Open");
    EXPECT_FLOAT_EQ(x(), 2.f);
    frames(8);
    EXPECT_EQ(own_->calls, S{"Hit 5@5"});
}

struct ExitCase {
    const char* what;
    bool loop;
    int framesBeforeGo;   // frames with Go false (state time 1/8 s each)
    int framesUntilLeave; // frames after Go is set until the transition is taken
};

class ExitTimes : public AnimatorTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTimes, GateTheTransition) {
    const ExitCase& c = GetParam();
    clips_["a"] = clip(std::string(R"({ "length": 1, "loop": )") + (c.loop ? "true" : "false") + "}", "a");
    Animator* an = door(R"({ "parameters": [ { "name": "Go", "type": "bool" } ],
        "states": [ { "name": "A", "clip": "a" }, { "name": "B" } ],
        "transitions": [ { "from": "A", "to": "B", "exitTime": 0.5, "conditions": [ { "parameter": "Go" } ] } ] })");
    frames(c.framesBeforeGo);
    an->SetBool("Go", true);
    // Runs up to the frame before the expected one, so leaving too early fails as well as leaving
    // too late. For framesUntilLeave of 1 this runs no frame at all.
    frames(c.framesUntilLeave - 1);
    EXPECT_EQ(state(an), "A") << c.what;
    frames(1);
    EXPECT_EQ(state(an), "B") << c.what;
}

// Row one: Go is set at 0.125 and three frames later the time is 0.5. Row two: Go is set at 0.75,
// and six frames reach 1.5, the 0.5 mark of the second pass. Row three: the time is also 0.75, but
// with no later pass to wait for, the next frame leaves.
INSTANTIATE_TEST_SUITE_P(
    Modes, ExitTimes,
    ::testing::Values(ExitCase{"before the exit time: goes on reaching it", true, 1, 3},
                      ExitCase{"looping, past this loop's exit time: waits for the next loop's", true, 6, 6},
                      ExitCase{"not looping, past the exit time: goes at once", false, 6, 1}));

struct ConditionCase {
    const char* type;
    const char* condition; // the condition's JSON
    const char* set;       // which setter: "bool", "int", "float"
    float value;
    bool taken;
};

class Conditions : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, DecideTheTransition) {
    const ConditionCase& c = GetParam();
    Animator* an = door(std::string(R"({ "parameters": [ { "name": "P", "type": ")") + c.type +
                        R"(" } ], "states": [ { "name": "A" }, { "name": "B" } ],
        "transitions": [ { "from": "A", "to": "B", "conditions": [ )" +
                        c.condition + " ] } ] }");
    const std::string set = c.set;
    if (set == "bool") an->SetBool("P", c.value != 0.f);
    if (set == "int") an->SetInteger("P", static_cast<int>(c.value));
    if (set == "float") an->SetFloat("P", c.value);
    frames(1);
    EXPECT_EQ(state(an), c.taken ? "B" : "A") << c.type << " " << c.condition << " with " << c.value;
}

// Rows come in pairs, one that passes and one that does not. For greater and less the failing row
// sits right on the threshold, 0.5 or 2, which fixes both as strict comparisons. Both thresholds
// are exact in float, so these rows do not depend on rounding.
INSTANTIATE_TEST_SUITE_P(
    Modes, Conditions,
    ::testing::Values(
        ConditionCase{"bool", R"({ "parameter": "P" })", "bool", 1, true},
        ConditionCase{"bool", R"({ "parameter": "P" })", "bool", 0, false},
        ConditionCase{"bool", R"({ "parameter": "P", "mode": "ifNot" })", "bool", 0, true},
        ConditionCase{"bool", R"({ "parameter": "P", "mode": "ifNot" })", "bool", 1, false},
        ConditionCase{"float", R"({ "parameter": "P", "mode": "greater", "threshold": 0.5 })", "float", 0.6f,
                      true},
        ConditionCase{"float", R"({ "parameter": "P", "mode": "greater", "threshold": 0.5 })", "float", 0.5f,
                      false},
        ConditionCase{"float", R"({ "parameter": "P", "mode": "less", "threshold": 0.5 })", "float", 0.4f,
                      true},
        ConditionCase{"float", R"({ "parameter": "P", "mode": "less", "threshold": 0.5 })", "float", 0.5f,
                      false},
        ConditionCase{"int", R"({ "parameter": "P", "mode": "equals", "threshold": 3 })", "int", 3, true},
        ConditionCase{"int", R"({ "parameter": "P", "mode": "equals", "threshold": 3 })", "int", 2, false},
        ConditionCase{"int", R"({ "parameter": "P", "mode": "notEqual", "threshold": 3 })", "int", 2, true},
        ConditionCase{"int", R"({ "parameter": "P", "mode": "notEqual", "threshold": 3 })", "int", 3, false},
        ConditionCase{"int", R"({ "parameter": "P", "mode": "greater", "threshold": 2 })", "int", 3, true},
        ConditionCase{"int", R"({ "parameter": "P", "mode": "greater", "threshold": 2 })", "int", 2, false},
        ConditionCase{"int", R"({ "parameter": "P", "mode": "less", "threshold": 2 })", "int", 1, true},
        ConditionCase{"int", R"({ "parameter": "P", "mode": "less", "threshold": 2 })", "int", 2, false}));

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotReenterItsTarget) {
    for (const bool toSelf : {false, true}) {
        // The second pass adds canTransitionToSelf to the any-state transition. Level is an int
        // and stays 3, unlike a trigger that is used up, so the condition keeps holding while
        // Broken is current and only this flag decides whether it is entered again.
        Animator* a = door(
            toSelf ? replaced(kDoor, R"("to": "Broken",)", R"("to": "Broken", "canTransitionToSelf": true,)")
                   : kDoor);
        a->Play("Open");
        frames(2);
        a->SetInteger("Level", 3);
        EXPECT_EQ(a->GetInteger("Level"), 3);
        frames(1);
        EXPECT_EQ(state(a), "Broken");
        frames(3);
        EXPECT_EQ(state(a), "Broken");
        // A state without a clip counts a second per normalized unit.
        EXPECT_FLOAT_EQ(a->normalizedTime(), toSelf ? 0.f : 0.375f)
            << (toSelf ? "re-entered every frame" : "entered once");
        world.destroy(root_);
        frames(1);
    }
}

TEST_F(AnimatorTest, PlaySwitchesToAStateByNameAtOnce) {
    Animator* a = door();
    frames(3);
    // Play takes effect inside the call: state and time are checked before any frame runs. The two
    // frames then add 0.25 to the new state's own time, not to the 0.375 that Closed had reached.
    EXPECT_TRUE(a->Play("Open"));
    EXPECT_EQ(state(a), "Open");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.f);
    frames(2);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(x(), 2.f);

    // Asked twice on purpose: both calls return false, but only the first logs. A failed Play
    // leaves the current state alone.
    EXPECT_FALSE(a->Play("Ajar"));
    EXPECT_FALSE(a->Play("Ajar"));
    EXPECT_EQ(state(a), "Open");
    ASSERT_EQ(log.errors.size(), 1u) << "one error per unknown name:\n" << log.allErrors();
    EXPECT_NE(log.errors[0].find("Animator on 'Door': test.controller has no state 'Ajar'"),
              std::string::npos)
        << log.errors[0];
}

TEST_F(AnimatorTest, CrossfadeBlendsTheTwoStates) {
    // Closed -> Opening becomes Closed -> Open with a half-second fade; its conditions stay. Both
    // clips hold constant values, 0 and 2, so x shows the fade weight alone.
    Animator* a = door(replaced(kDoor, R"("from": "Closed", "to": "Opening",)",
                                R"("from": "Closed", "to": "Open", "duration": 0.5,)"));
    a->SetTrigger("Open");
    // The frame that takes the transition starts the fade at weight 0. currentStateName stays on
    // the state being left until the fade ends.
    frames(1);
    EXPECT_TRUE(a->isInTransition());
    EXPECT_EQ(state(a), "Closed");
    EXPECT_EQ(a->nextStateName().str(), "Open");
    // A fade of 0.5 s gains 0.125 / 0.5 = 0.25 per frame, so x is 2 * 0.25, 2 * 0.5 and 2 * 0.75;
    // the fourth frame completes it.
    const float expected[] = {0.5f, 1.f, 1.5f};
    for (float e : expected) {
        frames(1);
        EXPECT_FLOAT_EQ(x(), e);
    }
    frames(1);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_EQ(state(a), "Open");
    EXPECT_FLOAT_EQ(x(), 2.f);
    EXPECT_TRUE(a->nextStateName().empty());

    // A fade started by a call already advances in the next frame: 0.125 of 0.25 s is half way
    // from 2 to 0. The transition above spent its first frame at the start.
    EXPECT_TRUE(a->CrossFade("Closed", 0.25f));
    frames(1);
    EXPECT_FLOAT_EQ(x(), 1.f);
    frames(1);
    EXPECT_EQ(state(a), "Closed");
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTargetWithoutOvershoot) {
    Animator* a = door();
    const float dt = 1.f / 60.f;
    float last = 0.f;
    for (int i = 1; i <= 120; ++i) {
        // The damped overload moves the value by dt in each call, so no frames are run here. 120
        // calls of 1/60 s make 2 s, eight times the damping time of 0.25 s.
        a->SetFloat("Speed", 1.f, 0.25f, dt);
        const float v = a->GetFloat("Speed");
        ASSERT_GE(v, last) << "frame " << i;
        ASSERT_LE(v, 1.f) << "frame " << i;
        // Call 15 is 15 / 60 = 0.25 s in. A critically damped spring starting at rest covers 1 - 3
        // * exp(-2), about 0.594, of the way when its rate is 2 / 0.25 per second.
        if (i == 15) {
            EXPECT_NEAR(v, 0.59f, 0.05f) << "a quarter second: critically damped, about 60%";
        }
        last = v;
    }
    EXPECT_GT(last, 0.99f);
    // Going back down the same way; an undamped set is immediate.
    for (int i = 0; i < 120; ++i)
        a->SetFloat("Speed", 0.f, 0.25f, dt);
    EXPECT_LT(a->GetFloat("Speed"), 0.01f);
    a->SetFloat("Speed", 0.7f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.7f);
    a->SetFloat("Speed", 0.2f, 0.f, dt);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.2f);
}

TEST_F(AnimatorTest, RealTimeAnimatorRunsWhileTheGameIsFrozen) {
    Animator* game = door();
    SceneObject* menuRoot = make("Menu");
    // The shared controller's curves name Panel, so the menu needs a child of that name. Both
    // animators use one controller object, yet each keeps its own state and parameters, as the
    // differing results below show.
    make("Panel", menuRoot);
    Animator* menu = menuRoot->addComponent<Animator>();
    menu->setController(game->controller.shared());
    menu->updateMode = AnimationTimeMode::RealTime;
    // frames() passes the same dt as frame time and as real time. Scale 0 stops the game's share,
    // while the real-time animator still gains 2 * 0.125 = 0.25.
    world.clock().setTimeScale(0.f);
    frames(2);
    EXPECT_FLOAT_EQ(menu->normalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(game->normalizedTime(), 0.f);
    menu->SetTrigger("Open");
    game->SetTrigger("Open");
    frames(1);
    EXPECT_EQ(state(menu), "Opening");
    EXPECT_EQ(state(game), "Closed") << "frozen: not even transitions";
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvanceAndRestartsWhenEnabled) {
    Animator* a = door();
    frames(2);
    a->setEnabled(false);
    // Set while disabled, the trigger must survive the four idle frames and the restart; the frame
    // after enabling then takes it.
    a->SetTrigger("Open");
    frames(4);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    EXPECT_EQ(state(a), "Closed");
    a->setEnabled(true);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.f) << "enabling starts from the default state";
    EXPECT_TRUE(a->GetTrigger("Open")) << "parameters keep their values";
    frames(1);
    EXPECT_EQ(state(a), "Opening");
    root_->setActive(false);
    frames(3);
    EXPECT_EQ(state(a), "Opening");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.f);
}

TEST_F(AnimatorTest, TriggerAndPlayAreCallableByName) {
    Animator* a = door();
    // Reached through the registered operation names instead of the C++ methods. SetTrigger needs
    // a frame before its effect is seen, Play does not.
    EXPECT_TRUE(a->call("SetTrigger", Value("Open")));
    frames(1);
    EXPECT_EQ(state(a), "Opening");
    root_->sendMessage("Play", Value("Broken"));
    EXPECT_EQ(state(a), "Broken");
}

TEST_F(AnimatorTest, ParameterMistakesLogOnceAndChangeNothing) {
    Animator* a = door();
    a->SetBool("Open", true); // a trigger
    // The repeated call must not log again, and GetFloat on the name that SetFloat already
    // reported stays quiet too: four bad calls, two errors. Reading an unknown float gives 0.
    a->SetBool("Open", true);
    a->SetFloat("Sped", 1.f);
    EXPECT_FLOAT_EQ(a->GetFloat("Sped"), 0.f);
    EXPECT_FALSE(a->GetTrigger("Open"));
    ASSERT_EQ(log.errors.size(), 2u) << log.allErrors();
    EXPECT_NE(log.errors[0].find("SetBool used on trigger parameter 'Open' of test.controller"),
              std::string::npos)
        << log.errors[0];
    EXPECT_NE(log.errors[1].find("test.controller has no parameter 'Sped'"), std::string::npos)
        << log.errors[1];
    EXPECT_TRUE(a->hasParameter("Open"));
    EXPECT_FALSE(a->hasParameter("Sped"));
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappens) {
    SceneObject* o = make("Bare");
    Animator* a = o->addComponent<Animator>();
    frames(2);
    EXPECT_TRUE(a->currentStateName().empty());
    // One error in total is expected from the two idle frames and the failed Play together, so
    // running without a controller must not log on each frame.
    EXPECT_FALSE(a->Play("Any"));
    EXPECT_EQ(log.errors.size(), 1u);
}

struct BadController {
    const char* what;
    const char* text;
    const char* expected; // after "test.controller: "
};

class ControllerErrors : public AnimatorTest, public ::testing::WithParamInterface<BadController> {};

TEST_P(ControllerErrors, FailWithOneLineNamingFileAndEntry) {
    const BadController& c = GetParam();
    std::string error;
    EXPECT_FALSE(parse(c.text, error)) << c.what;
    EXPECT_EQ(error.rfind("test.controller: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << "\n got: " << error;
    // Lines of an error are separated by newlines without one at the end, so a single mistake
    // gives a count of 0. A row whose text held a second reported mistake would fail here.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 0) << c.what << ": one mistake, one line:\n"
                                                               << error;
}

// Each row has to be right in everything but the mistake it names. That is why the rows for an
// unknown target state and a negative duration also give an exitTime: without it, the rule that a
// transition needs conditions or an exit time would be broken too.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ControllerErrors,
    ::testing::Values(
        BadController{"malformed", R"({ "states": [ )", "malformed JSON"},
        BadController{"no states", R"({ "states": [] })", "needs \"states\""},
        BadController{"typo in a key", R"({ "states": [ { "name": "A", "speeed": 2 } ] })",
                      "states[0]: unknown key \"speeed\""},
        BadController{"two states of one name", R"({ "states": [ { "name": "A" }, { "name": "A" } ] })",
                      "states[1] 'A': a state of that name already exists"},
        BadController{"a clip that does not load", R"({ "states": [ { "name": "A", "clip": "nope" } ] })",
                      "states[0] 'A': clip 'nope' cannot be loaded: no test clip 'nope'"},
        BadController{"unknown default state", R"({ "defaultState": "B", "states": [ { "name": "A" } ] })",
                      "\"defaultState\" \"B\" is not one of the states"},
        BadController{
            "unknown parameter type",
            R"({ "parameters": [ { "name": "P", "type": "double" } ], "states": [ { "name": "A" } ] })",
            "parameters[0] 'P': \"type\" must be float, int, bool or trigger"},
        BadController{
            "transition to an unknown state",
            R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "C", "exitTime": 1 } ] })",
            "transitions[0] (A -> C): no state 'C'"},
        BadController{
            "condition on an unknown parameter",
            R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "Go" } ] } ] })",
            "transitions[0] (A -> A): conditions[0]: no parameter 'Go'"},
        BadController{"mode that does not fit",
                      R"({ "parameters": [ { "name": "Go", "type": "bool" } ], "states": [ { "name": "A" } ],
                           "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "Go", "mode": "greater", "threshold": 1 } ] } ] })",
                      "mode \"greater\" does not apply to bool parameter 'Go'"},
        BadController{"number condition without threshold",
                      R"({ "parameters": [ { "name": "N", "type": "int" } ], "states": [ { "name": "A" } ],
                           "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "N", "mode": "equals" } ] } ] })",
                      "conditions[0]: needs a \"threshold\""},
        BadController{
            "transition that would always go",
            R"({ "states": [ { "name": "A" }, { "name": "B" } ], "transitions": [ { "from": "A", "to": "B" } ] })",
            "transitions[0] (A -> B): needs conditions or an exit time"},
        BadController{
            "negative duration",
            R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "*", "to": "A", "exitTime": 1, "duration": -1 } ] })",
            "\"duration\" must be a number of seconds"}));

} // namespace
} // namespace eng::test
