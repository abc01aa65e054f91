/*
 * Keeps one light record in the render scene in step with this component. Creation fills a fresh
 * record with pose and fields and stores its handle. Later changes find the record by that handle
 * and rewrite only the pose or only the fields, and a lookup that finds nothing ends the update.
 */
#include "engine/render/light_component.h"

#include "engine/render/render_system.h"

namespace eng {
namespace {

void writePose(gfx::Light& out, const glm::mat4& world) {
    out.position = glm::vec3(world[3]);
    const glm::vec3 forward(world[2]);
    const float length = glm::length(forward);
    // The axis carries the object's Z scale, hence the division; at zero scale world +Z stands in.
    out.direction = length > 0.f ? forward / length : glm::vec3(0, 0, 1);
}

} // namespace

void Light::writeFields(gfx::Light& out) const {
    out.type = lightType == LightType::Directional ? gfx::LightType::Directional : gfx::LightType::Point;
    out.color = {color.r, color.g, color.b};
    out.intensity = intensity;
    out.range = range;
    out.cullingMask = cullingMask;
}

void Light::createBackend(RenderSystem& system, const glm::mat4& world) {
    gfx::Light l;
    writePose(l, world);
    writeFields(l);
    handle_ = system.scene()->createLight(l);
}

void Light::releaseBackend(RenderSystem& system) {
    system.scene()->destroyLight(handle_);
    handle_ = {};
}

void Light::transformChanged(RenderSystem& system, const glm::mat4& world) {
    if (gfx::Light* l = system.scene()->light(handle_)) writePose(*l, world);
}

void Light::syncFields(RenderSystem& system) {
    if (gfx::Light* l = system.scene()->light(handle_)) writeFields(*l);
}

} // namespace eng
