#pragma once
// How a surface looks. Materials are shared by handle: many instances, one material, so static
// geometry is batched per material and a change (a hit flash) shows on every user at once.

#include "engine/render/render_types.h"

namespace eng::gfx {

struct Material {
    Color color{1.0f};             // multiplies the texture and the vertex colour
    TextureHandle texture{};       // none: plain colour
    glm::vec2 uvScale{1.0f, 1.0f}; // texture tiling
    glm::vec2 uvOffset{0.0f, 0.0f};
    bool lit = true; // false: colour x texture, no lighting (sky props, screens)
    BlendMode blend = BlendMode::Opaque;
    glm::vec3 emission{0.0f}; // added after lighting; glows in the dark, fog still applies
    float alphaCutoff = 0.0f; // > 0: pixels with alpha below it are discarded (foliage)
    bool doubleSided = false; // draw back faces too (leaves, flags, the inside of things)
    bool fog = true;          // fades into the scene's fog with distance
    int renderQueue = 0;      // draw order among transparent materials: lower first

    friend bool operator==(const Material&, const Material&) = default;
};

} // namespace eng::gfx
