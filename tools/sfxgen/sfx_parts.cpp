/*
 * Synthesizes sound effects by layering noise and tones, each layer shaped by a filter and an
 * envelope and then mixed at its own gain. gunshot and explosion return finished signals. The
 * smaller pieces, such as click and thud, come back without trimming or a final level, so recipes
 * can place them with sequence and pass the whole mix through finish or finishLoop once. Random
 * layers draw from the caller's Rng in turn, so adding or reordering draws changes what follows.
 */
#include "sfx_parts.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {
namespace {
constexpr int R = kSfxRate;
}

Signal gunshot(Rng& rng, const ShotParams& p) {
    Signal crack = whiteNoise(rng, std::min(p.length, 0.08f), R);
    filter(crack, R, Filter::HighPass, p.crackHz, 0.7f);
    applyDecay(crack, R, 0.0004f, p.crackDecay);

    Signal body = whiteNoise(rng, p.length, R);
    filter(body, R, Filter::LowPass, p.bodyHz, p.bodyHz * 0.12f, 0.9f);
    applyDecay(body, R, 0.0008f, p.bodyDecay);

    // Six time constants leave e^-6, about 0.25% of the level, so the tone can stop there unheard.
    // A thumpDecay of 0.04 gives 0.24 s.
    Signal thump = tone(Wave::Sine, p.thumpHiHz, p.thumpLoHz, std::min(p.length, p.thumpDecay * 6.0f), R);
    applyDecay(thump, R, 0.0008f, p.thumpDecay);

    Signal tail = whiteNoise(rng, p.length, R);
    filter(tail, R, Filter::LowPass, p.tailHz, p.tailHz * 0.4f, 0.7f);
    applyDecay(tail, R, 0.012f, p.tailDecay);

    Signal out(frames(p.length, R), 0.0f);
    mixInto(out, crack, p.crackGain);
    mixInto(out, body, p.bodyGain);
    mixInto(out, thump, p.thumpGain);
    mixInto(out, tail, p.tailGain);
    // Levels the mix first, so the same drive value bites equally hard whatever the layer gains
    // add up to.
    normalize(out, 0.0f);
    drive(out, p.drive);
    if (p.echoGain > 0) echo(out, R, p.echoDelay, 0.3f, p.echoGain);
    return finish(std::move(out));
}

Signal explosion(Rng& rng, const ExplosionParams& p) {
    Signal crack = whiteNoise(rng, 0.06f, R);
    filter(crack, R, Filter::HighPass, 900.0f, 0.7f);
    applyDecay(crack, R, 0.0005f, 0.012f);

    Signal blast = whiteNoise(rng, p.length, R);
    filter(blast, R, Filter::LowPass, p.blastHz, 120.0f, 0.8f);
    applyDecay(blast, R, 0.002f, p.blastDecay);

    Signal sub = tone(Wave::Sine, p.subHiHz, p.subLoHz, std::min(p.length, p.subDecay * 6.0f), R);
    applyDecay(sub, R, 0.003f, p.subDecay);

    Signal rumble = whiteNoise(rng, p.length, R);
    filter(rumble, R, Filter::LowPass, 220.0f, 90.0f, 0.7f);
    applyDecay(rumble, R, 0.04f, p.rumbleDecay);
    normalize(rumble, 0.0f);

    Signal out(frames(p.length, R), 0.0f);
    mixInto(out, crack, 0.5f);
    mixInto(out, blast, 1.0f);
    mixInto(out, sub, 0.9f);
    mixInto(out, rumble, 0.35f);
    if (p.debris > 0) {
        // Starts 0.08 s in and is 0.1 s shorter than the effect, so it ends 0.02 s before
        // p.length. This needs p.length above 0.1.
        Signal debris = crackle(rng, p.length - 0.1f, R, p.debris);
        filter(debris, R, Filter::BandPass, 2500.0f, 900.0f, 1.2f);
        applyDecay(debris, R, 0.05f, p.length * 0.3f);
        normalize(debris, 0.0f);
        mixInto(out, debris, 0.25f, 0.08f, R);
    }
    normalize(out, 0.0f);
    drive(out, p.drive);
    reverb(out, R, 0.9f, 0.4f, p.room);
    // Brings the mix back to p.length after the reverb; the fade in finish softens the cut.
    return finish(resize(std::move(out), p.length, R));
}

Signal click(Rng& rng, float hz, float decay, float ring) {
    Signal burst = whiteNoise(rng, decay * 6.0f, R);
    filter(burst, R, Filter::BandPass, hz, 6.0f);
    // The narrow band keeps little of the noise's level, so it is raised to full peak before ring
    // sets the partial against it.
    normalize(burst, 0.0f);
    applyDecay(burst, R, 0.0003f, decay);
    Signal partial = tone(Wave::Sine, hz * 1.47f, hz * 1.45f, decay * 6.0f, R);
    applyDecay(partial, R, 0.0003f, decay * 1.5f);
    mixInto(burst, partial, ring);
    return burst;
}

Signal slide(Rng& rng, float seconds, float hz0, float hz1) {
    Signal s = whiteNoise(rng, seconds, R);
    filter(s, R, Filter::BandPass, hz0, hz1, 2.0f);
    normalize(s, 0.0f);
    applyAdsr(s, R, seconds * 0.3f, seconds * 0.4f, 0.6f, seconds * 0.3f);
    const Signal end = click(rng, hz1 * 1.3f, 0.008f);
    // The click starts at 92% of the slide and outlasts it: with 0.1 s it runs from 0.092 to 0.14
    // s, so the result is longer than `seconds`.
    mixInto(s, end, 0.9f, seconds * 0.92f, R);
    return s;
}

Signal thud(Rng& rng, float hz, float decay, float grit) {
    Signal s = whiteNoise(rng, decay * 7.0f, R);
    filter(s, R, Filter::LowPass, hz * 2.0f, hz * 0.8f, 0.8f);
    normalize(s, 0.0f);
    applyDecay(s, R, 0.0015f, decay);
    Signal drop = tone(Wave::Sine, hz, hz * 0.55f, decay * 7.0f, R);
    applyDecay(drop, R, 0.001f, decay * 0.8f);
    mixInto(s, drop, 0.8f);
    if (grit > 0) {
        Signal g = whiteNoise(rng, decay * 3.0f, R);
        filter(g, R, Filter::HighPass, 2500.0f, 0.7f);
        applyDecay(g, R, 0.001f, decay * 0.4f);
        mixInto(s, g, grit);
    }
    return s;
}

Signal whoosh(Rng& rng, float seconds, float hz0, float hz1, float q) {
    Signal s = whiteNoise(rng, seconds, R);
    filter(s, R, Filter::BandPass, hz0, hz1, q);
    normalize(s, 0.0f);
    const size_t n = s.size();
    // The exponent moves the sine's crest forward to t = 0.5^(1/0.7), about 0.37, while both ends
    // stay near zero.
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        s[i] *= std::sin(3.14159265f * std::pow(t, 0.7f)); // quick swell, longer fade
    }
    return s;
}

Signal blip(Wave wave, float hz0, float hz1, float seconds, float decay) {
    Signal s = tone(wave, hz0, hz1, seconds, R);
    applyDecay(s, R, 0.002f, decay);
    fadeOut(s, R, std::min(0.01f, seconds * 0.3f));
    return s;
}

Signal bell(float hz, float seconds, float decay, float brightness) {
    static const float kRatios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    static const float kGains[] = {1.0f, 0.6f, 0.35f, 0.2f};
    Signal out(frames(seconds, R), 0.0f);
    for (int i = 0; i < 4; ++i) {
        Signal p = tone(Wave::Sine, hz * kRatios[i], hz * kRatios[i], seconds, R);
        // Higher partials die sooner. At brightness 0.5 the divisors are 1, 2, 3 and 4; more
        // brightness brings them closer together and raises the upper gains.
        applyDecay(p, R, 0.001f, decay / (1.0f + i * (1.5f - brightness)));
        mixInto(out, p, kGains[i] * (i == 0 ? 1.0f : brightness * 1.5f));
    }
    return out;
}

Signal pluck(Rng& rng, float hz, float seconds, float damping) {
    // The line length sets the pitch: 22050 / 98 Hz gives 225 samples. At least two are needed for
    // averaging neighbours, and hz must be above 0.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(R / hz));
    std::vector<float> line(period);
    for (float& v : line)
        v = rng.bipolar();
    Signal s(frames(seconds, R));
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t k = i % period;
        const float next = line[(k + 1) % period];
        s[i] = line[k];
        // Averaging with the next sample on every pass wears away high frequencies first; damping
        // below 1 makes the rest die out too.
        line[k] = (line[k] + next) * 0.5f * damping;
    }
    return s;
}

// Parts hold plain pointers, so their signals must outlive this call. The signal grows to fit the
// parts when `seconds` is 0.
Signal sequence(std::initializer_list<Part> parts, float seconds) {
    Signal out(frames(seconds, R), 0.0f);
    for (const Part& p : parts)
        mixInto(out, *p.signal, p.gain, p.at, R);
    return out;
}

Signal finish(Signal s, float peakDb) {
    // Drop the tail once it has decayed below -48 dB of the peak: lost under any other sound, and
    // it keeps the committed files small.
    const float floor = peak(s) * 0.004f;
    size_t end = s.size();
    while (end > 0 && std::abs(s[end - 1]) < floor)
        --end;
    // Keeps 10 ms past the last loud sample as room for the fade, and min stops this from
    // lengthening the signal. A silent signal has a floor of 0, so nothing is dropped.
    s.resize(std::min(s.size(), end + frames(0.01f, R)));
    fadeOut(s, R, std::min(0.03f, static_cast<float>(s.size()) / R * 0.2f));
    normalize(s, peakDb);
    return s;
}

// No trimming or fading here: either would open a gap at the loop point.
Signal finishLoop(Signal s, float loopSeconds, float peakDb) {
    foldLoopTail(s, R, loopSeconds);
    normalize(s, peakDb);
    return s;
}

} // namespace sfxgen
