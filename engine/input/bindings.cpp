/*
 * Turns a JSON document into a Bindings value, all or nothing. loadBindingsFile reads the file's
 * bytes and hands them to parseBindings, which walks the document with one Reader shared by the
 * read functions below. A function that meets a bad value reports it and goes on where it can, so
 * one run can list several problems. Entries built from bad data may therefore sit in the result
 * until parseBindings asks failed() at the end and drops the whole of it.
 */
#include "engine/input/bindings.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using nlohmann::json;

// Collects problems of one document; every message names the file and the entry.
class Reader {
public:
    // Keeps a view of the name and a reference to the list, so both must outlive the Reader.
    Reader(std::string_view sourceName, std::vector<std::string>& errors)
        : source_(sourceName), errors_(errors) {}

    // An empty `where` stands for the document as a whole and leaves out the middle part: "source:
    // what" instead of "source: where: what".
    void error(const std::string& where, const std::string& what) {
        errors_.push_back(std::string(source_) + ": " + (where.empty() ? "" : where + ": ") + what);
        failed_ = true;
    }
    bool failed() const { return failed_; }

    void rejectUnknownFields(const json& object, const std::string& where,
                             std::initializer_list<std::string_view> known) {
        // Catches misspelt fields, which the optional reads would otherwise pass over:
        // "sensitivty" would just leave the default in place.
        for (const auto& [field, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known)
                found = found || field == k;
            if (!found) error(where, "unknown field \"" + field + "\"");
        }
    }

    // Reads an optional number into `out`, checking it lies in [lo, hi] (or (lo, hi] if openLow).
    void number(const json& object, const char* field, const std::string& where, float& out, float lo,
                float hi, bool openLow = false) {
        // A missing field is no error: `out` keeps what the caller put there, which is how
        // defaults work. It is left alone after an error too.
        auto it = object.find(field);
        if (it == object.end()) return;
        if (!it->is_number()) {
            error(where, std::string("\"") + field + "\" must be a number");
            return;
        }
        // Checked as a double, before narrowing to float. The limit 0.99f widens to slightly above
        // 0.99, so 0.99 in a document still passes.
        const double v = it->get<double>();
        if (!std::isfinite(v) || v > hi || v < lo || (openLow && v == lo)) {
            std::ostringstream range;
            range << (openLow ? "(" : "[") << lo << ", " << hi << "]";
            error(where, std::string("\"") + field + "\" must be in " + range.str());
            return;
        }
        out = static_cast<float>(v);
    }

    void boolean(const json& object, const char* field, const std::string& where, bool& out) {
        auto it = object.find(field);
        if (it == object.end()) return;
        if (!it->is_boolean()) {
            error(where, std::string("\"") + field + "\" must be true or false");
            return;
        }
        out = it->get<bool>();
    }

    std::vector<InputRef> inputs(const json& object, const char* field, const std::string& where) {
        std::vector<InputRef> result;
        auto it = object.find(field);
        if (it == object.end()) return result;
        if (!it->is_array()) {
            error(where, std::string("\"") + field + "\" must be a list of input names");
            return result;
        }
        for (const json& item : *it) {
            if (!item.is_string()) {
                error(where, std::string("\"") + field + "\" must hold only input names (strings)");
                // Skips just this item, so later bad names in the same list are reported too.
                continue;
            }
            const std::string name = item.get<std::string>();
            if (auto input = inputFromName(name)) {
                result.push_back(*input);
            } else {
                error(where, "unknown input \"" + name + "\" in \"" + field + "\"");
            }
        }
        return result;
    }

private:
    std::string_view source_;
    std::vector<std::string>& errors_;
    // Set by this Reader's own errors, so messages already in the caller's list don't make a parse
    // fail.
    bool failed_ = false;
};

// Runs before the entry has been checked, so it must cope with entries that aren't objects or have
// no usable name; those get the bare label, such as axes[0]. The index counts from 0.
std::string entryLabel(const char* list, size_t index, const json& entry) {
    std::string label = std::string(list) + "[" + std::to_string(index) + "]";
    if (entry.is_object()) {
        auto name = entry.find("name");
        if (name != entry.end() && name->is_string()) label += " \"" + name->get<std::string>() + "\"";
    }
    return label;
}

bool readName(Reader& r, const json& entry, const std::string& where, std::string& out) {
    auto it = entry.find("name");
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
        r.error(where, "needs a \"name\" (a non-empty string)");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

void readAxis(Reader& r, const json& entry, const std::string& where, Bindings& out) {
    if (!entry.is_object()) {
        r.error(where, "must be an object");
        return;
    }
    r.rejectUnknownFields(entry, where,
                          {"name", "positive", "negative", "mouse", "gamepadAxis", "sensitivity", "gravity",
                           "deadZone", "snap", "invert"});
    AxisBinding axis;
    if (!readName(r, entry, where, axis.name)) return;

    const bool hasButtons = entry.contains("positive") || entry.contains("negative");
    const bool hasMouse = entry.contains("mouse");
    const bool hasPad = entry.contains("gamepadAxis");
    // "positive" and "negative" count as one source, so either or both may be given. An entry with
    // "positive" and "mouse" adds up to 2, one without a source to 0; both are refused.
    if (int(hasButtons) + int(hasMouse) + int(hasPad) != 1) {
        r.error(where, "needs exactly one source: \"positive\"/\"negative\", \"mouse\" or \"gamepadAxis\"");
        return;
    }
    if (hasButtons) {
        axis.source = AxisBinding::Source::Buttons;
        axis.positive = r.inputs(entry, "positive", where);
        axis.negative = r.inputs(entry, "negative", where);
        // Defaults that depend on the source must be set before the number() calls below, which
        // replace them with the document's values. {"name": "Horizontal", "gamepadAxis": "LeftX"}
        // ends with sensitivity 1, and keeps gravity 3 and dead zone 0 from AxisBinding.
        axis.sensitivity = 3;
        axis.gravity = 3;
        axis.deadZone = 0.001f;
    } else if (hasMouse) {
        const json& m = entry.at("mouse");
        const std::string which = m.is_string() ? m.get<std::string>() : "";
        if (which == "X")
            axis.source = AxisBinding::Source::MouseX;
        else if (which == "Y")
            axis.source = AxisBinding::Source::MouseY;
        else if (which == "Wheel")
            axis.source = AxisBinding::Source::MouseWheel;
        else
            r.error(where, "\"mouse\" must be \"X\", \"Y\" or \"Wheel\"");
        axis.sensitivity = 0.1f;
    } else {
        const json& p = entry.at("gamepadAxis");
        auto padAxis = p.is_string() ? gamepadAxisFromName(p.get<std::string>()) : std::nullopt;
        if (padAxis) {
            axis.source = AxisBinding::Source::GamepadAxis;
            axis.gamepadAxis = *padAxis;
        } else {
            // dump() writes the value as JSON text, so the message can show a number or a list as
            // well as a string.
            r.error(where, "unknown gamepad axis " + p.dump() +
                               " (LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)");
        }
        axis.sensitivity = 1;
    }
    // Sensitivity must be above 0, so a reversed axis needs "invert" rather than a negative scale.
    // Gravity and dead zone may be 0.
    r.number(entry, "sensitivity", where, axis.sensitivity, 0, 1e6f, true);
    r.number(entry, "gravity", where, axis.gravity, 0, 1e6f);
    r.number(entry, "deadZone", where, axis.deadZone, 0, 0.99f);
    r.boolean(entry, "snap", where, axis.snap);
    r.boolean(entry, "invert", where, axis.invert);
    out.axes.push_back(std::move(axis));
}

void readButton(Reader& r, const json& entry, const std::string& where, Bindings& out) {
    if (!entry.is_object()) {
        r.error(where, "must be an object");
        return;
    }
    r.rejectUnknownFields(entry, where, {"name", "inputs"});
    ButtonBinding button;
    if (!readName(r, entry, where, button.name)) return;
    // Needs its own check because inputs() takes a missing field for an empty list. A list that is
    // present but empty is accepted.
    if (!entry.contains("inputs")) r.error(where, "needs \"inputs\" (a list of input names)");
    button.inputs = r.inputs(entry, "inputs", where);
    out.buttons.push_back(std::move(button));
}

void readGamepad(Reader& r, const json& doc, Bindings& out) {
    auto it = doc.find("gamepad");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        r.error("gamepad", "must be an object");
        return;
    }
    r.rejectUnknownFields(*it, "gamepad", {"stickDeadZone", "triggerDeadZone", "buttonThreshold"});
    // Dead zones must stay below 1: GamepadSet divides by 1 - deadZone to rescale what lies
    // beyond.
    r.number(*it, "stickDeadZone", "gamepad", out.gamepad.stickDeadZone, 0, 0.99f);
    r.number(*it, "triggerDeadZone", "gamepad", out.gamepad.triggerDeadZone, 0, 0.99f);
    r.number(*it, "buttonThreshold", "gamepad", out.gamepad.buttonThreshold, 0, 1, true);
}

void readMouseLook(Reader& r, const json& doc, Bindings& out) {
    auto it = doc.find("mouseLook");
    if (it == doc.end()) return;
    const std::string v = it->is_string() ? it->get<std::string>() : "";
    if (v == "captured")
        out.mouseLook = MouseLook::Captured;
    else if (v == "capturedOrRightButton")
        out.mouseLook = MouseLook::CapturedOrRightButton;
    else if (v == "always")
        out.mouseLook = MouseLook::Always;
    else
        r.error("mouseLook", "must be \"captured\", \"capturedOrRightButton\" or \"always\"");
}

// Both lists are required, unlike "mouseLook" and "gamepad", but may be empty. Entries are read in
// document order, and `readEntry` appends what it accepts to `out`.
template <typename ReadEntry>
void readList(Reader& r, const json& doc, const char* list, ReadEntry readEntry, Bindings& out) {
    auto it = doc.find(list);
    if (it == doc.end() || !it->is_array()) {
        r.error("", std::string("needs \"") + list + "\" (a list)");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i)
        readEntry(r, (*it)[i], entryLabel(list, i, (*it)[i]), out);
}

} // namespace

std::optional<Bindings> parseBindings(std::string_view text, std::string_view sourceName,
                                      std::vector<std::string>& errors) {
    Reader r(sourceName, errors);
    json doc;
    // Without a parsed object there is nothing to walk, so this step and the next return at once
    // instead of gathering more problems.
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        r.error("", std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        r.error("", "must be a JSON object");
        return std::nullopt;
    }
    r.rejectUnknownFields(doc, "", {"mouseLook", "gamepad", "axes", "buttons"});
    Bindings result;
    readMouseLook(r, doc, result);
    readGamepad(r, doc, result);
    readList(r, doc, "axes", readAxis, result);
    readList(r, doc, "buttons", readButton, result);
    if (r.failed()) return std::nullopt;
    return result;
}

std::optional<Bindings> loadBindingsFile(const std::string& path, std::vector<std::string>& errors) {
    // Binary mode hands the parser the bytes as stored. An empty file arrives as empty text and is
    // reported as malformed JSON.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        errors.push_back(path + ": cannot be opened");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseBindings(text.str(), path, errors);
}

} // namespace eng
