// Particle emitters: pooled, repeatable, and every preset a usable effect.

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/particle_emitter.h"
#include "engine/render/particle_presets.h"

namespace eng::gfx {
namespace {

// Follows one burst from creation to death, with time steps that fall on either side of the fixed
// lifetime of 0.5 seconds.
TEST(ParticleEmitter, PoolNeverGrowsAndParticlesDieOnTime) {
    ParticleSettings s;
    s.maxParticles = 10;
    s.duration = 0.1f;
    s.burstCount = 25; // more than the pool holds
    s.lifetime = {0.5f, 0.5f};
    ParticleEmitter e(s);
    // The burst happens in the constructor, before any update, and is cut from 25 to the 10 the
    // pool holds.
    EXPECT_EQ(e.particleCount(), 10u);
    const Particle* storage = e.particles();
    // With the pool full, these five are dropped; they neither replace living particles nor
    // enlarge the pool.
    e.emit(5);
    EXPECT_EQ(e.particleCount(), 10u);
    e.update(0.4f);
    EXPECT_EQ(e.particleCount(), 10u);
    // The age goes from 0.4 to 0.6 seconds, past the lifetime. The duration of 0.1 has also run
    // out, so nothing new can appear and the emitter is finished.
    e.update(0.2f);
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_FALSE(e.isAlive()) << "a one-shot burst ends";
    EXPECT_EQ(e.particles(), storage) << "the pool was not reallocated";
}

TEST(ParticleEmitter, RateLoopingAndStop) {
    ParticleSettings s;
    s.maxParticles = 100;
    s.emissionRate = 20;
    s.duration = 1;
    s.looping = true;
    // Longer than the whole test, so no particle dies of age and the count equals the number
    // emitted.
    s.lifetime = {10, 10};
    ParticleEmitter e(s);
    // Sixty steps make one second, so a rate of 20 gives 20 particles. The tolerance of one allows
    // for rounding in the summed steps.
    for (int i = 0; i < 60; ++i)
        e.update(1.0f / 60.0f);
    EXPECT_NEAR(static_cast<int>(e.particleCount()), 20, 1);
    // The second that follows lies past the duration of 1, so the count only reaches 40 if the
    // emitter loops.
    for (int i = 0; i < 60; ++i)
        e.update(1.0f / 60.0f);
    EXPECT_NEAR(static_cast<int>(e.particleCount()), 40, 1) << "looping keeps emitting";
    e.stop();
    const uint32_t left = e.particleCount();
    e.update(0.5f);
    EXPECT_EQ(e.particleCount(), left) << "stopped: no new ones, old ones live on";
    EXPECT_TRUE(e.isAlive());
    // Unlike the plain stop above, passing true also removes the living particles at once.
    e.stop(true);
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    const ParticleSettings s = particle_presets::explosion();
    const glm::mat4 at = glm::translate(glm::mat4(1), {3, 1, -2});
    // Same settings and placement for all three; only the seed of the third differs. They are
    // stepped alike, so any difference comes from the seed.
    ParticleEmitter a(s, 7, at), b(s, 7, at), c(s, 8, at);
    for (int i = 0; i < 10; ++i) {
        a.update(0.016f);
        b.update(0.016f);
        c.update(0.016f);
    }
    // Fatal, because the loop below reads both pools up to this count.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    bool differs = false;
    for (uint32_t i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        differs |= a.particles()[i].position != c.particles()[i].position;
    }
    EXPECT_TRUE(differs) << "another seed, another explosion";
}

TEST(ParticleEmitter, ConeEmitsAlongTheEmittersForward) {
    ParticleSettings s;
    s.maxParticles = 200;
    s.burstCount = 200;
    s.coneAngle = 10;
    s.speed = {5, 5};
    // Turned so its forward (-Z) points along +X.
    ParticleEmitter e(s, 3, glm::rotate(glm::mat4(1), glm::radians(-90.0f), {0, 1, 0}));
    for (uint32_t i = 0; i < e.particleCount(); ++i) {
        const glm::vec3 d = glm::normalize(e.particles()[i].velocity);
        // The cone angle is measured from the axis to the edge, so a unit direction has an x of at
        // least cos 10°. Half a degree is added for rounding.
        EXPECT_GT(d.x, std::cos(glm::radians(10.5f)));
    }
    e.update(0.1f);
    const Bounds b = e.bounds();
    // At speed 5 for 0.1 seconds the particles move about 0.5 along +X. The bounds must stay
    // within 0.25 of that, which they would not if they ignored the movement or the emitter's
    // rotation.
    EXPECT_GT(b.min.x, 0.25f);
    EXPECT_LT(b.max.x, 0.75f);
}

TEST(ParticlePresets, EachIsAShortOrSteadyEffectThatFitsItsPool) {
    struct Case {
        const char* name;
        ParticleSettings settings;
    };
    const Case cases[] = {{"muzzle flash", particle_presets::muzzleFlash()},
                          {"smoke", particle_presets::smoke()},
                          {"sparks", particle_presets::sparks()},
                          {"blood", particle_presets::blood()},
                          {"dust", particle_presets::dust()},
                          {"explosion", particle_presets::explosion()}};
    for (const Case& c : cases) {
        ParticleEmitter e(c.settings);
        uint32_t most = 0;
        int firstSeen = -1;
        // Six seconds at 60 steps a second, long enough for each preset that does not loop to
        // finish.
        for (int frame = 0; frame < 60 * 6; ++frame) {
            e.update(1.0f / 60.0f);
            most = std::max(most, e.particleCount());
            // Keeps the first step that had particles. It stays at -1 if none ever appear, which
            // the check after the loop catches.
            if (firstSeen < 0 && e.particleCount() > 0) firstSeen = frame;
        }
        EXPECT_GE(firstSeen, 0) << c.name;
        EXPECT_LE(firstSeen, 10) << c.name << " shows within a sixth of a second";
        EXPECT_LE(most, c.settings.maxParticles) << c.name;
        EXPECT_GT(most, 0u) << c.name;
        // A looping preset must still be running at the end, and any other must have stopped
        // emitting and lost its last particle.
        if (c.settings.looping)
            EXPECT_TRUE(e.isAlive()) << c.name;
        else
            EXPECT_FALSE(e.isAlive()) << c.name << " is over within six seconds";
    }
}

} // namespace
} // namespace eng::gfx
