#pragma once

// Small synthesis toolkit for the sound generator: deterministic noise, oscillators, envelopes,
// filters and a few effects, all on plain float buffers. Everything is a pure function of its
// arguments and the Rng state, so a fixed seed gives the same samples on every run.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfxgen {

using Signal = std::vector<float>; // mono samples, -1..1 nominal

// PCG32: small, fast, and the same sequence everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t next();
    float uniform();                                    // [0, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; } // [-1, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

// Seed derived from a name (FNV-1a), so a clip's sound does not depend on the order of tables.
uint64_t seedFor(const char* name);

std::size_t frames(float seconds, int rate);

enum class Wave { Sine, Saw, Square, Triangle };

// Oscillator whose frequency glides exponentially from hz0 to hz1 over the signal. pulseWidth
// applies to Square.
Signal tone(Wave wave, float hz0, float hz1, float seconds, int rate, float pulseWidth = 0.5f);
Signal whiteNoise(Rng& rng, float seconds, int rate);
// Sparse random impulses (crackle, debris): `density` per second, each a random sign and size.
Signal crackle(Rng& rng, float seconds, int rate, float density);

// Envelopes, applied in place.
void applyDecay(Signal& s, int rate, float attack, float decay); // linear attack, exp decay (time const)
void applyAdsr(Signal& s, int rate, float attack, float decayTime, float sustain, float release);
void fadeIn(Signal& s, int rate, float seconds);
void fadeOut(Signal& s, int rate, float seconds);
// Amplitude modulation by a sine of `hz` and `depth` (0..1).
void tremolo(Signal& s, int rate, float hz, float depth, float phase = 0.0f);

enum class Filter { LowPass, HighPass, BandPass, Peak };
// RBJ biquad with the corner gliding exponentially from hz0 to hz1 over the signal.
void filter(Signal& s, int rate, Filter type, float hz0, float hz1, float q, float gainDb = 0.0f);
inline void filter(Signal& s, int rate, Filter type, float hz, float q) {
    filter(s, rate, type, hz, hz, q);
}

// Shaping and space.
void drive(Signal& s, float amount); // tanh saturation, unity gain for small signals
void echo(Signal& s, int rate, float delay, float feedback, float mix);
void reverb(Signal& s, int rate, float size, float damping, float mix);

// Mixing and levels.
void mixInto(Signal& dst, const Signal& src, float gain = 1.0f, float atSeconds = 0.0f, int rate = 0);
void scale(Signal& s, float gain);
float peak(const Signal& s);
// Scales so the peak sits at `peakDb` dBFS (e.g. -1). A silent signal is left alone.
void normalize(Signal& s, float peakDb);
// Folds the part after `loopSeconds` onto the start, so the tail of the last notes rings on
// into the first when the clip loops; the result is exactly loopSeconds long.
void foldLoopTail(Signal& s, int rate, float loopSeconds);
Signal resize(Signal s, float seconds, int rate);

float midiToHz(float note);

} // namespace sfxgen
