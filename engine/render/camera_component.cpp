/*
 * Keeps a backend camera in step with the component's fields and transform. createBackend adds it
 * to the render scene and keeps its handle, transformChanged and syncFields write later changes
 * into it, and releaseBackend destroys it. The screen conversions do not use that camera: they
 * build a temporary one through toBackend, so they see the current fields even before a sync. They
 * also flip y, because the component counts it from the bottom and the backend from the top.
 */
#include "engine/render/camera_component.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {

// The engine's camera looks along +Z with +X on the right; the backend's looks along -Z. The
// view is the object's matrix with Z mirrored: +X stays on the right of the picture. (A turn
// about Y would put +X on the left.) The backend sees the mirror and flips its winding test.
glm::mat4 viewTransform(const glm::mat4& world) {
    glm::mat4 m = world;
    // Column 2 is the object's Z axis; position stays in column 3. For an unturned object it
    // becomes (0, 0, -1), and the backend, looking along its negative, faces +Z.
    m[2] = -m[2];
    return m;
}

glm::vec4 rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

gfx::ClearMode clearModeOf(CameraClearFlags flags) {
    switch (flags) {
    case CameraClearFlags::Sky:
        return gfx::ClearMode::Sky;
    case CameraClearFlags::SolidColor:
        return gfx::ClearMode::SolidColor;
    case CameraClearFlags::Depth:
        return gfx::ClearMode::DepthOnly;
    case CameraClearFlags::Nothing:
        return gfx::ClearMode::Nothing;
    }
    // Reached only with a value outside the enumerators.
    return gfx::ClearMode::Sky;
}

glm::vec2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

} // namespace

Camera* Camera::main() {
    static const Name mainTag("MainCamera");
    World* world = World::current();
    if (!world) return nullptr;
    // With several tagged cameras the first one found wins, whatever its depth.
    for (SceneObject* o : world->findAllWithTag(mainTag)) {
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && c->type().isA(Camera::staticType()))
                return static_cast<Camera*>(c.get());
    }
    return nullptr;
}

// Used by creation, syncing and toBackend alike, so a field added here reaches them together. The
// transform is left out because it is set separately.
void Camera::writeFields(gfx::Camera& out) const {
    out.projection = orthographic ? gfx::Projection::Orthographic : gfx::Projection::Perspective;
    out.fieldOfView = fieldOfView;
    out.nearPlane = nearClipPlane;
    out.farPlane = farClipPlane;
    out.orthographicSize = orthographicSize;
    out.clear = clearModeOf(clearFlags);
    out.clearColor = rgba(backgroundColor);
    out.sky.top = rgba(skyTopColor);
    out.sky.horizon = rgba(skyHorizonColor);
    out.sky.bottom = rgba(skyBottomColor);
    out.depth = depth;
    out.cullingMask = cullingMask;
    out.viewport = {rect.x, rect.y, rect.z, rect.w};
}

gfx::Camera Camera::toBackend() const {
    gfx::Camera c;
    c.transform = viewTransform(transform().localToWorld());
    writeFields(c);
    return c;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 size = screenSize();
    const glm::vec3 p = gfx::worldToScreenPoint(toBackend(), size, world);
    // On a screen 720 high, a backend y of 100 becomes 620.
    return {p.x, size.y - p.y, p.z};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    const glm::vec2 size = screenSize();
    const gfx::Ray r = gfx::screenPointToRay(toBackend(), size, {screen.x, size.y - screen.y});
    return {r.origin, r.direction};
}

float Camera::aspect() const {
    const glm::vec2 size = screenSize();
    const float w = size.x * rect.z, h = size.y * rect.w;
    // A zero height gives 1 instead of a division by zero. Half the width of a 1920 x 1080 screen
    // gives 960 / 1080, about 0.89.
    return h > 0.f ? w / h : 1.f;
}

void Camera::createBackend(RenderSystem& system, const glm::mat4& world) {
    gfx::Camera c;
    c.transform = viewTransform(world);
    writeFields(c);
    handle_ = system.scene()->createCamera(c);
}

void Camera::releaseBackend(RenderSystem& system) {
    system.scene()->destroyCamera(handle_);
    // Cleared so the component does not go on holding the handle of a destroyed camera.
    handle_ = {};
}

void Camera::transformChanged(RenderSystem& system, const glm::mat4& world) {
    // The camera is looked up by handle at each change and no pointer is kept; if there is none,
    // the change is skipped.
    if (gfx::Camera* c = system.scene()->camera(handle_)) c->transform = viewTransform(world);
}

void Camera::syncFields(RenderSystem& system) {
    if (gfx::Camera* c = system.scene()->camera(handle_)) writeFields(*c);
}

} // namespace eng
