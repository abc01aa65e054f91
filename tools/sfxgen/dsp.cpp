/*
 * Builds mono buffers from oscillators or noise, reshapes them in place with envelopes, filters
 * and effects, and sums them with mixInto. echo and reverb keep the buffer's length, so a tail
 * rings out only if silence was appended first. Filter histories and delay lines start at zero on
 * each call, so a clip has to be processed whole, not in chunks. Only Rng carries state between
 * calls, which makes the order of draws part of the result.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {
namespace {
constexpr double kTau = 2.0 * std::numbers::pi;
}

Rng::Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {
    next();
}

uint32_t Rng::next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // When rot is 0 the mask turns the left shift into 0 instead of 32, which would be undefined
    // for a 32-bit value.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Rng::uniform() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and rounding cannot produce 1.0.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

uint64_t seedFor(const char* name) {
    uint64_t h = 1469598103934665603ULL;
    for (const char* p = name; *p; ++p) {
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ULL;
    }
    return h;
}

// Rounds to the nearest frame and turns negative durations into 0; 0.0297 s at 44100 Hz is
// 1309.77, so 1310 frames.
size_t frames(float seconds, int rate) {
    return static_cast<size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * rate)));
}

// The frequency at sample i is hz0 * (hz1 / hz0)^(i / n), so both must be above zero for the
// logarithm. A glide from 150 to 42 Hz passes about 79 Hz halfway.
Signal tone(Wave wave, float hz0, float hz1, float seconds, int rate, float pulseWidth) {
    Signal s(frames(seconds, rate));
    double phase = 0.0;
    const double n = std::max<size_t>(s.size(), 1);
    const double ratio = std::log(static_cast<double>(hz1) / hz0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double hz = hz0 * std::exp(ratio * (static_cast<double>(i) / n));
        const double p = phase - std::floor(phase);
        double v = 0.0;
        switch (wave) {
        case Wave::Sine:
            v = std::sin(kTau * p);
            break;
        case Wave::Saw:
            v = 2.0 * p - 1.0;
            break;
        case Wave::Square:
            v = p < pulseWidth ? 1.0 : -1.0;
            break;
        case Wave::Triangle:
            v = 1.0 - 4.0 * std::abs(p - 0.5);
            break;
        }
        s[i] = static_cast<float>(v);
        // Summing the phase keeps the wave continuous and in tune during a glide; hz * i / rate
        // would not.
        phase += hz / rate;
    }
    return s;
}

Signal whiteNoise(Rng& rng, float seconds, int rate) {
    Signal s(frames(seconds, rate));
    for (float& v : s)
        v = rng.bipolar();
    return s;
}

// Draws once per sample and again only on a hit, so density also changes how far the generator
// advances.
Signal crackle(Rng& rng, float seconds, int rate, float density) {
    Signal s(frames(seconds, rate));
    const float chance = density / rate;
    for (float& v : s)
        if (rng.uniform() < chance) v = rng.bipolar();
    return s;
}

// The attack lasts at least one sample, so the first sample is always 0. After it the level falls
// to about 37% every `decay` seconds; a decay of zero or less holds full level.
void applyDecay(Signal& s, int rate, float attack, float decay) {
    const double a = std::max(1.0, static_cast<double>(attack) * rate);
    const double k = decay > 0 ? -1.0 / (static_cast<double>(decay) * rate) : 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i);
        const double env = (t < a ? t / a : 1.0) * std::exp(k * std::max(0.0, t - a));
        s[i] = static_cast<float>(s[i] * env);
    }
}

// sustain is a level, the other three are seconds. The release takes up the end of the buffer, so
// a note must be made longer by that time to sound in full. A zero-length stage is skipped before
// its division is reached.
void applyAdsr(Signal& s, int rate, float attack, float decayTime, float sustain, float release) {
    const double n = static_cast<double>(s.size());
    const double a = attack * rate, d = decayTime * rate, r = release * rate;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i);
        double env;
        if (t < a)
            env = t / a;
        else if (t < a + d)
            env = 1.0 - (1.0 - sustain) * (t - a) / d;
        else
            env = sustain;
        if (t > n - r) env *= std::max(0.0, (n - t) / r);
        s[i] = static_cast<float>(s[i] * env);
    }
}

void fadeIn(Signal& s, int rate, float seconds) {
    const size_t n = std::min(s.size(), frames(seconds, rate));
    for (size_t i = 0; i < n; ++i)
        s[i] *= static_cast<float>(i) / n;
}

void fadeOut(Signal& s, int rate, float seconds) {
    const size_t n = std::min(s.size(), frames(seconds, rate));
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / n;
}

// The gain swings between 1 and 1 - depth. phase counts cycles, so 0.25 starts at the quietest
// point.
void tremolo(Signal& s, int rate, float hz, float depth, float phase) {
    for (size_t i = 0; i < s.size(); ++i) {
        const double m = 0.5 + 0.5 * std::sin(kTau * (hz * static_cast<double>(i) / rate + phase));
        s[i] = static_cast<float>(s[i] * (1.0 - depth * m));
    }
}

void filter(Signal& s, int rate, Filter type, float hz0, float hz1, float q, float gainDb) {
    // Direct form I biquad (RBJ cookbook); coefficients refreshed every 16 samples on a glide.
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    const double n = std::max<size_t>(s.size(), 1);
    const double ratio = std::log(static_cast<double>(hz1) / hz0);
    // Caps the corner below half the sample rate, at 19845 Hz for 44100. hz0, hz1 and q must still
    // be above zero.
    const double nyquistGuard = rate * 0.45;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % 16 == 0) {
            const double hz = std::min(nyquistGuard, hz0 * std::exp(ratio * (static_cast<double>(i) / n)));
            const double w = kTau * hz / rate;
            const double cw = std::cos(w), sw = std::sin(w);
            const double alpha = sw / (2.0 * q);
            double a0 = 1.0 + alpha;
            switch (type) {
            case Filter::LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2, a1 = -2 * cw, a2 = 1 - alpha;
                break;
            case Filter::HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a1 = -2 * cw, a2 = 1 - alpha;
                break;
            case Filter::BandPass: // constant 0 dB peak gain
                b0 = alpha, b1 = 0, b2 = -alpha, a1 = -2 * cw, a2 = 1 - alpha;
                break;
            case Filter::Peak: {
                // A is the square root of the linear gain because it acts in both numerator and
                // denominator: 12 dB gives A near 2 and a centre gain near 4.
                const double A = std::pow(10.0, gainDb / 40.0);
                a0 = 1 + alpha / A;
                b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A, a1 = -2 * cw, a2 = 1 - alpha / A;
                break;
            }
            }
            b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
        }
        const double x = s[i];
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        s[i] = static_cast<float>(y);
    }
}

void drive(Signal& s, float amount) {
    if (amount <= 0) return;
    // Keeps an input of 1 at 1 while quieter samples come out louder: with amount 1, 0.5 becomes
    // about 0.61.
    const double norm = 1.0 / std::tanh(amount);
    for (float& v : s)
        v = static_cast<float>(std::tanh(v * amount) * norm);
}

// The first repeat has level mix and each later one is feedback times the last: 0.12 and 0.25 give
// 0.12, 0.03, 0.0075. Repeats past the end are lost.
void echo(Signal& s, int rate, float delay, float feedback, float mix) {
    const size_t d = std::max<size_t>(1, frames(delay, rate));
    Signal wet(s.size(), 0.0f);
    for (size_t i = d; i < s.size(); ++i)
        wet[i] = s[i - d] + wet[i - d] * feedback;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += wet[i] * mix;
}

void reverb(Signal& s, int rate, float size, float damping, float mix) {
    // Schroeder: four damped combs in parallel, two all-passes in series.
    static const float kCombs[] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    static const float kPasses[] = {0.005f, 0.0017f};
    Signal wet(s.size(), 0.0f);
    for (float seconds : kCombs) {
        const size_t d = std::max<size_t>(1, frames(seconds * (0.5f + size), rate));
        std::vector<float> line(d, 0.0f);
        float low = 0.0f;
        // Maps size 0 to 1 onto feedback 0.70 to 0.98. The clamp keeps the loop gain below 1 so
        // the tail dies away; the delay lengths use size unclamped.
        const float fb = 0.70f + 0.28f * std::clamp(size, 0.0f, 1.0f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float out = line[i % d];
            low = out * (1 - damping) + low * damping;
            line[i % d] = s[i] + low * fb;
            wet[i] += out * 0.25f;
        }
    }
    for (float seconds : kPasses) {
        const size_t d = std::max<size_t>(1, frames(seconds, rate));
        std::vector<float> line(d, 0.0f);
        for (size_t i = 0; i < wet.size(); ++i) {
            const float buffered = line[i % d];
            const float in = wet[i];
            line[i % d] = in + buffered * 0.5f;
            wet[i] = buffered - in * 0.5f;
        }
    }
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = s[i] * (1 - mix) + wet[i] * mix;
}

// With the default rate of 0, atSeconds is ignored and src starts at the front. dst grows when src
// runs past its end and never shrinks.
void mixInto(Signal& dst, const Signal& src, float gain, float atSeconds, int rate) {
    const size_t offset = rate > 0 ? frames(atSeconds, rate) : 0;
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

void scale(Signal& s, float gain) {
    for (float& v : s)
        v *= gain;
}

float peak(const Signal& s) {
    float p = 0.0f;
    for (float v : s)
        p = std::max(p, std::abs(v));
    return p;
}

void normalize(Signal& s, float peakDb) {
    const float p = peak(s);
    if (p <= 1e-9f) return;
    scale(s, std::pow(10.0f, peakDb / 20.0f) / p);
}

void foldLoopTail(Signal& s, int rate, float loopSeconds) {
    const size_t n = frames(loopSeconds, rate);
    // A tail longer than the loop wraps more than once. n is the divisor, so loopSeconds must come
    // to at least one frame; a shorter signal is just padded with silence.
    for (size_t i = n; i < s.size(); ++i)
        s[(i - n) % n] += s[i];
    s.resize(n, 0.0f);
}

Signal resize(Signal s, float seconds, int rate) {
    s.resize(frames(seconds, rate), 0.0f);
    return s;
}

float midiToHz(float note) {
    // Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

} // namespace sfxgen
