#pragma once
// A pooled, CPU-simulated particle emitter. The pool is sized once from maxParticles; emitting
// into a full pool drops the new particles, it never allocates. Repeatable for a given seed.

#include <cstdint>
#include <vector>

#include "engine/render/particle_settings.h"

namespace eng::gfx {

struct Particle {
    glm::vec3 position{0.0f}; // world space, or emitter space when the settings say local
    glm::vec3 velocity{0.0f};
    Color color{1.0f}; // birth colour
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;     // birth size
    float rotation = 0.0f; // radians
    float spin = 0.0f;     // radians per second
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleSettings& settings = {}, uint32_t seed = 1,
                             const glm::mat4& transform = glm::mat4(1.0f));

    // Changing maxParticles reallocates the pool and drops live particles.
    void setSettings(const ParticleSettings& settings);
    const ParticleSettings& settings() const { return settings_; }

    void setTransform(const glm::mat4& transform) { transform_ = transform; }
    const glm::mat4& transform() const { return transform_; }

    void play();                   // starts a new cycle (and its burst)
    void stop(bool clear = false); // stops emitting; live particles finish unless cleared
    void emit(uint32_t count);     // extra particles now, whether playing or not
    void update(float dt);         // seconds of game time

    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || count_ > 0; }
    uint32_t particleCount() const { return count_; }
    const Particle* particles() const { return pool_.data(); }
    // Box around the live particles in world space (sizes included).
    Bounds bounds() const;

private:
    void spawn();
    float random01();
    float randomRange(glm::vec2 range) { return range.x + (range.y - range.x) * random01(); }

    ParticleSettings settings_;
    glm::mat4 transform_{1.0f};
    std::vector<Particle> pool_; // live particles are [0, count_)
    uint32_t count_ = 0;
    uint32_t rng_;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
};

} // namespace eng::gfx
