#pragma once

// Project-wide 2D physics settings, read from content/project/physics2d.json when it exists:
//
//   { "gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
//     "queriesHitTriggers": true,
//     "ignoreLayerCollisions": [["Player", "PlayerShots"], [8, 9]] }
//
// Every key is optional. Layers are named as in tags_layers.json or given by number 0..31; each
// listed pair stops colliding (both ways). Everything else collides with everything.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

namespace eng {

class TagsAndLayers;

struct Physics2DSettings {
    glm::vec2 gravity{0.0f, -9.81f}; // m/s^2
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    // Row i: the layers that layer i collides with. Kept symmetric.
    std::array<uint32_t, 32> layerCollisionMasks;

    Physics2DSettings() { layerCollisionMasks.fill(0xFFFFFFFFu); }

    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide); // layers outside 0..31 are ignored

    // Replaces these settings with the file's; false (with the reason, naming the file) when the
    // file cannot be read or holds something that does not fit, leaving the settings as they were.
    bool load(const std::filesystem::path& file, const TagsAndLayers& layers, std::string& error);
};

} // namespace eng
