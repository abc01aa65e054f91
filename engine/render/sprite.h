#pragma once
// A textured quad in the world: decals, signs, pickups' icons, the 2D mini-game's art.

#include <cstdint>

#include "engine/render/render_types.h"

namespace eng::gfx {

struct Sprite {
    TextureHandle texture{};                  // none: plain colour
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height within the texture, 0..1
    Color color{1.0f};
    glm::vec2 size{1.0f, 1.0f};  // world units before the transform's scale
    glm::vec2 pivot{0.5f, 0.5f}; // 0..1 of size; (0.5, 0.5) is the centre
    glm::mat4 transform{1.0f};   // the quad lies in the transform's XY plane
    bool billboard = false;      // turn to face the camera, keeping transform's position
    bool flipX = false, flipY = false;
    BlendMode blend = BlendMode::Transparent;
    int sortingOrder = 0; // among sprites, higher draws later (on top)
    uint32_t layer = 0;
    bool enabled = true;
};

} // namespace eng::gfx
