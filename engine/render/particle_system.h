#pragma once
// A particle effect from one of the ready-made presets, emitting along its object's +Z (a
// muzzle flash out of the barrel). Particles advance on game time and are simulated only while
// the world draws: without a renderer the operations just record whether it plays.

#include "engine/render/particle_emitter.h"
#include "engine/render/render_component.h"

namespace eng {

enum class ParticlePreset { muzzleFlash, smoke, sparks, blood, dust, explosion };
ENG_ENUM_NAMES(ParticlePreset, "muzzleFlash", "smoke", "sparks", "blood", "dust", "explosion")

gfx::ParticleSettings particlePresetSettings(ParticlePreset preset);

class ParticleSystem : public RenderComponent {
public:
    ParticlePreset preset = ParticlePreset::smoke;
    bool playOnAwake = true; // starts each time it is enabled
    bool loop = false;       // repeats its cycle (smoke loops whatever this says)

    void Play();
    void Stop();
    // count extra particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const;
    int particleCount() const;

    ENG_COMPONENT(ParticleSystem, RenderComponent, ENG_FIELDS(preset, playOnAwake, loop),
                  ENG_OPS(Play, Stop, Emit))

protected:
    void createBackend(RenderSystem& system, const glm::mat4& world) override;
    void releaseBackend(RenderSystem& system) override;
    void transformChanged(RenderSystem& system, const glm::mat4& world) override;
    void layerChanged(RenderSystem& system, uint32_t layer) override;
    // A new preset or loop setting starts a fresh emitter.
    void syncFields(RenderSystem& system) override;

private:
    gfx::ParticleEmitter* emitter() const;

    gfx::ParticleSystemHandle handle_;
    bool playing_ = false; // what was asked, while there is no emitter
    ParticlePreset builtPreset_ = ParticlePreset::smoke;
    bool builtLoop_ = false;
};

} // namespace eng
