/*
 * Stores what a frame can draw in one pool per kind, held by Impl and addressed by handles.
 * Setters look the handle up first and do nothing when it finds no entry, while lookups return
 * null. Changes to static mesh instances also raise staticRevision, the counter by which the
 * renderer learns that its baked batches are out of date. Per-frame work is limited to update,
 * which steps the particle emitters.
 */
#include "engine/render/render_scene.h"

#include "engine/render/internal/render_scene_impl.h"

namespace eng::gfx {

RenderScene::RenderScene() : impl_(std::make_unique<Impl>()) {}
RenderScene::~RenderScene() = default;

InstanceHandle RenderScene::createInstance(const MeshInstance& instance) {
    // Only static instances are baked, so adding a moving one leaves the batches valid.
    if (instance.isStatic) ++impl_->staticRevision;
    return impl_->instances.insert(instance);
}

void RenderScene::destroyInstance(InstanceHandle h) {
    // The flag has to be read before the erase, which drops the entry. A handle that finds nothing
    // leaves the revision alone.
    if (const MeshInstance* i = impl_->instances.get(h); i && i->isStatic) ++impl_->staticRevision;
    impl_->instances.erase(h);
}

const MeshInstance* RenderScene::instance(InstanceHandle h) const {
    return impl_->instances.get(h);
}

namespace {

// Applies an edit; static instances invalidate the baked batches.
template <class F>
void edit(RenderScene::Impl& impl, InstanceHandle h, F&& change) {
    // There is no equality test here: writing the value a static instance already has still raises
    // the revision.
    MeshInstance* i = impl.instances.get(h);
    if (!i) return;
    change(*i);
    if (i->isStatic) ++impl.staticRevision;
}

} // namespace

void RenderScene::setTransform(InstanceHandle h, const glm::mat4& world) {
    MeshInstance* i = impl_->instances.get(h);
    // An unchanged matrix returns early, so a static instance written with the same transform each
    // frame does not cause a rebuild.
    if (!i || i->transform == world) return;
    i->transform = world;
    if (i->isStatic) ++impl_->staticRevision;
}

void RenderScene::setMaterial(InstanceHandle h, MaterialHandle material) {
    edit(*impl_, h, [&](MeshInstance& i) { i.material = material; });
}
void RenderScene::setMesh(InstanceHandle h, MeshHandle mesh) {
    edit(*impl_, h, [&](MeshInstance& i) { i.mesh = mesh; });
}
void RenderScene::setLayer(InstanceHandle h, uint32_t layer) {
    edit(*impl_, h, [&](MeshInstance& i) { i.layer = layer; });
}
void RenderScene::setVisible(InstanceHandle h, bool visible) {
    MeshInstance* i = impl_->instances.get(h);
    // Compares first for the same reason as setTransform: repeating the current state must not
    // outdate the batches.
    if (!i || i->visible == visible) return;
    i->visible = visible;
    if (i->isStatic) ++impl_->staticRevision;
}

uint32_t RenderScene::instanceCount() const {
    return impl_->instances.size();
}

CameraHandle RenderScene::createCamera(const Camera& camera) {
    return impl_->cameras.insert(camera);
}
void RenderScene::destroyCamera(CameraHandle h) {
    impl_->cameras.erase(h);
}
Camera* RenderScene::camera(CameraHandle h) {
    return impl_->cameras.get(h);
}

LightHandle RenderScene::createLight(const Light& light) {
    return impl_->lights.insert(light);
}
void RenderScene::destroyLight(LightHandle h) {
    impl_->lights.erase(h);
}
Light* RenderScene::light(LightHandle h) {
    return impl_->lights.get(h);
}
Environment& RenderScene::environment() {
    return impl_->environment;
}

LineHandle RenderScene::createLine(const Line& line) {
    return impl_->lines.insert(line);
}
void RenderScene::destroyLine(LineHandle h) {
    impl_->lines.erase(h);
}
Line* RenderScene::line(LineHandle h) {
    return impl_->lines.get(h);
}

SpriteHandle RenderScene::createSprite(const Sprite& sprite) {
    return impl_->sprites.insert(sprite);
}
void RenderScene::destroySprite(SpriteHandle h) {
    impl_->sprites.erase(h);
}
Sprite* RenderScene::sprite(SpriteHandle h) {
    return impl_->sprites.get(h);
}

ParticleSystemHandle RenderScene::createParticleSystem(const ParticleSettings& settings,
                                                       const glm::mat4& transform, uint32_t layer,
                                                       uint32_t seed) {
    // The layer sits beside the emitter, not inside it, so setParticleLayer can change it without
    // touching the simulation.
    return impl_->particles.insert(ParticleSystemEntry{ParticleEmitter(settings, seed, transform), layer});
}

void RenderScene::destroyParticleSystem(ParticleSystemHandle h) {
    impl_->particles.erase(h);
}

ParticleEmitter* RenderScene::particleSystem(ParticleSystemHandle h) {
    ParticleSystemEntry* e = impl_->particles.get(h);
    // The pointer leads into the pool entry, so it must not be kept after the system is destroyed.
    return e ? &e->emitter : nullptr;
}

void RenderScene::setParticleLayer(ParticleSystemHandle h, uint32_t layer) {
    if (ParticleSystemEntry* e = impl_->particles.get(h)) e->layer = layer;
}

void RenderScene::update(float dt) {
    // A dt of 0 still visits each emitter.
    impl_->particles.forEach([dt](ParticleSystemHandle, ParticleSystemEntry& e) { e.emitter.update(dt); });
}

uint64_t RenderScene::staticRevision() const {
    return impl_->staticRevision;
}

} // namespace eng::gfx
