#pragma once
// Ready-made emitters for the shooter's effects. Each is a starting point: copy and tweak.
// Sizes are in metres for a human-sized world; bursts play once unless made looping.

#include "engine/render/particle_settings.h"

namespace eng::gfx::particle_presets {

ParticleSettings muzzleFlash(); // a short bright cone of fire along the barrel (-Z)
ParticleSettings smoke();       // slow grey puffs that rise, grow and fade; looping
ParticleSettings sparks();      // fast stretched bright bits that fall (bullet hits on metal)
ParticleSettings blood();       // a dark red spray that falls quickly
ParticleSettings dust();        // a brown puff of ground dust (hits on ground, footsteps)
ParticleSettings explosion();   // a ball of fire and embers

} // namespace eng::gfx::particle_presets
