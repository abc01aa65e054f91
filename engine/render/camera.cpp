/*
 * Builds a camera's view and projection matrices and converts with them between world points and
 * target pixels. Both conversions start from viewportPixels and take the aspect from its rounded
 * size, so they agree with each other. The viewport counts y up from the bottom while pixels count
 * down from the top, hence the flip in each.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace eng::gfx {

glm::mat4 Camera::viewMatrix() const {
    // The inverse of a rigid transform; scale in the camera object is ignored on purpose.
    const glm::vec3 x = glm::normalize(glm::vec3(transform[0]));
    const glm::vec3 y = glm::normalize(glm::vec3(transform[1]));
    const glm::vec3 z = glm::normalize(glm::vec3(transform[2]));
    const glm::vec3 p = glm::vec3(transform[3]);
    // The camera's axes go into the rows, which inverts the rotation, and the last column brings
    // the eye to the origin. An unturned camera at (0, 0, 5) gets (0, 0, -5) there.
    glm::mat4 view(1.0f);
    view[0] = glm::vec4(x.x, y.x, z.x, 0.0f);
    view[1] = glm::vec4(x.y, y.y, z.y, 0.0f);
    view[2] = glm::vec4(x.z, y.z, z.z, 0.0f);
    view[3] = glm::vec4(-glm::dot(x, p), -glm::dot(y, p), -glm::dot(z, p), 1.0f);
    return view;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    aspect = std::max(aspect, 1e-4f);
    // Values from a scene file: keep the planes in front of the eye and apart.
    const float zNear = std::max(nearPlane, 1e-4f), zFar = std::max(farPlane, zNear * 1.001f);
    if (projection == Projection::Orthographic) {
        const float h = std::max(orthographicSize, 1e-4f), w = h * aspect;
        return glm::ortho(-w, w, -h, h, zNear, zFar);
    }
    // The clamp keeps the tangent of the half angle above zero and finite.
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, zNear, zFar);
}

Rect viewportPixels(const Camera& camera, glm::vec2 targetSize) {
    const Rect& v = camera.viewport;
    const float x0 = std::clamp(v.x, 0.0f, 1.0f), y0 = std::clamp(v.y, 0.0f, 1.0f);
    const float x1 = std::clamp(v.x + v.width, 0.0f, 1.0f), y1 = std::clamp(v.y + v.height, 0.0f, 1.0f);
    // Edges are rounded, not sizes, so neighbours meet without a gap: two halves of 101 pixels
    // become 0..51 and 51..101.
    Rect r;
    r.x = std::round(x0 * targetSize.x);
    r.y = std::round(y0 * targetSize.y);
    r.width = std::max(std::round(x1 * targetSize.x) - r.x, 0.0f);
    r.height = std::max(std::round(y1 * targetSize.y) - r.y, 0.0f);
    return r;
}

glm::vec3 worldToScreenPoint(const Camera& camera, glm::vec2 targetSize, const glm::vec3& world) {
    const Rect vp = viewportPixels(camera, targetSize);
    const glm::vec4 viewPos = camera.viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = camera.projectionMatrix(vp.width / std::max(vp.height, 1.0f)) * viewPos;
    // Avoids dividing by zero level with the eye. A negative w stays, so a point behind the camera
    // still gets a pixel and callers must check z.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const float px = vp.x + (ndc.x * 0.5f + 0.5f) * vp.width;
    const float pyUp = vp.y + (ndc.y * 0.5f + 0.5f) * vp.height;
    return {px, targetSize.y - pyUp, -viewPos.z};
}

Ray screenPointToRay(const Camera& camera, glm::vec2 targetSize, glm::vec2 pixel) {
    const Rect vp = viewportPixels(camera, targetSize);
    const glm::vec2 ndc((pixel.x - vp.x) / std::max(vp.width, 1.0f) * 2.0f - 1.0f,
                        ((targetSize.y - pixel.y) - vp.y) / std::max(vp.height, 1.0f) * 2.0f - 1.0f);
    const glm::mat4 inv =
        glm::inverse(camera.projectionMatrix(vp.width / std::max(vp.height, 1.0f)) * camera.viewMatrix());
    // Two depths are unprojected, as orthographic rays do not start from a common eye.
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

} // namespace eng::gfx
