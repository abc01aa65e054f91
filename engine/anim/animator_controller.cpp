/*
 * Turns controller JSON text into a checked state machine whose parameters, states and transitions
 * refer to each other by vector index instead of by name. The parse builds parameters first, then
 * states, the default state and finally transitions, because each stage looks names up in the
 * vectors filled before it. A bad entry is recorded in one shared problem list and the parse goes
 * on, so one load reports many mistakes. The half-built controller reaches the caller only when
 * that list is still empty at the end. Loading from disk is a thin layer that reads the file and
 * gives the parse a clip loader backed by the asset system.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/load_problems.h"
#include "engine/core/assets.h"

namespace eng {

namespace {

using anim_detail::describe;
using anim_detail::LoadProblems;
using nlohmann::json;

// The spelling used in files. It is separate from AnimatorTransition::kAnyState, the index -1 that
// a transition's from holds once parsed.
constexpr const char* kAnyState = "*";

// The match is exact and case-sensitive, so "Float" is refused. On false, out keeps the value it
// had.
bool readParameterType(const std::string& s, ParameterType& out) {
    if (s == "float")
        out = ParameterType::Float;
    else if (s == "int")
        out = ParameterType::Int;
    else if (s == "bool")
        out = ParameterType::Bool;
    else if (s == "trigger")
        out = ParameterType::Trigger;
    else
        return false;
    return true;
}

// Works like readParameterType: false means an unknown word and leaves out as it was. Whether the
// mode suits the parameter is decided later by modeFits.
bool readMode(const std::string& s, ConditionMode& out) {
    if (s == "if")
        out = ConditionMode::If;
    else if (s == "ifNot")
        out = ConditionMode::IfNot;
    else if (s == "greater")
        out = ConditionMode::Greater;
    else if (s == "less")
        out = ConditionMode::Less;
    else if (s == "equals")
        out = ConditionMode::Equals;
    else if (s == "notEqual")
        out = ConditionMode::NotEqual;
    else
        return false;
    return true;
}

// The one place that says which tests a parameter type allows: "equals" passes for an int but not
// for a float, and "ifNot" passes for a bool but not for a trigger. A mode added to the enum is
// refused for a type until it is listed here.
bool modeFits(ParameterType type, ConditionMode mode) {
    switch (type) {
    case ParameterType::Trigger:
        return mode == ConditionMode::If;
    case ParameterType::Bool:
        return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case ParameterType::Float:
        return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case ParameterType::Int:
        return mode == ConditionMode::Greater || mode == ConditionMode::Less ||
               mode == ConditionMode::Equals || mode == ConditionMode::NotEqual;
    }
    return false;
}

}  // namespace

// The results are string literals, so callers may keep the pointer. The "?" is reached only by a
// value outside the enum.
const char* parameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Float:
        return "float";
    case ParameterType::Int:
        return "int";
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

namespace {

// The string at key, or nullptr (with a problem when present but not a non-empty string).
const std::string* stringMember(const json& entry, const char* key, const std::string& where,
                                LoadProblems& problems, bool required) {
    // The returned pointer refers to the string inside the JSON tree, so it is valid only while
    // that tree lives unchanged. A nullptr for an optional key can mean absent or malformed; in
    // the malformed case a problem is already recorded, which fails the load in the end.
    auto it = entry.find(key);
    if (it == entry.end()) {
        if (required) problems.add(where, std::string("needs a \"") + key + "\" string");
        return nullptr;
    }
    // The type test has to come first, since get_ref throws when the value is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        problems.add(where,
                     std::string("\"") + key + "\" must be a non-empty string, found " + describe(*it));
        return nullptr;
    }
    return &it->get_ref<const std::string&>();
}

} // namespace

// A linear scan that returns the first match. Names are unique because parse looks here before
// adding a state. The -1 for "not found" equals AnimatorTransition::kAnyState, so a caller storing
// the result as a transition's source must tell the two apart itself.
int AnimatorController::findState(Name name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns the index that conditions store, or -1. Parse also uses it to detect duplicates while
// the vector is still growing.
int AnimatorController::findParameter(Name name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view text,
                                                              const std::string& source,
                                                              const ClipLoader& loadClip,
                                                              std::string& error) {
    LoadProblems problems(source);
    json root;
    // The only problem that ends the parse at once: without a root object there is nothing further
    // to check.
    if (!anim_detail::parseObject(text, root, "controller", problems)) {
        error = problems.text();
        return nullptr;
    }
    problems.checkKeys(root, {"parameters", "defaultState", "states", "transitions"}, "");
    auto c = std::make_shared<AnimatorController>();
    c->source_ = source;

    // A missing array is not an error here and gives nullptr silently; a value of another type
    // gives nullptr with a problem. Whether the array is required is left to the caller.
    auto arrayMember = [&](const char* key) -> const json* {
        auto it = root.find(key);
        if (it == root.end()) return nullptr;
        if (!it->is_array()) {
            problems.add("", std::string("\"") + key + "\" must be an array");
            return nullptr;
        }
        return &*it;
    };

    if (const json* params = arrayMember("parameters")) {
        for (size_t i = 0; i < params->size(); ++i) {
            const json& p = (*params)[i];
            const std::string where = "parameters[" + std::to_string(i) + "]";
            if (!p.is_object()) {
                problems.add(where, "expected an object, found " + describe(p));
                continue;
            }
            problems.checkKeys(p, {"name", "type", "default"}, where);
            const std::string* name = stringMember(p, "name", where, problems, true);
            const std::string* type = stringMember(p, "type", where, problems, true);
            // Tested only after both reads, so an entry lacking both name and type gets a line for
            // each.
            if (!name || !type) continue;
            const std::string at = where + " '" + *name + "'";
            AnimatorParameter param;
            param.name = Name(*name);
            if (!readParameterType(*type, param.type)) {
                problems.add(at, "\"type\" must be float, int, bool or trigger, found \"" + *type + "\"");
                continue;
            }
            // The first parameter of a name stays and the later one is dropped, which keeps
            // findParameter unambiguous.
            if (c->findParameter(param.name) >= 0) {
                problems.add(at, "a parameter of that name already exists");
                continue;
            }
            // A float takes any JSON number, so 0 and 0.5 both fit; an int takes only numbers
            // written as integers, so 1.0 is refused. Bool and trigger share the last branch, so a
            // trigger may also have a default, kept in defaultBool.
            if (auto d = p.find("default"); d != p.end()) {
                const bool fits = param.type == ParameterType::Float ? d->is_number()
                                  : param.type == ParameterType::Int ? d->is_number_integer()
                                                                     : d->is_boolean();
                if (!fits) {
                    problems.add(at, std::string("\"default\" must be a ") +
                                         (param.type == ParameterType::Float ? "number"
                                          : param.type == ParameterType::Int ? "whole number"
                                                                             : "bool") +
                                         ", found " + d->dump());
                    continue;
                }
                if (param.type == ParameterType::Float)
                    param.defaultFloat = d->get<float>();
                else if (param.type == ParameterType::Int)
                    param.defaultInt = d->get<int>();
                else
                    param.defaultBool = d->get<bool>();
            }
            // The position in this vector becomes the parameter's index in conditions, so the
            // order must not change afterwards.
            c->parameters_.push_back(param);
        }
    }

    const json* states = arrayMember("states");
    // At least one state is needed because defaultState_ starts at 0 and must have something to
    // point to.
    if (!states || states->empty()) problems.add("", "needs \"states\": a non-empty array");
    if (states) {
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            const std::string where = "states[" + std::to_string(i) + "]";
            if (!s.is_object()) {
                problems.add(where, "expected an object, found " + describe(s));
                continue;
            }
            problems.checkKeys(s, {"name", "clip", "speed"}, where);
            const std::string* name = stringMember(s, "name", where, problems, true);
            if (!name) continue;
            const std::string at = where + " '" + *name + "'";
            AnimatorState state;
            state.name = Name(*name);
            // A state named "*" could never be named as a source, since "from" reads that text as
            // the any-state.
            if (*name == kAnyState || c->findState(state.name) >= 0) {
                problems.add(at, *name == kAnyState ? "\"*\" stands for the any-state and cannot name a state"
                                                    : "a state of that name already exists");
                continue;
            }
            if (auto sp = s.find("speed"); sp != s.end()) {
                // is_number guards the get, which throws on a string. A speed of 0 is accepted.
                if (!sp->is_number() || sp->get<float>() < 0.f) {
                    problems.add(at, "\"speed\" must be a number, 0 or more");
                    continue;
                }
                state.speed = sp->get<float>();
            }
            if (const std::string* clip = stringMember(s, "clip", at, problems, false)) {
                state.clipPath = *clip;
                std::string clipError;
                // An empty std::function would throw if called, so a missing loader is treated as
                // a failed load.
                state.clip = loadClip ? loadClip(*clip, clipError) : nullptr;
                if (!state.clip) {
                    problems.add(at, "clip '" + *clip + "' cannot be loaded: " +
                                         (clipError.empty() ? "no loader" : clipError));
                    // The state is left out, so transitions that name it also report "no state";
                    // one broken clip can therefore produce several lines.
                    continue;
                }
            }
            c->states_.push_back(std::move(state));
        }
    }

    if (auto d = root.find("defaultState"); d != root.end()) {
        // A value that is not a string becomes -1 and takes the same error path as an unknown
        // name. With states Closed, Opening, Idle, the value "Opening" gives 1; without the key
        // the index stays 0.
        const int index = d->is_string() ? c->findState(Name(d->get<std::string>())) : -1;
        if (index < 0)
            problems.add("", "\"defaultState\" " + d->dump() + " is not one of the states");
        else
            c->defaultState_ = index;
    }

    // Runs after the whole state list is built, so a transition may lead to a state declared later
    // in the file.
    if (const json* transitions = arrayMember("transitions")) {
        for (size_t i = 0; i < transitions->size(); ++i) {
            const json& t = (*transitions)[i];
            const std::string where = "transitions[" + std::to_string(i) + "]";
            if (!t.is_object()) {
                problems.add(where, "expected an object, found " + describe(t));
                continue;
            }
            problems.checkKeys(t, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"},
                               where);
            const std::string* from = stringMember(t, "from", where, problems, true);
            const std::string* to = stringMember(t, "to", where, problems, true);
            if (!from || !to) continue;
            const std::string at = where + " (" + *from + " -> " + *to + ")";
            AnimatorTransition tr;
            tr.from = *from == kAnyState ? AnimatorTransition::kAnyState : c->findState(Name(*from));
            tr.to = c->findState(Name(*to));
            // Collects failures instead of skipping at the first, so one transition can report a
            // bad source, target and timing together.
            bool ok = true;
            // Tests the text, not just the index, because an unknown name and the any-state both
            // leave from at -1.
            if (*from != kAnyState && tr.from < 0) {
                problems.add(at, "no state '" + *from + "'");
                ok = false;
            }
            if (tr.to < 0) {
                problems.add(at, "no state '" + *to + "'");
                ok = false;
            }
            if (auto e = t.find("exitTime"); e != t.end()) {
                if (!e->is_number() || e->get<float>() < 0.f) {
                    problems.add(at, "\"exitTime\" must be a normalized time, 0 or more");
                    ok = false;
                } else {
                    // The key's presence is what counts: "exitTime": 0 is a real exit time and
                    // satisfies the check below that asks for conditions or an exit time.
                    tr.hasExitTime = true;
                    tr.exitTime = e->get<float>();
                }
            }
            if (auto d = t.find("duration"); d != t.end()) {
                if (!d->is_number() || d->get<float>() < 0.f) {
                    problems.add(at, "\"duration\" must be a number of seconds, 0 or more");
                    ok = false;
                } else {
                    tr.duration = d->get<float>();
                }
            }
            if (auto s = t.find("canTransitionToSelf"); s != t.end()) {
                if (!s->is_boolean()) {
                    problems.add(at, "\"canTransitionToSelf\" must be true or false");
                    ok = false;
                } else {
                    tr.canTransitionToSelf = s->get<bool>();
                }
            }
            if (auto conds = t.find("conditions"); conds != t.end()) {
                if (!conds->is_array()) {
                    problems.add(at, "\"conditions\" must be an array");
                    ok = false;
                } else {
                    for (size_t k = 0; k < conds->size(); ++k) {
                        const json& cj = (*conds)[k];
                        const std::string cw = at + ": conditions[" + std::to_string(k) + "]";
                        if (!cj.is_object()) {
                            problems.add(cw, "expected an object, found " + describe(cj));
                            ok = false;
                            continue;
                        }
                        problems.checkKeys(cj, {"parameter", "mode", "threshold"}, cw);
                        const std::string* pname = stringMember(cj, "parameter", cw, problems, true);
                        if (!pname) {
                            ok = false;
                            continue;
                        }
                        AnimatorCondition cond;
                        cond.parameter = c->findParameter(Name(*pname));
                        // Must be ruled out before the type lookup below, where -1 cast to size_t
                        // would index far past the end.
                        if (cond.parameter < 0) {
                            problems.add(cw, "no parameter '" + *pname + "'");
                            ok = false;
                            continue;
                        }
                        const ParameterType type = c->parameters_[static_cast<size_t>(cond.parameter)].type;
                        const std::string* mode = stringMember(cj, "mode", cw, problems, false);
                        if (mode && !readMode(*mode, cond.mode)) {
                            problems.add(cw, "\"mode\" must be if, ifNot, greater, less, equals or notEqual");
                            ok = false;
                            continue;
                        }
                        // Leaving out the mode means "if", which only bools and triggers accept.
                        // Catching numbers here gives a message listing the modes they can use,
                        // rather than a complaint about an "if" the file never wrote.
                        if (!mode && (type == ParameterType::Float || type == ParameterType::Int)) {
                            problems.add(cw, std::string("a ") + parameterTypeName(type) +
                                                 " parameter needs a \"mode\": greater, less" +
                                                 (type == ParameterType::Int ? ", equals or notEqual" : " "));
                            ok = false;
                            continue;
                        }
                        if (!modeFits(type, cond.mode)) {
                            problems.add(cw, "mode \"" + (mode ? *mode : std::string("if")) +
                                                 "\" does not apply to " + parameterTypeName(type) + " parameter '" +
                                                 *pname + "'");
                            ok = false;
                            continue;
                        }
                        const bool needsThreshold =
                            type == ParameterType::Float || type == ParameterType::Int;
                        // Bools and triggers may carry a threshold too, but it must still be a
                        // number. Float and int parameters cannot do without one; both keep it as
                        // a float.
                        if (auto th = cj.find("threshold"); th != cj.end()) {
                            if (!th->is_number()) {
                                problems.add(cw, "\"threshold\" must be a number");
                                ok = false;
                                continue;
                            }
                            cond.threshold = th->get<float>();
                        } else if (needsThreshold) {
                            problems.add(cw, "needs a \"threshold\"");
                            ok = false;
                            continue;
                        }
                        tr.conditions.push_back(cond);
                    }
                }
            }
            // Asked only when nothing else failed: a refused condition also leaves the list empty,
            // and this message would then mislead.
            if (ok && tr.conditions.empty() && !tr.hasExitTime) {
                problems.add(at, "needs conditions or an exit time, or it would be taken every frame");
                ok = false;
            }
            if (!ok) continue;
            // Taken before the push_back below, so it is the index this transition is about to
            // get. Indices are handed out in file order, which keeps each state's list and the
            // any-state list in file order too. With Closed to Opening, Opening to Idle and "*" to
            // Closed, index 0 goes to Closed, 1 to Opening and 2 to anyState_.
            const int index = static_cast<int>(c->transitions_.size());
            if (tr.from == AnimatorTransition::kAnyState)
                c->anyState_.push_back(index);
            else
                c->states_[static_cast<size_t>(tr.from)].transitions.push_back(index);
            c->transitions_.push_back(std::move(tr));
        }
    }

    // Also catches problems that did not drop their entry, such as a malformed optional clip. On
    // success error is left untouched.
    if (problems.any()) {
        error = problems.text();
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::load(const std::filesystem::path& file,
                                                             Assets& assets, std::string& error) {
    std::string text;
    if (!anim_detail::readTextFile(file, text, error)) return nullptr;
    // generic_string writes the path with forward slashes, so messages look alike on each
    // platform. The lambda may hold assets by reference because parse calls the loader only while
    // it runs and does not store it.
    return parse(
        text, file.generic_string(),
        [&assets](const std::string& path, std::string& clipError) {
            return assets.load<AnimationClip>(path, clipError);
        },
        error);
}

} // namespace eng
