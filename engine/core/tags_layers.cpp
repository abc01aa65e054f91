/*
 * Maps layer names to bit positions and keeps a list of distinct tags, starting from built-in
 * defaults. load lays the file over what is already there: listed layers are overwritten, new tags
 * are appended and the rest stays. mask goes through layerFromName to turn names into bits.
 */
#include "engine/core/tags_layers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace eng {

TagsAndLayers::TagsAndLayers() {
    // Slot 3 and slots 6 to 31 stay empty, which means unnamed.
    layers_[0] = "Default";
    layers_[1] = "TransparentFX";
    layers_[2] = "Ignore Raycast";
    layers_[4] = "Water";
    layers_[5] = "UI";
    for (const char* t :
         {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"})
        tags_.emplace_back(t);
}

Name TagsAndLayers::untagged() {
    static const Name n("Untagged");
    return n;
}

bool TagsAndLayers::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    // The last argument turns exceptions off, so a syntax error gives a discarded value that the
    // next check catches.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file.string() + ": malformed JSON";
        return false;
    }
    if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            // Stays -1 when stoi throws, so a key that is not a number fails the range check
            // below.
            int index = -1;
            try {
                index = std::stoi(key);
            } catch (...) {
            }
            if (index < 0 || index > 31 || !value.is_string()) {
                error = file.string() + ": layer '" + key + "' must be a number 0..31 with a name";
                return false;
            }
            // Stored as it is read: entries before a rejected one remain in effect after load
            // returns false.
            layers_[static_cast<size_t>(index)] = value.get<std::string>();
        }
    }
    if (auto it = j.find("tags"); it != j.end() && it->is_array())
        for (auto& t : *it)
            if (t.is_string()) addTag(Name(t.get<std::string>()));
    return true;
}

// The lowest matching index wins. Empty slots are skipped, so an empty name gives -1 and not the
// first unnamed layer.
int TagsAndLayers::layerFromName(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].empty() && layers_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& TagsAndLayers::layerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers_[static_cast<size_t>(layer)] : none;
}

void TagsAndLayers::setLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) layers_[static_cast<size_t>(layer)] = std::move(name);
}

// Unknown names add no bit. With the defaults, "Default" and "UI" are layers 0 and 5, giving 1 |
// 32 = 33.
LayerMask TagsAndLayers::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    for (auto n : names)
        if (int l = layerFromName(n); l >= 0) m |= 1u << l;
    return m;
}

bool TagsAndLayers::isKnownTag(Name tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void TagsAndLayers::addTag(Name tag) {
    if (!isKnownTag(tag)) tags_.push_back(tag);
}

} // namespace eng
