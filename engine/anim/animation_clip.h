#pragma once
// An animation clip: curves that drive numbers of an object tree over time, and events that
// call operations of the animated object at given times. Clips are data, loaded as assets
// from content/anim/<name>.json (AssetRef<AnimationClip> fields load them).
//
// File shape (times in seconds):
//   { "name": "door_open",         // optional: the file name without ".json"
//     "length": 1.0,               // optional: the last key or event time
//     "loop": false,               // optional, default false: the clip's own wrap mode
//     "curves": [
//       { "target": "Hinge:localRotation", "channel": "y", "interpolation": "smooth",
//         "keys": [[0, 0], [1, 90]] },
//       { "target": "Panel:Image.color", "channel": 3, "keys": [[0, 0], [0.25, 1]] },
//       { "target": "Bar:Image.fillAmount", "keys": [[0, 0, 0, 2], [1, 1, 0.5, 0]] },
//       { "target": "localScale", "keys": [[0, [1, 1, 1]], [0.1, [1.2, 1.2, 1.2]]] },
//       { "target": "Flash:active", "keys": [[0, 1], [0.1, 0]] } ],
//     "events": [ { "time": 0.5, "function": "OnDoorOpen", "argument": 2 } ] }
//
// A target is "[childPath:]property". childPath is a "/"-separated path of child names below
// the animated object (inactive children included); without it the object itself is meant.
// The property is
//   localPosition | localScale | localRotation (Euler degrees, see Transform)   3 channels
//   active                                                the object's active flag (>= 0.5)
//   Type.field    a reflected float, int, bool, vec2, vec3, vec4 or colour field of the
//                 object's first component of that type (or a derived type)
// A channel (0..3, or x/y/z/w, r/g/b/a) picks one number of a vector or colour; it may also
// be written as a suffix ("localPosition.y", "Image.color.a"). Without a channel, a vector
// property takes keys whose values are arrays of its size and makes one curve per channel.
// Keys are [time, value] or [time, value, inTangent, outTangent] (tangents in value per second,
// used by "smooth"); times must not decrease. "interpolation" is linear (default), step or
// smooth; active flags and bool fields always step. int and bool fields round the value.
//
// An event calls the operation "function" on every component of the animated object that
// has it (a named message), with the optional argument (number, bool, string, [x, y] or
// [x, y, z]); its time lies within the clip's length.
//
// Errors (malformed JSON, unknown keys, a type or field that does not exist or is not
// numeric, bad channels, keys out of order) fail the load with one line per problem naming
// the file and the curve or event. A path or component missing from a particular object is
// found when the clip is bound to it (see AnimationTargets): that curve is skipped with an
// error, the rest plays.

#include "engine/anim/animation_curve.h"
#include "engine/core/name.h"
#include "engine/core/value.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FieldAccess;
class TypeInfo;

enum class CurveProperty : uint8_t { LocalPosition, LocalRotation, LocalScale, Active, Field };

struct CurveTarget {
    std::string path; // below the animated object; empty: the object itself
    CurveProperty property = CurveProperty::LocalPosition;
    int channel = 0;
    const TypeInfo* componentType = nullptr; // Field only
    const FieldAccess* field = nullptr;      // Field only

    // Reads "[childPath:]property[.channel]". A property with several channels and no channel
    // given leaves channel at -1 (the caller decides). False with a reason when it cannot be.
    static bool parse(std::string_view text, CurveTarget& out, std::string& error);
    // How many channels the property has (1 for numbers, bools and the active flag).
    int channelCount() const;
};

struct ClipCurve {
    std::string label; // the target as the file writes it, with the channel, for messages
    CurveTarget target;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.f;
    Name function;
    Value argument;
};

class AnimationClip {
public:
    // events are sorted by time here.
    AnimationClip(Name name, float length, bool loop, std::vector<ClipCurve> curves,
                  std::vector<AnimationEvent> events, std::string source = {});

    Name name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<ClipCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    // The file the clip came from (or a label for clips made in code), for messages.
    const std::string& source() const { return source_; }

    // Where in the clip a play time falls (play time counts loops): wrapped when looping,
    // held at the ends otherwise. A player may loop a clip that does not loop by itself.
    double clipTime(double playTime, bool looping) const;
    double clipTime(double playTime) const { return clipTime(playTime, loop_); }

    // Reads a clip. On failure returns nullptr and error holds one line per problem, each
    // starting with source. defaultName names a clip whose text has no "name".
    static std::shared_ptr<AnimationClip> parse(std::string_view text, const std::string& source,
                                                std::string_view defaultName, std::string& error);
    static std::shared_ptr<AnimationClip> load(const std::filesystem::path& file, std::string& error);

private:
    Name name_;
    float length_;
    bool loop_;
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
    std::string source_;
};

// Calls fire(event) for each event the play time passes going from `from` to `to` (play
// times, counting loops), in time order: events in (from, to], and one exactly at `from`
// too when includeFrom (the first step after a start, so an event at 0 fires). Stops early
// when fire returns false. Contiguous steps therefore fire each event once per pass, however
// large a step is.
template <class Fire>
void forEachEventPassed(const AnimationClip& clip, bool looping, double from, double to, bool includeFrom,
                        Fire&& fire) {
    const auto& events = clip.events();
    if (events.empty() || to < from) return;
    auto passed = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    const double length = clip.length();
    if (!looping || length <= 0.0) {
        for (const AnimationEvent& e : events)
            if (passed(e.time) && !fire(e)) return;
        return;
    }
    const long long first = from > 0.0 ? static_cast<long long>(from / length) : 0;
    const long long last = static_cast<long long>(to / length);
    for (long long k = first; k <= last; ++k) {
        const double base = static_cast<double>(k) * length;
        for (const AnimationEvent& e : events)
            if (passed(base + e.time) && !fire(e)) return;
    }
}

} // namespace eng
