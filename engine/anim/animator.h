#pragma once
// An animator: runs an AnimatorController (a state machine of clips, see
// animator_controller.h) on its object's tree.
//
//   { "type": "Animator", "controller": "anim/door.controller.json",
//     "updateMode": "GameTime", "speed": 1 }
//
// Each frame of the AnimationSystem's pass, in this order:
//   1. the current state (and, in a crossfade, the next one) advances by the frame's game or
//      real time times speed times the state's speed;
//   2. a crossfade that has run its duration ends in its target state; otherwise, when not in
//      a crossfade, the first transition that can go is taken (any-state transitions first,
//      then the current state's, in file order) and the triggers it tests are reset; one
//      transition per frame at most, and none is taken during a crossfade;
//   3. the pose is written: the current state's clip, or the blend of both during a crossfade
//      (channels only one side drives blend with their values from when the fade began);
//   4. the clips' events passed in step 1 fire, the current state's and, in a crossfade, the
//      next state's.
// A newly entered state starts at time 0 and advances from the next frame; Play(state) starts
// one at once, replacing any crossfade, and that frame's time step counts. While the
// animator's clock stands still (game time at time scale 0) it only holds its pose: no
// transitions, no events. An animator speed of 0 still takes transitions that need no time.
//
// Parameters start at the controller's defaults and keep their values while the animator is
// disabled. Enabling (activation included) starts again from the default state. A disabled
// or inactive animator holds still. Names of parameters and states are interned Names: keep a
// Name for a call made every frame. Unknown names, or a parameter used as the wrong type, log
// one error per name and animator and do nothing.
//
// Operations callable by name (UI calls, animation events, messages): SetTrigger(name),
// ResetTrigger(name), Play(state).

#include "engine/anim/animation_loaders.h"
#include "engine/anim/animation_rig.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"

#include <memory>
#include <vector>

namespace eng {

class Animator : public Component, public AnimationDriver {
public:
    AssetRef<AnimatorController> controller;
    AnimationTimeMode updateMode = AnimationTimeMode::GameTime;
    float speed = 1.f; // 0 or more

    void SetTrigger(Name name);
    void ResetTrigger(Name name);
    void SetBool(Name name, bool value);
    void SetInteger(Name name, int value);
    void SetFloat(Name name, float value);
    // Moves the parameter towards value, critically damped: it gets there in about dampTime
    // seconds without overshooting. Call it every frame with that frame's deltaTime.
    void SetFloat(Name name, float value, float dampTime, float deltaTime);
    bool GetBool(Name name) const;
    bool GetTrigger(Name name) const;
    int GetInteger(Name name) const;
    float GetFloat(Name name) const;
    bool hasParameter(Name name) const;

    // Switches to a state at once, at normalized time 0. False (with an error logged) when
    // the controller has no such state.
    bool Play(Name state);
    // Crossfades into a state over `seconds` (a straight switch for 0).
    bool CrossFade(Name state, float seconds);

    // The state playing (the source during a crossfade); empty without a controller.
    Name currentStateName() const;
    // The target of a crossfade; empty when none runs.
    Name nextStateName() const;
    bool isInState(Name state) const { return currentStateName() == state; }
    // Time in the current state in units of its clip's length, counting loops (1.5: half-way
    // through the second pass). It keeps growing past 1 on a clip that does not loop.
    float normalizedTime() const;
    bool isInTransition() const { return transition_.active; }

    // Uses this controller from now on (code-made controllers); starts at its default state.
    void setController(std::shared_ptr<AnimatorController> c);
    // Binds the clips afresh to the object's tree (after children or components changed).
    void rebind();

    void OnEnable() override;
    void OnDisable() override;

    void animate(float dt) override;
    AnimationTimeMode timeMode() const override { return updateMode; }
    uint64_t driverSerial() const override { return serial(); }

    // The C++ calls take Names; the operations called by name take strings, through the
    // private wrappers below.
    // clang-format off
    ENG_COMPONENT(Animator, Component,
                  ENG_FIELDS(controller, updateMode, speed),
                  engBuilder.op("SetTrigger", &Animator::setTriggerByText),
                  engBuilder.op("ResetTrigger", &Animator::resetTriggerByText),
                  engBuilder.op("Play", &Animator::playByText))
    // clang-format on

private:
    struct ParameterValue {
        float f = 0.f;
        int i = 0;
        bool b = false;
        float velocity = 0.f; // of SetFloat's damping
    };
    struct Track {
        int state = -1;
        double time = 0.0; // seconds in the state, counting loops
        bool fresh = true; // no step yet: the first one also fires events at its start
    };
    struct Transition {
        bool active = false;
        Track next;
        float elapsed = 0.f;
        float duration = 0.f;
    };
    struct Passed {
        int state = -1;
        double from = 0.0, to = 0.0;
        bool includeFrom = false;
    };

    // Adopts the controller field's value when it changed; false when there is none.
    bool syncController();
    void bindClips();
    void enterState(int state);
    void beginTransition(int state, float seconds);
    Passed step(Track& track, double dt) const;
    bool exitTimeReached(const AnimatorTransition& t, const Passed& passed) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool tryTransition(int transitionIndex, const Passed& passed);
    void evaluateTransitions(const Passed& passed);
    void writePose();
    void sendEvents(const Passed& passed, uint32_t generation);

    // The parameter of that name and type, or nullptr after reporting the mismatch once.
    ParameterValue* parameter(Name name, ParameterType type, const char* use);
    const ParameterValue* parameter(Name name, ParameterType type, const char* use) const;
    int stateIndex(Name name, const char* use) const;
    void reportOnce(Name name, const std::string& message) const;

    // Strings by value: the reflection layer passes converted arguments as temporaries.
    bool setTriggerByText(std::string name) {
        SetTrigger(Name(name));
        return true;
    }
    bool resetTriggerByText(std::string name) {
        ResetTrigger(Name(name));
        return true;
    }
    bool playByText(std::string state) { return Play(Name(state)); }

    std::shared_ptr<AnimatorController> active_; // the controller the state below belongs to
    std::vector<ParameterValue> values_;
    std::vector<int> stateBinding_; // rig binding per state; -1 without a clip
    AnimationRig rig_;
    bool bound_ = false;
    Track current_;
    Transition transition_;
    // Grows with each state change made from outside the pass, so events of a pass that
    // changed the state stop there.
    uint32_t generation_ = 0;
    mutable std::vector<Name> reported_;
};

} // namespace eng
