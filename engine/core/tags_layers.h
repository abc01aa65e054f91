#pragma once
// The project's tags and its 32 named layers, read from content/project/tags_layers.json.
// Layer masks are 32-bit sets, bit i for layer i.

#include "engine/core/name.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class TagsAndLayers {
public:
    TagsAndLayers();
    // Replaces the defaults with the file's; false (with the reason) when it cannot be read.
    bool load(const std::filesystem::path& file, std::string& error);

    // -1 for an unknown name.
    int layerFromName(std::string_view name) const;
    const std::string& layerName(int layer) const;
    void setLayerName(int layer, std::string name);
    LayerMask mask(std::initializer_list<std::string_view> layerNames) const;

    bool isKnownTag(Name tag) const;
    void addTag(Name tag);
    const std::vector<Name>& tagList() const { return tags_; }

    static Name untagged();

private:
    std::array<std::string, 32> layers_;
    std::vector<Name> tags_;
};

} // namespace eng
