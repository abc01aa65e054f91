/*
 * Copies the component's ambient and fog fields into the render scene's environment on every late
 * update, and puts a default environment back on disable. Both do nothing when there is no render
 * system or scene.
 */
#include "engine/render/scene_environment.h"

#include "engine/render/render_scene.h"
#include "engine/render/render_system.h"

namespace eng {

namespace {
glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

void SceneEnvironment::LateUpdate() {
    RenderSystem* rs = RenderSystem::find(World::require());
    gfx::RenderScene* scene = rs ? rs->scene() : nullptr;
    if (!scene) return;
    gfx::Environment& env = scene->environment();
    env.ambientSky = rgb(ambientSky);
    env.ambientGround = rgb(ambientGround);
    env.fog = fog;
    env.fogColor = {fogColor.r, fogColor.g, fogColor.b, fogColor.a};
    env.fogStart = fogStart;
    // A fogEnd at or before fogStart becomes one metre past it: start 30 with end 20 gives 31.
    env.fogEnd = fogEnd > fogStart ? fogEnd : fogStart + 1.f;
}

void SceneEnvironment::OnDisable() {
    RenderSystem* rs = RenderSystem::find(World::require());
    if (gfx::RenderScene* scene = rs ? rs->scene() : nullptr) scene->environment() = gfx::Environment{};
}

}  // namespace eng
