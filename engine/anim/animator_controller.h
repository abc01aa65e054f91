#pragma once
// An animator controller: the state machine an Animator runs, as data. Loaded as an asset
// from content/anim/<name>.controller.json (AssetRef<AnimatorController> fields load it).
//
// File shape:
//   { "parameters": [ { "name": "Open",    "type": "trigger" },
//                     { "name": "Visible", "type": "bool",  "default": true },
//                     { "name": "Speed",   "type": "float", "default": 0 },
//                     { "name": "Weapon",  "type": "int",   "default": 0 } ],
//     "defaultState": "Closed",                 // optional: the first state
//     "states": [ { "name": "Closed", "clip": "anim/door_closed.json" },
//                 { "name": "Opening", "clip": "anim/door_open.json", "speed": 1.5 },
//                 { "name": "Idle" } ],         // a state may have no clip
//     "transitions": [
//       { "from": "Closed", "to": "Opening", "duration": 0.2,
//         "conditions": [ { "parameter": "Open" } ] },
//       { "from": "Opening", "to": "Idle", "exitTime": 1.0 },
//       { "from": "*", "to": "Closed", "canTransitionToSelf": false,
//         "conditions": [ { "parameter": "Speed", "mode": "less", "threshold": 0.1 },
//                         { "parameter": "Visible", "mode": "ifNot" } ] } ] }
//
// Conditions (all must hold): mode "if" (the default; a bool true or a trigger set), "ifNot"
// (a bool false), "greater" / "less" (float or int against "threshold"), "equals" / "notEqual"
// (int). A trigger stays set until a transition that tests it is taken, which resets it.
// "exitTime" (normalized: 1 is the end of the state's clip) makes a transition wait for the
// state's time: on a looping state with an exit time below 1 it can go at that point of each
// loop; otherwise at any time once the state has reached it. A transition needs conditions or
// an exit time. "duration" is the crossfade in seconds (0: a straight switch).
// "from": "*" is the any-state: such transitions are checked first, from every state, and
// do not re-enter the state they lead to unless "canTransitionToSelf" is true.
// A state's clips time counts its "speed" (default 1) times the Animator's speed; a state
// without a clip (or with a clip of length 0) counts one second per normalized unit.
//
// Any error (malformed JSON, unknown keys, names of states or parameters that do not exist,
// a condition mode that does not fit the parameter, a clip that fails to load) fails the load
// with one line per problem naming the file and the entry.

#include "engine/anim/animation_clip.h"
#include "engine/core/name.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Assets;

enum class ParameterType { Float, Int, Bool, Trigger };
// "float", "int", "bool" or "trigger", as controller files write them.
const char* parameterTypeName(ParameterType type);

struct AnimatorParameter {
    Name name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f; // normalized
    float duration = 0.f; // seconds
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    Name name;
    std::shared_ptr<AnimationClip> clip; // may be empty
    std::string clipPath;
    float speed = 1.f;
    std::vector<int> transitions; // indices into the controller's transitions, in file order

    // Seconds per normalized unit.
    double normalLength() const { return clip && clip->length() > 0.f ? clip->length() : 1.0; }
    bool loops() const { return clip && clip->loop(); }
};

class AnimatorController {
public:
    using ClipLoader =
        std::function<std::shared_ptr<AnimationClip>(const std::string& path, std::string& error)>;

    const std::string& source() const { return source_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    int findState(Name name) const;
    int findParameter(Name name) const;

    // Reads a controller; clips are loaded through loadClip by their content paths. On failure
    // returns nullptr and error holds one line per problem, each starting with source.
    static std::shared_ptr<AnimatorController> parse(std::string_view text, const std::string& source,
                                                     const ClipLoader& loadClip, std::string& error);
    static std::shared_ptr<AnimatorController> load(const std::filesystem::path& file, Assets& assets,
                                                    std::string& error);

private:
    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    int defaultState_ = 0;
};

} // namespace eng
