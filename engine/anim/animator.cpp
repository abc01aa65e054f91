/*
 * Runs a state machine over a controller's states and poses the object with the result. Each frame
 * first adopts a changed controller and binds its clips if needed, then advances the playing
 * tracks, finishes or starts a transition, writes the pose and last sends the events that were
 * passed. Public calls adopt the controller too, so they work before the first frame. A generation
 * counter ties this together: outside calls that change what plays raise it, and event sending
 * stops once it differs from the frame's starting value.
 */
#include "engine/anim/animator.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Critically damped approach of target (the classic game smoothing spring), never past it.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // smoothTime must be above zero; the damped SetFloat handles other values itself. From 0 at
    // rest towards 10 with smoothTime 0.2 and dt 0.1: omega is 10, x is 1, decay about 0.368, and
    // the result about 2.63.
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the result lies beyond the target on the side away from current. Zeroing the
    // velocity as well keeps the next call from carrying on past it.
    if ((target - current > 0.f) == (result > target)) {
        result = target;
        velocity = 0.f;
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------- controller and binding

bool Animator::syncController() {
    // Same controller as last time: nothing is reset, and the answer only tells whether there is
    // one.
    if (controller.shared() == active_) return active_ != nullptr;
    active_ = controller.shared();
    rig_.clear();
    // Clips are bound later, by the first frame or transition that needs them, so adopting a
    // controller does not touch the object tree.
    bound_ = false;
    stateBinding_.clear();
    values_.clear();
    transition_ = {};
    current_ = {};
    ++generation_;
    if (!active_) return false;
    // values_ runs parallel to the controller's parameters; an index found in one is used directly
    // in the other.
    for (const AnimatorParameter& p : active_->parameters()) {
        ParameterValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values_.push_back(v);
    }
    enterState(active_->defaultState());
    return true;
}

void Animator::setController(std::shared_ptr<AnimatorController> c) {
    controller = AssetRef<AnimatorController>(std::string(), std::move(c));
    // Adopting at once means parameters set right after this call land in the new controller's
    // values.
    syncController();
}

void Animator::bindClips() {
    rig_.clear();
    const auto& states = active_->states();
    // A state without a clip keeps -1, which the rig takes as driving nothing. States sharing a
    // clip get the same binding.
    stateBinding_.assign(states.size(), -1);
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].clip) stateBinding_[i] = rig_.bind(states[i].clip, object());
    bound_ = true;
}

// Resolves the targets again after the tree has changed. With the same controller, the current
// state, its time and the parameter values are kept.
void Animator::rebind() {
    bound_ = false;
    if (syncController()) bindClips();
}

void Animator::OnEnable() {
    World::require().ensureSystem<AnimationSystem>().add(*this);
    if (syncController()) {
        // Enabling again restarts at the default state, while parameters keep their values.
        enterState(active_->defaultState());
        // An event may disable and re-enable this object. It then looks active again, and only the
        // changed number stops the rest of the old events.
        ++generation_;
    }
}

void Animator::OnDisable() {
    if (auto* system = World::require().system<AnimationSystem>()) system->remove(*this);
}

// ---------------------------------------------------------------- parameters

void Animator::reportOnce(Name name, const std::string& message) const {
    // Keyed by name alone, so a lookup that fails every frame logs once; a different problem with
    // the same name stays silent too.
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.push_back(name);
    logError("Animator on '", object().path(), "': ", message);
}

// The common gate of the setters and getters: adopts the controller, finds the name and checks its
// type. Each failure is reported and gives null, on which setters do nothing and getters return
// false or 0.
Animator::ParameterValue* Animator::parameter(Name name, ParameterType type, const char* use) {
    if (!syncController()) {
        reportOnce(name, std::string(use) + "('" + std::string(name.str()) + "') without a controller");
        return nullptr;
    }
    const int index = active_->findParameter(name);
    if (index < 0) {
        reportOnce(name,
                   active_->source() + " has no parameter '" + std::string(name.str()) + "' (" + use + ")");
        return nullptr;
    }
    const ParameterType actual = active_->parameters()[static_cast<size_t>(index)].type;
    if (actual != type) {
        reportOnce(name, std::string(use) + " used on " + parameterTypeName(actual) + " parameter '" +
                             std::string(name.str()) + "' of " + active_->source());
        return nullptr;
    }
    return &values_[static_cast<size_t>(index)];
}

const Animator::ParameterValue* Animator::parameter(Name name, ParameterType type, const char* use) const {
    // Reading may adopt a newly assigned controller first, as every other entry point does.
    return const_cast<Animator*>(this)->parameter(name, type, use);
}

bool Animator::hasParameter(Name name) const {
    const auto& c = controller.shared();
    return c && c->findParameter(name) >= 0;
}

void Animator::SetTrigger(Name name) {
    // Stays set until a transition that tests it is taken, or until it is reset.
    if (ParameterValue* p = parameter(name, ParameterType::Trigger, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(Name name) {
    if (ParameterValue* p = parameter(name, ParameterType::Trigger, "ResetTrigger")) p->b = false;
}

void Animator::SetBool(Name name, bool value) {
    if (ParameterValue* p = parameter(name, ParameterType::Bool, "SetBool")) p->b = value;
}

void Animator::SetInteger(Name name, int value) {
    if (ParameterValue* p = parameter(name, ParameterType::Int, "SetInteger")) p->i = value;
}

void Animator::SetFloat(Name name, float value) {
    if (ParameterValue* p = parameter(name, ParameterType::Float, "SetFloat")) {
        p->f = value;
        // Forgets the damping speed, so a later damped call starts from rest.
        p->velocity = 0.f;
    }
}

void Animator::SetFloat(Name name, float value, float dampTime, float deltaTime) {
    ParameterValue* p = parameter(name, ParameterType::Float, "SetFloat");
    if (!p) return;
    // No damping time means jumping to the value. With a positive one and no elapsed time, value
    // and velocity both stay as they are.
    if (dampTime <= 0.f) {
        p->f = value;
        p->velocity = 0.f;
    } else if (deltaTime > 0.f) {
        p->f = smoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
    }
}

bool Animator::GetBool(Name name) const {
    const ParameterValue* p = parameter(name, ParameterType::Bool, "GetBool");
    return p && p->b;
}

bool Animator::GetTrigger(Name name) const {
    const ParameterValue* p = parameter(name, ParameterType::Trigger, "GetTrigger");
    return p && p->b;
}

int Animator::GetInteger(Name name) const {
    const ParameterValue* p = parameter(name, ParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}

float Animator::GetFloat(Name name) const {
    const ParameterValue* p = parameter(name, ParameterType::Float, "GetFloat");
    return p ? p->f : 0.f;
}

// ---------------------------------------------------------------- states

int Animator::stateIndex(Name name, const char* use) const {
    if (!const_cast<Animator*>(this)->syncController()) {
        reportOnce(name, std::string(use) + "('" + std::string(name.str()) + "') without a controller");
        return -1;
    }
    const int index = active_->findState(name);
    if (index < 0)
        reportOnce(name, active_->source() + " has no state '" + std::string(name.str()) + "' (" + use + ")");
    return index;
}

// Leaves the generation alone on purpose of its callers: Play raises it, but a transition taken
// within a frame must not, or the events just passed in the old state would be dropped.
void Animator::enterState(int state) {
    transition_.active = false;
    current_ = Track{state, 0.0, true};
}

void Animator::beginTransition(int state, float seconds) {
    // Binding has to come before the capture, as it assigns the slots and zeroes the base values.
    if (!bound_) bindClips();
    rig_.captureBase();
    transition_.active = true;
    transition_.next = Track{state, 0.0, true};
    transition_.elapsed = 0.f;
    transition_.duration = seconds;
}

bool Animator::Play(Name state) {
    const int index = stateIndex(state, "Play");
    if (index < 0) return false;
    enterState(index);
    ++generation_;
    return true;
}

bool Animator::CrossFade(Name state, float seconds) {
    // A zero duration must not reach beginTransition, since writePose divides by it.
    if (seconds <= 0.f) return Play(state);
    const int index = stateIndex(state, "CrossFade");
    if (index < 0) return false;
    // A fade already running is cut short: during A to B, a fade to C starts from B at B's own
    // time, and A is dropped.
    if (transition_.active) current_ = transition_.next;
    beginTransition(index, seconds);
    ++generation_;
    return true;
}

Name Animator::currentStateName() const {
    if (!const_cast<Animator*>(this)->syncController() || current_.state < 0) return {};
    return active_->states()[static_cast<size_t>(current_.state)].name;
}

Name Animator::nextStateName() const {
    if (!transition_.active || !active_) return {};
    return active_->states()[static_cast<size_t>(transition_.next.state)].name;
}

float Animator::normalizedTime() const {
    if (!const_cast<Animator*>(this)->syncController() || current_.state < 0) return 0.f;
    const AnimatorState& s = active_->states()[static_cast<size_t>(current_.state)];
    // Not wrapped: 5 s into a state with a normal length of 2 s reads 2.5, the middle of the third
    // pass.
    return static_cast<float>(current_.time / s.normalLength());
}

// ---------------------------------------------------------------- the frame

Animator::Passed Animator::step(Track& track, double dt) const {
    const AnimatorState& s = active_->states()[static_cast<size_t>(track.state)];
    // The returned span drives both exit times and events. A fresh track includes its starting
    // point, so an event at time 0 fires on the first step and not again on the second.
    Passed p{track.state, track.time, track.time + dt * static_cast<double>(s.speed), track.fresh};
    track.time = p.to;
    track.fresh = false;
    return p;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, const Passed& passed) const {
    const AnimatorState& s = active_->states()[static_cast<size_t>(passed.state)];
    const double length = s.normalLength();
    const double from = passed.from / length, to = passed.to / length;
    const double exit = t.exitTime;
    if (s.loops() && exit < 1.0) {
        // The last point of the loop at exit at or before `to`: was it passed this frame?
        const double k = std::floor(to - exit);
        // With exit 0.75, a frame from 1.7 to 1.8 gives k = 1 and the point 1.75, which was
        // passed. From 1.8 to 1.9 the point is still 1.75, so the answer is no until the next
        // loop. A negative k means exit was not reached even once.
        if (k < 0.0) return false;
        const double at = exit + k;
        return at > from || (passed.includeFrom && at == from);
    }
    // Without looping, or with an exit of 1 or more, this counts total time and stays true once
    // reached, so the transition can wait for its conditions.
    return to >= exit;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    const auto& params = active_->parameters();
    // All conditions must hold; a transition with none passes.
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
        const ParameterType type = params[static_cast<size_t>(c.parameter)].type;
        const float number = type == ParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If:
            holds = v.b;
            break;
        case ConditionMode::IfNot:
            holds = !v.b;
            break;
        case ConditionMode::Greater:
            holds = number > c.threshold;
            break;
        case ConditionMode::Less:
            holds = number < c.threshold;
            break;
        case ConditionMode::Equals:
            // Equality compares integers, with the threshold rounded to the nearest one.
            holds = v.i == static_cast<int>(std::lround(c.threshold));
            break;
        case ConditionMode::NotEqual:
            holds = v.i != static_cast<int>(std::lround(c.threshold));
            break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::tryTransition(int transitionIndex, const Passed& passed) {
    const AnimatorTransition& t = active_->transitions()[static_cast<size_t>(transitionIndex)];
    // Without this, an any-state transition whose condition stays true would restart its own
    // target again and again.
    if (t.from == AnimatorTransition::kAnyState && t.to == current_.state && !t.canTransitionToSelf)
        return false;
    if (t.hasExitTime && !exitTimeReached(t, passed)) return false;
    if (!conditionsHold(t)) return false;
    const auto& params = active_->parameters();
    // Triggers are used up only once the transition is certain. One that is set while the exit
    // time is still ahead remains set for later frames.
    for (const AnimatorCondition& c : t.conditions)
        if (params[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)].b = false;
    if (t.duration > 0.f)
        beginTransition(t.to, t.duration);
    else
        enterState(t.to);
    return true;
}

void Animator::evaluateTransitions(const Passed& passed) {
    // Any-state transitions go first, and the first one taken ends the search, so a frame starts
    // at most one transition.
    for (int t : active_->anyStateTransitions())
        if (tryTransition(t, passed)) return;
    for (int t : active_->states()[static_cast<size_t>(current_.state)].transitions)
        if (tryTransition(t, passed)) return;
}

void Animator::writePose() {
    const auto& states = active_->states();
    auto clipTime = [&](const Track& track) {
        const auto& clip = states[static_cast<size_t>(track.state)].clip;
        return clip ? clip->clipTime(track.time) : 0.0;
    };
    const int from = stateBinding_[static_cast<size_t>(current_.state)];
    if (!transition_.active) {
        rig_.pose(from, clipTime(current_));
        return;
    }
    const int to = stateBinding_[static_cast<size_t>(transition_.next.state)];
    // The duration is above zero whenever a transition is active. 0.05 s into 0.2 s gives weight
    // 0.25; one begun this frame gives 0, still the outgoing pose.
    rig_.blend(from, clipTime(current_), to, clipTime(transition_.next),
               transition_.elapsed / transition_.duration);
}

void Animator::sendEvents(const Passed& passed, uint32_t generation) {
    // Held here: an event may swap the controller, and with it the clips.
    const std::shared_ptr<AnimationClip> clip = active_->states()[static_cast<size_t>(passed.state)].clip;
    if (!clip || clip->events().empty()) return;
    // Asked before each event, so a handler that plays another state or disables this component
    // stops the ones after it.
    auto keepGoing = [&] { return generation_ == generation && isActiveAndEnabled(); };
    sendClipEvents(*clip, clip->loop(), passed.from, passed.to, passed.includeFrom, object(), keepGoing);
}

void Animator::animate(float dt) {
    if (!syncController()) return;
    if (!bound_) bindClips();
    if (dt <= 0.f) {
        // Its clock is frozen (a paused game): hold the pose, take no transitions.
        writePose();
        return;
    }
    const uint32_t generation = generation_;
    // A negative speed counts as 0. The state's own speed is multiplied in later, by step, and
    // does not affect the length of a fade.
    const double d = static_cast<double>(dt) * std::max(speed, 0.f);

    const Passed current = step(current_, d);
    Passed next;
    if (transition_.active) {
        next = step(transition_.next, d);
        transition_.elapsed += static_cast<float>(d);
    }
    if (transition_.active && transition_.elapsed >= transition_.duration) {
        // The incoming track moves over with its time, so the state continues instead of
        // restarting. Its own transitions are first tested on the next frame.
        current_ = transition_.next;
        transition_.active = false;
    } else if (!transition_.active) {
        evaluateTransitions(current);
    }
    writePose();

    // Events go out after the pose is written, so handlers see this frame's values. The span was
    // recorded before any state change, so the state just left still sends its own.
    sendEvents(current, generation);
    // The generation is checked before the call because sendEvents indexes the states, and an
    // event sent above may have replaced the controller.
    if (next.state >= 0 && generation_ == generation) sendEvents(next, generation);
}

} // namespace eng
