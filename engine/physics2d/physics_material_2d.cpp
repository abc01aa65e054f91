/*
 * Builds 2D surface materials, either from a JSON file or directly from two numbers. The loader is
 * registered during static initialisation, so the asset system can call load without any set-up
 * call. Loading parses the file, refuses unknown keys, then checks each value's type and range,
 * stopping at the first problem with null and a message that starts with the file's path.
 */
#include "engine/physics2d/physics_material_2d.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Material files are outside data: a typo in a key or a value out of range is reported, not
// silently replaced by a default.
bool readValue(const nlohmann::json& j, const char* key, float low, float high, const char* range, float& out,
               std::string& error) {
    auto it = j.find(key);
    // A missing key is no error: out keeps the default it came with.
    if (it == j.end()) return true;
    // The type test comes first because get<double>() throws on a value such as a string.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("'") + key + "' must be a number";
        return false;
    }
    double v = it->get<double>();
    // Both ends are allowed. A bounciness of 1.5 gives "'bounciness' must be between 0 and 1,
    // found 1.5".
    if (v < low || v > high) {
        error = std::string("'") + key + "' must be " + range + ", found " + it->dump();
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

const bool kLoaderRegistered = [] {
    Assets::registerLoader<PhysicsMaterial2D>(&PhysicsMaterial2D::load);
    return true;
}();

} // namespace

AssetRef<PhysicsMaterial2D> PhysicsMaterial2D::make(float friction, float bounciness) {
    return AssetRef<PhysicsMaterial2D>("", std::make_shared<PhysicsMaterial2D>(friction, bounciness));
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::load(const std::filesystem::path& file,
                                                           std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return nullptr;
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file.string() + ": expected a JSON object {\"friction\": .., \"bounciness\": ..}";
        return nullptr;
    }
    // readValue accepts missing keys, so without this loop a misspelt "frction" would quietly
    // leave friction at 0.4.
    for (const auto& [key, value] : j.items()) {
        if (key != "friction" && key != "bounciness") {
            error = file.string() + ": unknown key '" + key + "' (friction, bounciness)";
            return nullptr;
        }
    }
    auto material = std::make_shared<PhysicsMaterial2D>();
    std::string problem;
    if (!readValue(j, "friction", 0.0f, 1e6f, "zero or more", material->friction, problem) ||
        !readValue(j, "bounciness", 0.0f, 1.0f, "between 0 and 1", material->bounciness, problem)) {
        error = file.string() + ": " + problem;
        return nullptr;
    }
    return material;
}

} // namespace eng
