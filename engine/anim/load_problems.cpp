/*
 * Collects the errors of one file as text lines, so a reader can carry on after a bad key and
 * report several problems together. parseObject() and checkKeys() add to the collector, while
 * readTextFile() reports through its own error string.
 */
#include "engine/anim/load_problems.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng::anim_detail {

// Source "a.json", where "tracks" and problem "missing" give "a.json: tracks: missing"; an empty
// where drops the middle part. The newline goes before each later entry, so the text does not end
// with one.
void LoadProblems::add(const std::string& where, const std::string& problem) {
    if (!text_.empty()) text_ += '\n';
    text_ += source_ + ": " + (where.empty() ? "" : where + ": ") + problem;
}

// Keys must match exactly, including case. Unknown ones are reported but stay in the object.
void LoadProblems::checkKeys(const nlohmann::json& object, std::initializer_list<const char*> known,
                             const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
        if (!ok) add(where, "unknown key \"" + it.key() + "\"");
    }
}

std::string describe(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a bool";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array of " + std::to_string(j.size());
    return "an object";
}

bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.generic_string() + ": cannot be opened";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool parseObject(std::string_view text, nlohmann::json& out, const char* what, LoadProblems& problems) {
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        problems.add("", std::string("malformed JSON: ") + e.what());
        return false;
    }
    if (!out.is_object()) {
        problems.add("", std::string("a ") + what + " file holds one object, found " + describe(out));
        return false;
    }
    return true;
}

} // namespace eng::anim_detail
