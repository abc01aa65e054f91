/*
 * Connects a scene component to a backend particle emitter. A preset becomes settings when the
 * backend is created, and later calls look the emitter up by handle each time. While no emitter
 * exists, playing_ holds the requested state: Play and Stop write it, createBackend acts on it,
 * and releaseBackend saves the emitter's state back into it, so an effect can outlast a rebuild.
 */
#include "engine/render/particle_system.h"

#include "engine/core/world.h"
#include "engine/render/particle_presets.h"
#include "engine/render/render_system.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

// Presets emit along the backend's -Z; the engine's forward is +Z.
glm::mat4 emitterTransform(const glm::mat4& world) {
    // The half turn is on the right, so it acts in the object's own space before the world
    // transform: local -Z becomes +Z and X flips, while Y stays.
    return world * glm::rotate(glm::mat4(1.f), glm::radians(180.f), glm::vec3(0, 1, 0));
}

} // namespace

gfx::ParticleSettings particlePresetSettings(ParticlePreset preset) {
    namespace p = gfx::particle_presets;
    switch (preset) {
    case ParticlePreset::muzzleFlash:
        return p::muzzleFlash();
    case ParticlePreset::smoke:
        return p::smoke();
    case ParticlePreset::sparks:
        return p::sparks();
    case ParticlePreset::blood:
        return p::blood();
    case ParticlePreset::dust:
        return p::dust();
    case ParticlePreset::explosion:
        return p::explosion();
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return p::smoke();
}

// The result is null without a backend, a render system, a scene or a live handle, so callers have
// to test it.
gfx::ParticleEmitter* ParticleSystem::emitter() const {
    if (!hasBackend()) return nullptr;
    RenderSystem* system = RenderSystem::find(World::require());
    return system && system->scene() ? system->scene()->particleSystem(handle_) : nullptr;
}

void ParticleSystem::createBackend(RenderSystem& system, const glm::mat4& world) {
    builtPreset_ = preset;
    builtLoop_ = loop;
    gfx::ParticleSettings settings = particlePresetSettings(preset);
    settings.looping = settings.looping || loop;
    // Whether to play is decided below, once; letting the emitter's constructor start as well
    // would emit the burst twice.
    settings.playOnCreate = false;
    // Seeded by creation order, not from the world's random source: whether a run draws must
    // not change the game's random draws.
    const uint32_t seed = static_cast<uint32_t>(serial() * 2654435761u) | 1u;
    handle_ = system.scene()->createParticleSystem(settings, emitterTransform(world), objectLayer(), seed);
    // playing_ covers a Play made before the backend existed and an effect that was running when
    // the last one was released.
    if (playOnAwake || playing_) system.scene()->particleSystem(handle_)->play();
}

void ParticleSystem::releaseBackend(RenderSystem& system) {
    // This has to be read before the emitter is destroyed. A one-shot effect ends by itself inside
    // the emitter, so the flag here may still say it plays.
    if (gfx::ParticleEmitter* e = system.scene()->particleSystem(handle_)) playing_ = e->isPlaying();
    system.scene()->destroyParticleSystem(handle_);
    handle_ = {};
}

void ParticleSystem::transformChanged(RenderSystem& system, const glm::mat4& world) {
    if (gfx::ParticleEmitter* e = system.scene()->particleSystem(handle_))
        e->setTransform(emitterTransform(world));
}

// playOnAwake is not compared, as it matters only when a backend is created.
void ParticleSystem::syncFields(RenderSystem& system) {
    if (preset != builtPreset_ || loop != builtLoop_) rebuildBackend(system);
}

void ParticleSystem::layerChanged(RenderSystem& system, uint32_t layer) {
    system.scene()->setParticleLayer(handle_, layer);
}

void ParticleSystem::Play() {
    playing_ = true;
    if (gfx::ParticleEmitter* e = emitter()) e->play();
}

void ParticleSystem::Stop() {
    playing_ = false;
    if (gfx::ParticleEmitter* e = emitter()) e->stop();
}

void ParticleSystem::Emit(int count) {
    // The sign is checked before the cast, since a negative count would turn into a huge unsigned
    // one.
    if (gfx::ParticleEmitter* e = emitter(); e && count > 0) e->emit(static_cast<uint32_t>(count));
}

bool ParticleSystem::isPlaying() const {
    const gfx::ParticleEmitter* e = emitter();
    // A live emitter knows when its cycle has ended, so its answer comes before the recorded
    // request.
    return e ? e->isPlaying() : playing_;
}

int ParticleSystem::particleCount() const {
    const gfx::ParticleEmitter* e = emitter();
    return e ? static_cast<int>(e->particleCount()) : 0;
}

} // namespace eng
