/*
 * Simulates particles in a fixed pool whose live entries are packed at the front. Playing, extra
 * emission and each update all reach spawn, which takes the next free slot and draws its random
 * values from the emitter's own generator. An update first ages and moves what is alive, then
 * emits, so new particles start moving on the following update.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

namespace eng::gfx {

// Xorshift never leaves a state of 0, so a zero seed is replaced by 1.
ParticleEmitter::ParticleEmitter(const ParticleSettings& settings, uint32_t seed, const glm::mat4& transform)
    : transform_(transform), rng_(seed ? seed : 1) {
    setSettings(settings);
    if (settings_.playOnCreate) play();
}

// With an unchanged pool size the live particles stay and follow the new gravity and drag, but
// keep the colour, size and lifetime they were born with.
void ParticleEmitter::setSettings(const ParticleSettings& settings) {
    const bool resize = pool_.size() != settings.maxParticles;
    settings_ = settings;
    if (resize) {
        pool_.assign(settings_.maxParticles, Particle{});
        count_ = 0;
    }
}

// Particles from an earlier cycle stay alive and still hold their slots, so the burst is cut short
// if too few are free.
void ParticleEmitter::play() {
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    emit(settings_.burstCount);
}

void ParticleEmitter::stop(bool clear) {
    playing_ = false;
    if (clear) count_ = 0;
}

void ParticleEmitter::emit(uint32_t count) {
    for (uint32_t i = 0; i < count && count_ < pool_.size(); ++i)
        spawn();
}

float ParticleEmitter::random01() {
    // xorshift32: cheap, and a run repeats for a seed.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, and both 0 and 1 can come out.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0xffffff);
}

void ParticleEmitter::spawn() {
    constexpr float kPi = 3.14159265358979f;
    Particle& p = pool_[count_++];
    glm::vec3 origin(0.0f), direction(0.0f, 0.0f, -1.0f);
    switch (settings_.shape) {
    case EmitterShape::Point:
    case EmitterShape::Sphere: {
        // Uniform direction on the sphere.
        const float z = random01() * 2.0f - 1.0f, a = random01() * 2.0f * kPi;
        // Rounding could push the difference slightly below zero, and the root would then be NaN.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(a), r * std::sin(a), z};
        // Volume grows with the cube of the radius, so the cube root fills the sphere evenly: a
        // draw of 0.125 lands at half the radius.
        if (settings_.shape == EmitterShape::Sphere)
            origin = direction * (settings_.radius * std::cbrt(random01()));
        break;
    }
    case EmitterShape::Cone: {
        const float maxAngle = glm::radians(std::clamp(settings_.coneAngle, 0.0f, 180.0f));
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap. For a
        // 60 degree cone it runs from 1 down to 0.5.
        const float cosA = 1.0f - random01() * (1.0f - std::cos(maxAngle));
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float a = random01() * 2.0f * kPi;
        direction = {sinA * std::cos(a), sinA * std::sin(a), -cosA};
        // Area grows with the square of the radius, so the square root fills the disc evenly: a
        // draw of 0.25 gives half the radius.
        const float r = settings_.radius * std::sqrt(random01());
        const float b = random01() * 2.0f * kPi;
        origin = {r * std::cos(b), r * std::sin(b), 0.0f};
        break;
    }
    }
    p.velocity = direction * randomRange(settings_.speed);
    p.position = origin;
    // World-space particles take the transform once, at birth, and ignore later emitter movement.
    // The 3x3 part leaves translation out of the velocity but keeps rotation and scale.
    if (settings_.worldSpace) {
        p.position = glm::vec3(transform_ * glm::vec4(origin, 1.0f));
        p.velocity = glm::mat3(transform_) * p.velocity;
    }
    const float t = random01();
    p.color = settings_.startColor + (settings_.startColorAlt - settings_.startColor) * t;
    p.age = 0.0f;
    p.lifetime = std::max(randomRange(settings_.lifetime), 1e-3f);
    p.size = randomRange(settings_.startSize);
    p.rotation = random01() * 2.0f * kPi;
    p.spin = glm::radians(randomRange(settings_.rotationSpeed)) * (random01() < 0.5f ? -1.0f : 1.0f);
}

void ParticleEmitter::update(float dt) {
    if (dt <= 0.0f) return;
    // Age and move; a dead particle is replaced by the last live one, so the pool stays packed.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (uint32_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index does not advance, so the particle moved into this slot is still aged in
            // this same update.
            p = pool_[--count_];
            continue;
        }
        p.velocity = (p.velocity + settings_.gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!playing_) return;
    cycleTime_ += dt;
    // Fractions carry over between updates: at 10 per second and steps of 0.016 s the debt grows
    // by 0.16, so the seventh update emits one particle and keeps 0.12.
    emitDebt_ += settings_.emissionRate * dt;
    const uint32_t due = static_cast<uint32_t>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    emit(due);
    if (cycleTime_ >= settings_.duration) {
        if (settings_.looping) {
            // Subtracting keeps the overshoot, so cycles do not drift. At most one cycle ends per
            // update.
            cycleTime_ -= settings_.duration;
            emit(settings_.burstCount);
        } else {
            playing_ = false;
        }
    }
}

Bounds ParticleEmitter::bounds() const {
    Bounds b;
    float maxSize = 0.0f;
    for (uint32_t i = 0; i < count_; ++i) {
        b.grow(pool_[i].position);
        const float reach = pool_[i].size * std::max(1.0f, settings_.endSizeScale) +
                            glm::length(pool_[i].velocity) * settings_.stretch;
        maxSize = std::max(maxSize, reach);
    }
    if (b.empty()) return b;
    if (!settings_.worldSpace) b = b.transformed(transform_);
    // Padding comes after the transform because sizes are taken as world units. The largest reach
    // is applied on every side, so the box may be looser than needed.
    b.min -= glm::vec3(maxSize);
    b.max += glm::vec3(maxSize);
    return b;
}

} // namespace eng::gfx
