/*
 * Builds animation clips from JSON text and maps play time to a time within a clip. load reads a
 * file and hands its text to parse, which passes each curve entry to readCurve and each event
 * entry to readEvent. readCurve resolves its target through CurveTarget::parse, which looks
 * reflected types up in TypeRegistry, so a type has to be registered before a clip naming it is
 * parsed. The readers share one Problems object: a bad entry is recorded and reading goes on with
 * the next, and a clip is made only if nothing was recorded.
 */
#include "engine/anim/animation_clip.h"

#include "engine/anim/load_problems.h"
#include "engine/core/type_info.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The index of a letter in either string is its channel number, so both strings must keep the same
// order and length. No letter occurs in both, which lets channelFromLetter search them together.
constexpr const char* kVectorLetters = "xyzw";
constexpr const char* kColourLetters = "rgba";

// Channels of the reflected field kinds an animation can drive; 0 for the others.
int fieldChannelCount(const FieldAccess& field) {
    // Kinds are told apart by the registered type name, compared exactly. A result of 0 makes
    // CurveTarget::parse refuse the field, so targets that reach readCurve have at least one
    // channel.
    const std::string& t = field.typeName();
    if (t == "float" || t == "int" || t == "bool") return 1;
    if (t == "vec2") return 2;
    if (t == "vec3") return 3;
    if (t == "vec4" || t == "colour") return 4;
    return 0;
}

// A vec4 and a colour both have four channels; this decides only whether a label says ".w" or
// ".a".
bool isColour(const CurveTarget& t) {
    return t.property == CurveProperty::Field && t.field && t.field->typeName() == "colour";
}

// Step-only targets: flags have no in-between.
bool stepsOnly(const CurveTarget& t) {
    return t.property == CurveProperty::Active ||
           (t.property == CurveProperty::Field && t.field && t.field->typeName() == "bool");
}

// Takes letters of either set whatever the property, so "localPosition.g" means channel 1. The
// result may exceed the property's channels ('w' gives 3 on a vec3), so callers must compare it
// with channelCount().
int channelFromLetter(char c) {
    for (int i = 0; i < 4; ++i)
        if (c == kVectorLetters[i] || c == kColourLetters[i]) return i;
    return -1;
}

// channel must be 0 to 3, since it indexes the letters unchecked.
std::string channelSuffix(const CurveTarget& t, int channel) {
    const char letter = (isColour(t) ? kColourLetters : kVectorLetters)[channel];
    return std::string(".") + letter;
}

using anim_detail::describe;
using Problems = anim_detail::LoadProblems;

// Matching is case-sensitive, and out is left untouched when the word is not recognised.
bool readInterpolation(const Json& j, Interpolation& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s == "linear")
        out = Interpolation::Linear;
    else if (s == "step" || s == "constant")
        out = Interpolation::Step;
    else if (s == "smooth")
        out = Interpolation::Smooth;
    else
        return false;
    return true;
}

// A key's value, or its tangent, as `width` numbers (one plain number when width is 1).
bool readNumbers(const Json& j, int width, float* out) {
    // A width of 1 takes a bare number only: [5] is refused, and so is true, because JSON booleans
    // are not numbers. Flags are therefore keyed with 0 and 1.
    if (width == 1 && j.is_number()) {
        out[0] = j.get<float>();
        return true;
    }
    if (width == 1 || !j.is_array() || j.size() != static_cast<size_t>(width)) return false;
    // Elements are written as they are checked, so out may be partly filled when this returns
    // false; callers must then discard it.
    for (int i = 0; i < width; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Slope for a smooth key without tangents of its own: the slope of the line between its two
// neighbours. With keys (0, 0), (1, 10) and (4, 20) the middle one gets (20 - 0) / (4 - 0) = 5.
// The first and last key get 0, so the curve starts and ends flat.
float autoTangent(const std::vector<Keyframe>& keys, size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return 0.f;
    const float span = keys[i + 1].time - keys[i - 1].time;
    // Equal key times are allowed, so three keys at one time give a span of 0, which must not be
    // divided by.
    return span > 0.f ? (keys[i + 1].value - keys[i - 1].value) / span : 0.f;
}

bool readArgument(const Json& j, Value& out) {
    // The integer test has to precede the general number test, which is true for integers as well:
    // 2 becomes an int, 2.0 a float. Null, objects and arrays of other sizes are refused.
    if (j.is_boolean())
        out = Value(j.get<bool>());
    else if (j.is_number_integer())
        out = Value(j.get<int>());
    else if (j.is_number())
        out = Value(j.get<float>());
    else if (j.is_string())
        out = Value(j.get<std::string>());
    else if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        float v[3] = {0, 0, 0};
        if (!readNumbers(j, static_cast<int>(j.size()), v)) return false;
        if (j.size() == 2)
            out = Value(glm::vec2(v[0], v[1]));
        else
            out = Value(glm::vec3(v[0], v[1], v[2]));
    } else
        return false;
    return true;
}

// Reads one "curves" entry into one curve per channel it drives.
void readCurve(const Json& entry, const std::string& where, std::vector<ClipCurve>& out, Problems& problems) {
    // Curves are appended to out only after the whole entry has been read, so any early return
    // below leaves out as it was.
    if (!entry.is_object()) {
        problems.add(where, "expected an object, found " + describe(entry));
        return;
    }
    problems.checkKeys(entry, {"target", "channel", "interpolation", "keys"}, where);
    const auto targetIt = entry.find("target");
    if (targetIt == entry.end() || !targetIt->is_string()) {
        problems.add(where, "needs a \"target\" string");
        return;
    }
    const std::string targetText = targetIt->get<std::string>();
    const std::string at = where + " \"" + targetText + "\"";
    CurveTarget target;
    std::string error;
    if (!CurveTarget::parse(targetText, target, error)) {
        problems.add(at, error);
        return;
    }
    // From here target.channel is -1 only for a property with several channels and no suffix;
    // parse has already set it to 0 for a single-channel property.
    const int channels = target.channelCount();
    if (auto it = entry.find("channel"); it != entry.end()) {
        // A value of the wrong kind, such as 1.5 or "xy", leaves c at -1 and is reported by the
        // range check below.
        int c = -1;
        if (it->is_number_integer())
            c = it->get<int>();
        else if (it->is_string() && it->get<std::string>().size() == 1)
            c = channelFromLetter(it->get<std::string>()[0]);
        // The test on channels is needed because a single-channel target already holds channel 0
        // without the file having said so. "localPosition.y" with a "channel" is an error, while a
        // float field with "channel": 0 is accepted.
        if (target.channel >= 0 && channels > 1) {
            problems.add(at, "gives its channel twice (in the target and as \"channel\")");
            return;
        }
        if (c < 0 || c >= channels) {
            problems.add(at, "channel " + it->dump() + " does not exist: the property has " +
                                 std::to_string(channels) + (channels == 1 ? " channel" : " channels"));
            return;
        }
        target.channel = c;
    }
    Interpolation interpolation = Interpolation::Linear;
    if (auto it = entry.find("interpolation"); it != entry.end() && !readInterpolation(*it, interpolation)) {
        problems.add(at, "\"interpolation\" must be \"linear\", \"step\" or \"smooth\", found " + it->dump());
        return;
    }
    // Replaces whatever the file asked for, though a misspelt word has still been reported above.
    if (stepsOnly(target)) interpolation = Interpolation::Step;

    const auto keysIt = entry.find("keys");
    if (keysIt == entry.end() || !keysIt->is_array() || keysIt->empty()) {
        problems.add(at, "needs \"keys\": a non-empty array of [time, value] or [time, value, in, out]");
        return;
    }
    // Without a channel a vector property is keyed with arrays and splits into channels.
    const int width = target.channel >= 0 ? 1 : channels;
    // One key list per channel to be driven: a whole localScale fills three lists, "localScale.y"
    // just one. hasTangents runs parallel to keys and remembers which keys came with their own
    // tangents.
    std::vector<std::vector<Keyframe>> keys(static_cast<size_t>(width));
    std::vector<std::vector<bool>> hasTangents(static_cast<size_t>(width));
    float lastTime = 0.f;
    for (size_t k = 0; k < keysIt->size(); ++k) {
        const Json& key = (*keysIt)[k];
        const std::string keyWhere = at + ": keys[" + std::to_string(k) + "]";
        if (!key.is_array() || (key.size() != 2 && key.size() != 4) || !key[0].is_number()) {
            problems.add(keyWhere, "expected [time, value] or [time, value, inTangent, outTangent], found " +
                                       key.dump());
            return;
        }
        const float time = key[0].get<float>();
        // Only a step backwards is refused; two successive keys may share a time.
        if (time < 0.f || (k > 0 && time < lastTime)) {
            problems.add(keyWhere,
                         "time " + key[0].dump() + (time < 0.f ? " is negative" : " goes backwards"));
            return;
        }
        lastTime = time;
        float value[4], in[4] = {0, 0, 0, 0}, outT[4] = {0, 0, 0, 0};
        const bool valuesOk = readNumbers(key[1], width, value);
        // The size test comes first so that key[2] and key[3] are touched only on four-element
        // keys. Two-element keys keep tangents of 0 for now.
        const bool tangentsOk =
            key.size() == 2 || (readNumbers(key[2], width, in) && readNumbers(key[3], width, outT));
        if (!valuesOk || !tangentsOk) {
            problems.add(keyWhere, width == 1
                                       ? "values and tangents must be numbers"
                                       : "the property has " + std::to_string(width) +
                                             " channels: give a \"channel\", or values and tangents as "
                                             "arrays of " +
                                             std::to_string(width) + " numbers");
            return;
        }
        for (int c = 0; c < width; ++c) {
            keys[c].push_back({time, value[c], in[c], outT[c]});
            hasTangents[c].push_back(key.size() == 4);
        }
    }
    // Missing tangents are filled in only now because autoTangent needs the key after as well as
    // the one before. It reads just times and values, so tangents written earlier in the loop do
    // not affect later ones. Keys with and without tangents may be mixed in one curve.
    for (int c = 0; c < width; ++c) {
        if (interpolation == Interpolation::Smooth)
            for (size_t k = 0; k < keys[c].size(); ++k)
                if (!hasTangents[c][k])
                    keys[c][k].inTangent = keys[c][k].outTangent = autoTangent(keys[c], k);
        ClipCurve curve;
        curve.target = target;
        curve.label = targetText;
        // The label gains a suffix only where the target text lacks one: "localScale" splits into
        // "localScale.x", ".y" and ".z", and "Panel:Image.color" with "channel": 3 becomes
        // "Panel:Image.color.a". A suffix written in the target is already part of targetText.
        if (width > 1) {
            curve.target.channel = c;
            curve.label += channelSuffix(target, c);
        } else if (target.channel < 0) {
            curve.target.channel = 0;
        } else if (channels > 1 && entry.contains("channel")) {
            curve.label += channelSuffix(target, target.channel);
        }
        // keys[c] is moved out here, so nothing after this may read it.
        curve.curve = AnimationCurve(std::move(keys[c]), interpolation);
        out.push_back(std::move(curve));
    }
}

// The result tells AnimationClip::parse whether an event was appended, which it needs to keep its
// entry numbers in step with the list.
bool readEvent(const Json& entry, const std::string& where, std::vector<AnimationEvent>& out,
               Problems& problems) {
    if (!entry.is_object()) {
        problems.add(where, "expected an object, found " + describe(entry));
        return false;
    }
    problems.checkKeys(entry, {"time", "function", "argument"}, where);
    const auto time = entry.find("time");
    const auto function = entry.find("function");
    // The kind is tested before the value is read, as get<float>() throws on a JSON value that is
    // not a number.
    if (time == entry.end() || !time->is_number() || time->get<float>() < 0.f) {
        problems.add(where, "needs a \"time\" of 0 or more seconds");
        return false;
    }
    if (function == entry.end() || !function->is_string() || function->get<std::string>().empty()) {
        problems.add(where, "needs a \"function\": the name of the operation to call");
        return false;
    }
    AnimationEvent e;
    e.time = time->get<float>();
    e.function = Name(function->get<std::string>());
    if (auto arg = entry.find("argument"); arg != entry.end() && !readArgument(*arg, e.argument)) {
        problems.add(where + " '" + function->get<std::string>() + "'",
                     "\"argument\" must be a number, bool, string, [x, y] or [x, y, z], found " +
                         arg->dump());
        return false;
    }
    out.push_back(std::move(e));
    return true;
}

} // namespace

// ---------------------------------------------------------------- CurveTarget

bool CurveTarget::parse(std::string_view text, CurveTarget& out, std::string& error) {
    // Clears anything left from an earlier use. A failed parse can leave out half filled, so it is
    // meaningful only when true is returned.
    out = CurveTarget{};
    // The first colon splits path from property: "Hinge:localRotation" gives the path "Hinge".
    // With no colon the path stays empty and means the animated object itself, which is why
    // ":localScale", an empty path written out, is an error.
    const size_t colon = text.find(':');
    std::string_view property = text;
    if (colon != std::string_view::npos) {
        out.path = std::string(text.substr(0, colon));
        property = text.substr(colon + 1);
        if (out.path.empty() || out.path.front() == '/' || out.path.back() == '/') {
            error = "the child path before ':' must name children below the animated object";
            return false;
        }
    }
    // property[.channel] or Type.field[.channel]
    std::vector<std::string_view> parts;
    // Splits at each dot: "Image.color.a" gives "Image", "color" and "a". At least one part is
    // always pushed, so parts[0] below exists even for empty text.
    for (size_t start = 0;;) {
        const size_t dot = property.find('.', start);
        parts.push_back(
            property.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // With empty parts ruled out, an empty channelText further down can only mean that no channel
    // was written.
    if (std::any_of(parts.begin(), parts.end(), [](std::string_view p) { return p.empty(); })) {
        error = "expected \"[childPath:]property\", e.g. \"Panel:localPosition\" or \"Panel:Image.color\"";
        return false;
    }
    out.channel = -1;
    std::string_view channelText;
    const std::string_view head = parts[0];
    // The built-in names are tried first; any other head is taken as a type name and needs a field
    // after it.
    if (head == "localPosition" || head == "localRotation" || head == "localScale" || head == "active") {
        out.property = head == "localPosition"   ? CurveProperty::LocalPosition
                       : head == "localRotation" ? CurveProperty::LocalRotation
                       : head == "localScale"    ? CurveProperty::LocalScale
                                                 : CurveProperty::Active;
        if (parts.size() > 2) {
            error = "too many '.' parts in the property";
            return false;
        }
        if (parts.size() == 2) channelText = parts[1];
    } else {
        if (parts.size() < 2 || parts.size() > 3) {
            error = "unknown property '" + std::string(property) +
                    "': use localPosition, localRotation, localScale, active or Type.field";
            return false;
        }
        out.property = CurveProperty::Field;
        // The type and field are kept as plain pointers to the reflection data; the target does
        // not own them.
        out.componentType = TypeRegistry::instance().find(Name(parts[0]));
        if (!out.componentType) {
            error = "no component type '" + std::string(parts[0]) + "'";
            return false;
        }
        out.field = out.componentType->findField(Name(parts[1]));
        if (!out.field) {
            error =
                "component type '" + std::string(parts[0]) + "' has no field '" + std::string(parts[1]) + "'";
            return false;
        }
        if (fieldChannelCount(*out.field) == 0) {
            error = "field '" + std::string(parts[0]) + "." + std::string(parts[1]) + "' is a " +
                    out.field->typeName() + ", not a number, bool, vector or colour";
            return false;
        }
        if (parts.size() == 3) channelText = parts[2];
    }
    // Can be asked only now, since the count depends on property and field, both set above.
    const int channels = out.channelCount();
    if (!channelText.empty()) {
        // A suffix must be a single letter; digits are accepted only through the "channel" key
        // that readCurve handles. "localPosition.w" maps to 3 and fails against a count of 3.
        const int c = channelText.size() == 1 ? channelFromLetter(channelText[0]) : -1;
        if (c < 0 || c >= channels) {
            error = "channel '" + std::string(channelText) + "' does not exist: the property has " +
                    std::to_string(channels) + (channels == 1 ? " channel" : " channels");
            return false;
        }
        out.channel = c;
    } else if (channels == 1) {
        out.channel = 0;
    }
    return true;
}

int CurveTarget::channelCount() const {
    switch (property) {
    case CurveProperty::LocalPosition:
    case CurveProperty::LocalRotation:
    case CurveProperty::LocalScale:
        return 3;
    case CurveProperty::Active:
        return 1;
    case CurveProperty::Field:
        // A Field target whose field is not set has no channels.
        return field ? fieldChannelCount(*field) : 0;
    }
    return 0;
}

// ---------------------------------------------------------------- AnimationClip

AnimationClip::AnimationClip(Name name, float length, bool loop, std::vector<ClipCurve> curves,
                             std::vector<AnimationEvent> events, std::string source)
    : name_(name), length_(length), loop_(loop), curves_(std::move(curves)), events_(std::move(events)),
      source_(std::move(source)) {
    // forEachEventPassed fires events in list order, so they must be sorted by time. The stable
    // sort keeps events with equal times in the order they were given.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// With a length of 2, a play time of 5 gives 1 when looping and 2 when not. A looping time of
// exactly 4 gives 0, so a full pass lands on the start and not the end.
double AnimationClip::clipTime(double playTime, bool looping) const {
    if (playTime <= 0.0) return 0.0;
    // The length test keeps fmod from dividing by 0, which would yield NaN; a clip of length 0
    // falls through to the clamp and gives 0.
    if (looping && length_ > 0.f) return std::fmod(playTime, static_cast<double>(length_));
    return std::min(playTime, static_cast<double>(length_));
}

std::shared_ptr<AnimationClip> AnimationClip::parse(std::string_view text, const std::string& source,
                                                    std::string_view defaultName, std::string& error) {
    Problems problems(source);
    Json root;
    // Without a root object there is nothing further to check, so this is the one problem that
    // ends the load at once.
    if (!anim_detail::parseObject(text, root, "clip", problems)) {
        error = problems.text();
        return nullptr;
    }
    problems.checkKeys(root, {"name", "length", "loop", "curves", "events"}, "");

    std::string name(defaultName);
    if (auto it = root.find("name"); it != root.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
            name = it->get<std::string>();
        else
            problems.add("", "\"name\" must be a non-empty string");
    }
    bool loop = false;
    if (auto it = root.find("loop"); it != root.end()) {
        if (it->is_boolean())
            loop = it->get<bool>();
        else
            problems.add("", "\"loop\" must be true or false");
    }
    std::vector<ClipCurve> curves;
    if (auto it = root.find("curves"); it != root.end()) {
        if (!it->is_array())
            problems.add("", "\"curves\" must be an array");
        else
            for (size_t i = 0; i < it->size(); ++i)
                readCurve((*it)[i], "curves[" + std::to_string(i) + "]", curves, problems);
    }
    std::vector<AnimationEvent> events;
    // Rejected entries leave gaps: if entry 0 is bad and entry 1 good, events[0] came from entry
    // 1. Messages below use this to name the entry as the file numbers it.
    std::vector<size_t> eventEntry; // which "events" entry each event came from
    if (auto it = root.find("events"); it != root.end()) {
        if (!it->is_array())
            problems.add("", "\"events\" must be an array");
        else
            for (size_t i = 0; i < it->size(); ++i)
                if (readEvent((*it)[i], "events[" + std::to_string(i) + "]", events, problems))
                    eventEntry.push_back(i);
    }

    // A length in the file wins. Otherwise the latest key or event decides: keys ending at 1.0 and
    // an event at 1.5 give 1.5, and a clip with neither gets 0.
    float length = 0.f;
    if (auto it = root.find("length"); it != root.end()) {
        if (it->is_number() && it->get<float>() >= 0.f)
            length = it->get<float>();
        else
            problems.add("", "\"length\" must be a number of seconds, 0 or more");
    } else {
        for (const ClipCurve& c : curves)
            length = std::max(length, c.curve.lastKeyTime());
        for (const AnimationEvent& e : events)
            length = std::max(length, e.time);
    }
    // clipTime can wrap only by a length above 0.
    if (loop && !(length > 0.f)) problems.add("", "a looping clip needs a length above 0");
    // An event exactly at the length is allowed. This must run before the constructor sorts the
    // events, as eventEntry matches them in file order.
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].time > length)
            problems.add("events[" + std::to_string(eventEntry[i]) + "] '" +
                             std::string(events[i].function.str()) + "'",
                         "time " + std::to_string(events[i].time) + " s is past the clip's length of " +
                             std::to_string(length) + " s");
    // readCurve returns nothing, so this is where its failures take effect: one recorded problem
    // discards all that was read.
    if (problems.any()) {
        error = problems.text();
        return nullptr;
    }
    return std::make_shared<AnimationClip>(Name(name), length, loop, std::move(curves), std::move(events),
                                           source);
}

std::shared_ptr<AnimationClip> AnimationClip::load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    // Here error is left as readTextFile set it, as no Problems object exists yet.
    if (!anim_detail::readTextFile(file, text, error)) return nullptr;
    std::string name = file.filename().string();
    // "door_open.json" becomes "door_open". The size test leaves a file called just ".json" with
    // its name, not an empty one. A "name" in the text still overrides this.
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    return parse(text, file.generic_string(), name, error);
}

} // namespace eng
