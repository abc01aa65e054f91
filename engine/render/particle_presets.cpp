/*
 * Each function fills a fresh settings value for one effect and returns it, leaving unnamed fields
 * at their defaults. Five are one-shot bursts with no emission rate, so their duration only sets
 * how long the emitter counts as playing; smoke alone loops and emits steadily. Pool sizes leave
 * room above the burst or the steady count, because particles that find no free slot are dropped.
 */
#include "engine/render/particle_presets.h"

namespace eng::gfx::particle_presets {

ParticleSettings muzzleFlash() {
    ParticleSettings s;
    // Eight particles per burst leave four slots, so a second shot fired while the first flash is
    // still alive adds only four.
    s.maxParticles = 12;
    s.duration = 0.05f;
    s.burstCount = 8;
    s.lifetime = {0.04f, 0.08f};
    s.speed = {2.0f, 6.0f};
    s.startSize = {0.08f, 0.18f};
    s.endSizeScale = 1.6f;
    s.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    s.startColorAlt = {1.0f, 0.6f, 0.15f, 1.0f};
    s.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    s.coneAngle = 12.0f;
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings smoke() {
    ParticleSettings s;
    s.maxParticles = 48;
    s.duration = 2.0f;
    s.looping = true;
    // At 10 per second and at most 3.5 s of life about 35 puffs are alive at once, which fits the
    // pool of 48.
    s.emissionRate = 10.0f;
    s.lifetime = {2.0f, 3.5f};
    s.speed = {0.3f, 0.8f};
    s.startSize = {0.4f, 0.7f};
    s.endSizeScale = 3.0f;
    s.rotationSpeed = {10.0f, 40.0f};
    s.startColor = {0.45f, 0.45f, 0.45f, 0.55f};
    s.startColorAlt = {0.6f, 0.58f, 0.55f, 0.45f};
    // The end colour multiplies the birth colour, so white with zero alpha keeps the grey and
    // fades only the opacity.
    s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    // Upward gravity makes the puffs rise. Against a drag of 0.4 the climb tends towards 0.6 / 0.4
    // = 1.5 m/s.
    s.gravity = {0.0f, 0.6f, 0.0f};
    s.drag = 0.4f;
    s.shape = EmitterShape::Sphere;
    s.radius = 0.3f;
    s.blend = BlendMode::Transparent;
    return s;
}

ParticleSettings sparks() {
    ParticleSettings s;
    s.maxParticles = 32;
    s.duration = 0.1f;
    s.burstCount = 20;
    s.lifetime = {0.2f, 0.5f};
    s.speed = {4.0f, 9.0f};
    s.startSize = {0.02f, 0.04f};
    s.endSizeScale = 0.5f;
    s.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
    s.startColorAlt = {1.0f, 0.7f, 0.2f, 1.0f};
    s.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    s.gravity = {0.0f, -9.8f, 0.0f};
    s.coneAngle = 60.0f;
    // Stretch scales with speed: a spark at 9 m/s gains 0.27 m, far more than its own size of 0.04
    // m at most.
    s.stretch = 0.03f;
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings blood() {
    ParticleSettings s;
    s.maxParticles = 32;
    s.duration = 0.1f;
    s.burstCount = 18;
    s.lifetime = {0.3f, 0.6f};
    s.speed = {1.5f, 4.0f};
    s.startSize = {0.05f, 0.12f};
    s.endSizeScale = 1.4f;
    s.startColor = {0.55f, 0.02f, 0.02f, 0.95f};
    s.startColorAlt = {0.35f, 0.0f, 0.0f, 0.9f};
    s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    // Over the longest life of 0.6 s this adds nearly 6 m/s downwards, more than the fastest
    // launch, so the spray clearly arcs down.
    s.gravity = {0.0f, -9.8f, 0.0f};
    s.coneAngle = 35.0f;
    s.blend = BlendMode::Transparent;
    return s;
}

ParticleSettings dust() {
    ParticleSettings s;
    s.maxParticles = 24;
    s.duration = 0.1f;
    s.burstCount = 14;
    s.lifetime = {0.6f, 1.2f};
    s.speed = {0.5f, 1.8f};
    s.startSize = {0.15f, 0.3f};
    s.endSizeScale = 2.5f;
    s.rotationSpeed = {20.0f, 60.0f};
    s.startColor = {0.62f, 0.52f, 0.38f, 0.6f};
    s.startColorAlt = {0.5f, 0.42f, 0.3f, 0.5f};
    s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    s.gravity = {0.0f, -0.5f, 0.0f};
    // Strong drag stops the puff early; with this gravity it then sinks at no more than about 0.5
    // / 1.5 = 0.33 m/s.
    s.drag = 1.5f;
    s.coneAngle = 50.0f;
    s.blend = BlendMode::Transparent;
    return s;
}

ParticleSettings explosion() {
    ParticleSettings s;
    s.maxParticles = 64;
    s.duration = 0.2f;
    s.burstCount = 48;
    s.lifetime = {0.4f, 1.0f};
    s.speed = {2.0f, 7.0f};
    s.startSize = {0.5f, 1.1f};
    s.endSizeScale = 2.2f;
    s.rotationSpeed = {30.0f, 90.0f};
    s.startColor = {1.0f, 0.75f, 0.3f, 1.0f};
    s.startColorAlt = {1.0f, 0.4f, 0.1f, 1.0f};
    // Multiplied into the first start colour this ends at about (0.4, 0.075, 0.015), so the fire
    // darkens to deep red while it fades.
    s.endColor = {0.4f, 0.1f, 0.05f, 0.0f};
    s.gravity = {0.0f, 1.0f, 0.0f};
    // Drag takes most of the launch speed within a second: 7 m/s falls to roughly 0.6, so the ball
    // bursts out and then hangs.
    s.drag = 2.5f;
    s.shape = EmitterShape::Sphere;
    s.radius = 0.5f;
    s.blend = BlendMode::Additive;
    return s;
}

} // namespace eng::gfx::particle_presets
