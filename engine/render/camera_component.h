#pragma once
// A view into the world. The camera looks along its object's +Z with +Y up and +X to the right
// of the picture (the engine's axes); every enabled camera draws each frame, lowest depth first,
// into its rect of the screen, showing the layers in its culling mask. A camera that clears
// only depth draws over the ones before it (a first-person weapon over the level).
//
// Screen points are in Screen pixels (engine/ui/canvas.h) with the origin at the bottom-left,
// like the UI's rects; z is the distance in front of the camera.

#include "engine/core/color.h"
#include "engine/core/reflect.h"
#include "engine/core/tags_layers.h"
#include "engine/render/camera.h"
#include "engine/render/ray.h"
#include "engine/render/render_component.h"

namespace eng {

enum class CameraClearFlags { Sky, SolidColor, Depth, Nothing };
ENG_ENUM_NAMES(CameraClearFlags, "Sky", "SolidColor", "Depth", "Nothing")

class Camera : public RenderComponent {
public:
    float fieldOfView = 60.f;    // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000.f; // metres
    bool orthographic = false;
    float orthographicSize = 5.f; // half the visible height, world units
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f}; // SolidColor
    Color skyTopColor{0.24f, 0.45f, 0.78f, 1.f};    // Sky: straight up, level and straight down
    Color skyHorizonColor{0.75f, 0.85f, 0.93f, 1.f};
    Color skyBottomColor{0.52f, 0.56f, 0.6f, 1.f};
    float depth = 0.f;                  // draw order, lower first
    LayerMask cullingMask = kAllLayers; // layers it shows
    glm::vec4 rect{0.f, 0.f, 1.f, 1.f}; // x, y, width, height in 0..1 of the screen, origin bottom-left

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    // World point to a screen point (x, y in Screen pixels from the bottom-left; z metres in front).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // Screen point (Screen pixels from the bottom-left) to a ray from the near plane into the scene.
    Ray screenPointToRay(const glm::vec2& screen) const;
    // Width over height of the camera's part of the screen.
    float aspect() const;

    // The backend's camera for the current fields and transform.
    gfx::Camera toBackend() const;
    gfx::CameraHandle backendHandle() const { return handle_; }

    ENG_COMPONENT(Camera, RenderComponent,
                  ENG_FIELDS(fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize,
                             clearFlags, backgroundColor, skyTopColor, skyHorizonColor, skyBottomColor, depth,
                             cullingMask, rect))

protected:
    void createBackend(RenderSystem& system, const glm::mat4& world) override;
    void releaseBackend(RenderSystem& system) override;
    void transformChanged(RenderSystem& system, const glm::mat4& world) override;
    void syncFields(RenderSystem& system) override;

private:
    void writeFields(gfx::Camera& out) const;

    gfx::CameraHandle handle_;
};

} // namespace eng
