#pragma once
// Small value types shared by the renderer's public headers.

#include <cstdint>
#include <glm/glm.hpp>

namespace eng::gfx {

// A small handle to something owned by the Renderer or a RenderScene. Zero generation is null;
// a slot's generation changes when it is freed, so a stale handle is detected, never reused.
template <class Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool isNull() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(Handle a, Handle b) = default;
};

using MeshHandle = Handle<struct MeshTag>;
using TextureHandle = Handle<struct TextureTag>;
using MaterialHandle = Handle<struct MaterialTag>;
using InstanceHandle = Handle<struct InstanceTag>;
using CameraHandle = Handle<struct CameraTag>;
using LightHandle = Handle<struct LightTag>;
using LineHandle = Handle<struct LineTag>;
using SpriteHandle = Handle<struct SpriteTag>;
using ParticleSystemHandle = Handle<struct ParticleSystemTag>;

// Fonts live as long as the FontCache that loaded them; 0 is "no font".
using FontId = uint32_t;

// Colours are RGBA in 0..1, in the same (display) space as the pixels they end up as.
using Color = glm::vec4;

inline Color rgb(uint32_t hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
}

// Packs a 0..1 colour into RGBA8 as laid out in memory (r first).
uint32_t packRgba8(const Color& c);
Color unpackRgba8(uint32_t packed);

enum class BlendMode : uint8_t {
    Opaque,      // depth-written, drawn front to back with the other opaque things
    Transparent, // alpha blended, sorted back to front, no depth write
    Additive,    // added onto what is behind (flashes, sparks), sorted with the transparent ones
};

// Axis-aligned box; empty while min > max.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    bool empty() const { return min.x > max.x; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    void grow(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void grow(const Bounds& b) {
        if (b.empty()) return;
        grow(b.min);
        grow(b.max);
    }
    // The box that holds this one after the affine transform m.
    Bounds transformed(const glm::mat4& m) const;
};

// A rectangle; what its units are (pixels, canvas units, 0..1 of a viewport) depends on its user.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace eng::gfx
