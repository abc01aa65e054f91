/*
 * Turns a renderer's fields into a backend mesh instance plus a material, and keeps the two in
 * step with later edits. The applied_ snapshot drives this: createBackend stores it, and both the
 * setters (through apply) and syncFields compare it with current() and rebuild on a difference.
 * Transform and layer changes skip that path and go straight to the live instance.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

// Aggregate initialisation, so the order must match the members of Applied. Assets are compared by
// pointer: assigning another asset counts as a change, while new contents behind the same pointer
// do not.
MeshRenderer::Applied MeshRenderer::current() const {
    return {primitive, mesh.get(),  color,       texture.get(), textureScale,
            lit,       transparent, doubleSided, isStatic,      emission};
}

void MeshRenderer::createBackend(RenderSystem& system, const glm::mat4& world) {
    applied_ = current();
    gfx::Material m;
    m.color = {color.r, color.g, color.b, color.a};
    if (const Sprite* s = texture.get()) m.texture = system.texture(s->path);
    m.uvScale = textureScale;
    m.lit = lit;
    m.blend = transparent ? gfx::BlendMode::Transparent : gfx::BlendMode::Opaque;
    m.emission = {emission.r, emission.g, emission.b};
    m.doubleSided = doubleSided;
    // The handle is kept because releaseBackend has to give back what was acquired here, once per
    // creation.
    material_ = system.acquireMaterial(m);

    gfx::MeshInstance instance;
    instance.mesh = mesh ? system.meshOf(*mesh.get()) : system.primitiveMesh(primitive);
    instance.material = material_;
    instance.transform = world;
    instance.layer = objectLayer();
    instance.isStatic = isStatic;
    instance_ = system.scene()->createInstance(instance);
}

void MeshRenderer::releaseBackend(RenderSystem& system) {
    system.scene()->destroyInstance(instance_);
    system.releaseMaterial(material_);
    instance_ = {};
    material_ = {};
}

void MeshRenderer::transformChanged(RenderSystem& system, const glm::mat4& world) {
    system.scene()->setTransform(instance_, world);
}

void MeshRenderer::layerChanged(RenderSystem& system, uint32_t layer) {
    system.scene()->setLayer(instance_, layer);
}

void MeshRenderer::syncFields(RenderSystem& system) {
    if (!(current() == applied_)) rebuildBackend(system);
}

// Without a backend the new value just stays in its field, and createBackend reads it later.
// Setting a value equal to the applied one costs a comparison and no rebuild.
void MeshRenderer::apply() {
    if (!hasBackend()) return;
    if (RenderSystem* system = RenderSystem::find(World::require()); system && !(current() == applied_))
        rebuildBackend(*system);
}

void MeshRenderer::setPrimitive(PrimitiveType type) {
    primitive = type;
    apply();
}
void MeshRenderer::setMesh(AssetRef<Mesh> newMesh) {
    mesh = std::move(newMesh);
    apply();
}
void MeshRenderer::setColor(const Color& c) {
    color = c;
    apply();
}
void MeshRenderer::setTexture(AssetRef<Sprite> newTexture) {
    texture = std::move(newTexture);
    apply();
}
void MeshRenderer::setEmission(const Color& c) {
    emission = c;
    apply();
}
void MeshRenderer::setLit(bool on) {
    lit = on;
    apply();
}
void MeshRenderer::setTransparent(bool on) {
    transparent = on;
    apply();
}
void MeshRenderer::setDoubleSided(bool on) {
    doubleSided = on;
    apply();
}
void MeshRenderer::setStatic(bool on) {
    isStatic = on;
    apply();
}

} // namespace eng
