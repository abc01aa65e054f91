#pragma once
// A view into a RenderScene. Cameras draw in order of depth (lowest first) into their viewport;
// a higher camera that clears only depth draws over the ones before it (a first-person weapon).

#include <cstdint>

#include "engine/render/render_types.h"

namespace eng::gfx {

enum class Projection : uint8_t { Perspective, Orthographic };

enum class ClearMode : uint8_t {
    Sky,        // vertical gradient by view direction (and depth)
    SolidColor, // clearColor (and depth)
    DepthOnly,  // keep the colour of the cameras before, start with empty depth
    Nothing,
};

struct SkyGradient {
    Color top{0.24f, 0.45f, 0.78f, 1.0f};     // straight up
    Color horizon{0.75f, 0.85f, 0.93f, 1.0f}; // level
    Color bottom{0.52f, 0.56f, 0.6f, 1.0f};   // straight down
};

struct Camera {
    // The camera object's world matrix; it looks down its -Z, up +Y. A mirroring matrix (negative
    // determinant) mirrors the view, and the triangles that face the camera are then the ones
    // that wind clockwise in world space: the renderer flips its front-face test to match.
    glm::mat4 transform{1.0f};
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f; // vertical, degrees
    float nearPlane = 0.1f;    // metres
    float farPlane = 500.0f;
    float orthographicSize = 5.0f; // half the visible height in world units
    ClearMode clear = ClearMode::Sky;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    SkyGradient sky;
    float depth = 0.0f;                    // draw order: lower first
    uint32_t cullingMask = 0xffffffffu;    // layers it draws (bit n = layer n)
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f}; // 0..1 of the target, origin bottom-left
    bool enabled = true;

    glm::vec3 position() const { return glm::vec3(transform[3]); }
    glm::vec3 forward() const { return -glm::normalize(glm::vec3(transform[2])); }
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f}; // unit length
};

// Pixel rectangle (origin bottom-left) of the camera's viewport in a target of targetSize.
Rect viewportPixels(const Camera& camera, glm::vec2 targetSize);
// World point to target pixels: x right, y down from the top-left (like UI), z the distance in
// front of the camera (negative: behind it).
glm::vec3 worldToScreenPoint(const Camera& camera, glm::vec2 targetSize, const glm::vec3& world);
// Target pixel (y down from the top-left) to a ray from the near plane into the scene.
Ray screenPointToRay(const Camera& camera, glm::vec2 targetSize, glm::vec2 pixel);

} // namespace eng::gfx
