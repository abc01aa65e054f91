/*
 * Reads the 2D physics settings from JSON and keeps the table of which layers collide. load()
 * parses the file, then readSettings() checks each value as it copies it into a fresh default
 * object, and only a complete success replaces the live settings. The helpers return false with a
 * reason, to which load() adds the file name. Layer pairs go through setLayersCollide(), which
 * writes both rows and so keeps the table symmetric.
 */
#include "engine/physics2d/physics2d_settings.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/tags_layers.h"

namespace eng {

namespace {

bool validLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// Takes a layer as a number or a name and puts both through the same 0..31 test, so a name lookup
// that yields no usable index is reported as unknown. out may hold a rejected value after a
// failure, so use it only when this returns true.
bool readLayer(const nlohmann::json& j, const TagsAndLayers& layers, int& out, std::string& error) {
    if (j.is_number_integer()) {
        out = j.get<int>();
        if (validLayer(out)) return true;
        error = "layer " + j.dump() + " is outside 0..31";
        return false;
    }
    if (j.is_string()) {
        out = layers.layerFromName(j.get<std::string>());
        if (validLayer(out)) return true;
        error = "unknown layer " + j.dump();
        return false;
    }
    error = "a layer must be a name or a number 0..31, found " + j.dump();
    return false;
}

bool readIterations(const nlohmann::json& j, const char* key, int& out, std::string& error) {
    auto it = j.find(key);
    // A missing key is a success that leaves out alone, which is how the default iteration count
    // survives.
    if (it == j.end()) return true;
    if (!it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > 100) {
        error = std::string("'") + key + "' must be a whole number 1..100, found " + it->dump();
        return false;
    }
    out = it->get<int>();
    return true;
}

bool readSettings(const nlohmann::json& j, const TagsAndLayers& layers, Physics2DSettings& s,
                  std::string& error) {
    static const char* const kKeys[] = {"gravity", "velocityIterations", "positionIterations",
                                        "queriesHitTriggers", "ignoreLayerCollisions"};
    // Unknown keys are refused before anything is read, so a misspelt key gives an error instead
    // of silently leaving its default in force.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : kKeys)
            known |= key == k;
        if (!known) {
            error = "unknown key '" + key + "'";
            return false;
        }
    }
    if (auto it = j.find("gravity"); it != j.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !std::isfinite((*it)[0].get<double>()) || !std::isfinite((*it)[1].get<double>())) {
            error = "'gravity' must be [x, y], found " + it->dump();
            return false;
        }
        s.gravity = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    if (!readIterations(j, "velocityIterations", s.velocityIterations, error) ||
        !readIterations(j, "positionIterations", s.positionIterations, error))
        return false;
    if (auto it = j.find("queriesHitTriggers"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "'queriesHitTriggers' must be true or false";
            return false;
        }
        s.queriesHitTriggers = it->get<bool>();
    }
    if (auto it = j.find("ignoreLayerCollisions"); it != j.end()) {
        if (!it->is_array()) {
            error = "'ignoreLayerCollisions' must be an array of layer pairs";
            return false;
        }
        for (const auto& pair : *it) {
            int a = 0;
            int b = 0;
            if (!pair.is_array() || pair.size() != 2) {
                error = "'ignoreLayerCollisions' entries must be [layer, layer], found " + pair.dump();
                return false;
            }
            if (!readLayer(pair[0], layers, a, error) || !readLayer(pair[1], layers, b, error)) return false;
            s.setLayersCollide(a, b, false);
        }
    }
    return true;
}

} // namespace

bool Physics2DSettings::layersCollide(int a, int b) const {
    // A layer outside 0..31 collides with nothing. The test also keeps the array index and the
    // shift below in range.
    if (!validLayer(a) || !validLayer(b)) return false;
    return (layerCollisionMasks[static_cast<size_t>(a)] >> b) & 1u;
}

void Physics2DSettings::setLayersCollide(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) return;
    auto set = [collide](uint32_t& row, int bit) {
        if (collide)
            row |= 1u << bit;
        else
            row &= ~(1u << bit);
    };
    set(layerCollisionMasks[static_cast<size_t>(a)], b);
    set(layerCollisionMasks[static_cast<size_t>(b)], a);
}

bool Physics2DSettings::load(const std::filesystem::path& file, const TagsAndLayers& layers,
                             std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file.string() + ": malformed JSON (expected an object)";
        return false;
    }
    // Starts from the defaults, so keys absent from the file return to their defaults rather than
    // keep the values held before the call.
    Physics2DSettings loaded;
    if (!readSettings(j, layers, loaded, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    *this = loaded;
    return true;
}

} // namespace eng
