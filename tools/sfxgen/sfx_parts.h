#pragma once

// Building blocks the effect recipes are made of: one function per kind of sound event, tuned
// by a parameter struct, all at the effects rate.

#include "dsp.h"

#include <initializer_list>

namespace sfxgen {

constexpr int kSfxRate = 22050;

// A gunshot as four layers: a bright crack, a noise body whose low-pass closes as it decays, a
// low sine thump for weight, and a darker tail standing in for the surroundings.
struct ShotParams {
    float length;
    float crackHz, crackDecay, crackGain;
    float bodyHz, bodyDecay, bodyGain;
    float thumpHiHz, thumpLoHz, thumpDecay, thumpGain;
    float tailHz, tailDecay, tailGain;
    float drive;
    float echoDelay = 0.0f, echoGain = 0.0f;
};
Signal gunshot(Rng& rng, const ShotParams& p);

struct ExplosionParams {
    float length;
    float blastHz;    // opening corner of the blast's low-pass
    float blastDecay; // time constant of the blast
    float subHiHz, subLoHz, subDecay;
    float rumbleDecay;
    float debris; // crackle impulses per second (0 = none)
    float drive;
    float room; // reverb mix
};
Signal explosion(Rng& rng, const ExplosionParams& p);

// Metallic tick of a mechanism: a resonant noise burst plus an inharmonic ring.
Signal click(Rng& rng, float hz, float decay, float ring = 0.5f);
// Metal sliding on metal, ending in a click.
Signal slide(Rng& rng, float seconds, float hz0, float hz1);
// Dull impact (steps, bodies, thuds): low-passed noise plus a short sine drop.
Signal thud(Rng& rng, float hz, float decay, float grit = 0.2f);
// Air moving past: band-passed noise gliding from hz0 to hz1 with a swell-and-fade envelope.
Signal whoosh(Rng& rng, float seconds, float hz0, float hz1, float q = 1.5f);
// Clean synthetic tone with a fast attack and exponential decay.
Signal blip(Wave wave, float hz0, float hz1, float seconds, float decay);
// Struck metal: a few inharmonic partials with their own decays.
Signal bell(float hz, float seconds, float decay, float brightness = 0.5f);
// Plucked string (Karplus-Strong).
Signal pluck(Rng& rng, float hz, float seconds, float damping);

struct Part {
    float at;
    const Signal* signal;
    float gain = 1.0f;
};
// Lays parts out on a timeline of `seconds` (or just long enough when 0).
Signal sequence(std::initializer_list<Part> parts, float seconds = 0.0f);

// Final touches for a one-shot effect: short fade at the end, peak at -1 dBFS.
Signal finish(Signal s, float peakDb = -1.0f);
// For loops: fold the tail into the start, then set the peak.
Signal finishLoop(Signal s, float loopSeconds, float peakDb = -1.0f);

} // namespace sfxgen
