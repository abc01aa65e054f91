/*
 * Renders a Song to stereo by synthesizing each note or drum hit as a mono Signal and adding it to
 * a shared bus at its start time. Voices ring past their nominal length, so they overlap their
 * neighbours and the bus carries extra room at the end. Echo and reverb then run over the whole
 * mix, before the tail is folded or faded and the level is set. One Rng feeds the noise drums, so
 * adding or reordering hits changes the noise of later ones.
 */
#include "music.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {
namespace {

constexpr int M = kMusicRate;

// --- instruments (mono; placed in the stereo field by the mixer) ---

Signal kick(float gain) {
    Signal body = tone(Wave::Sine, 150.0f, 42.0f, 0.35f, M);
    applyDecay(body, M, 0.001f, 0.13f);
    Signal knock = tone(Wave::Triangle, 900.0f, 300.0f, 0.02f, M);
    applyDecay(knock, M, 0.0005f, 0.004f);
    mixInto(body, knock, 0.3f);
    scale(body, gain);
    return body;
}

Signal snare(Rng& rng, float gain) {
    Signal noise = whiteNoise(rng, 0.25f, M);
    filter(noise, M, Filter::BandPass, 2000.0f, 0.8f);
    // Filtering removes an amount of level that varies with the noise, so the peak is reset before
    // the envelope; this keeps the balance with the body steady from hit to hit.
    normalize(noise, 0.0f);
    applyDecay(noise, M, 0.001f, 0.06f);
    Signal body = tone(Wave::Triangle, 200.0f, 160.0f, 0.15f, M);
    applyDecay(body, M, 0.001f, 0.04f);
    mixInto(noise, body, 0.6f);
    scale(noise, gain * 0.7f);
    return noise;
}

Signal hat(Rng& rng, float decay, float gain) {
    // Six time constants bring the envelope down to about 0.25%, so the end of the buffer is not
    // heard as a cut. A decay of 0.025 gives 0.15 s.
    Signal noise = whiteNoise(rng, decay * 6.0f, M);
    filter(noise, M, Filter::HighPass, 7500.0f, 0.7f);
    normalize(noise, 0.0f);
    applyDecay(noise, M, 0.0005f, decay);
    scale(noise, gain * 0.35f);
    return noise;
}

Signal clap(Rng& rng, float gain) {
    Signal out(frames(0.3f, M), 0.0f);
    for (int i = 0; i < 3; ++i) {
        Signal burst = whiteNoise(rng, 0.2f, M);
        filter(burst, M, Filter::BandPass, 1300.0f, 1.2f);
        normalize(burst, 0.0f);
        // The first two bursts die quickly so the three starts, 11 ms apart, stay distinct; the
        // last one carries the tail.
        applyDecay(burst, M, 0.0005f, i == 2 ? 0.05f : 0.008f);
        mixInto(out, burst, 1.0f, i * 0.011f, M);
    }
    scale(out, gain * 0.5f);
    return out;
}

Signal crash(Rng& rng) {
    Signal noise = whiteNoise(rng, 2.5f, M);
    filter(noise, M, Filter::HighPass, 4000.0f, 0.6f);
    normalize(noise, 0.0f);
    applyDecay(noise, M, 0.002f, 0.6f);
    scale(noise, 0.25f);
    return noise;
}

Signal bassNote(Bass kind, int midi, float seconds, float gain) {
    const float hz = midiToHz(static_cast<float>(midi));
    // The extra 0.05 s equals the release passed to applyAdsr, so the note holds for the full
    // `seconds` and then fades.
    const float len = seconds + 0.05f;
    Signal s;
    switch (kind) {
    case Bass::Saw:
        s = tone(Wave::Saw, hz, hz, len, M);
        filter(s, M, Filter::LowPass, 1400.0f, 300.0f, 1.0f);
        break;
    case Bass::Square: {
        s = tone(Wave::Square, hz, hz, len, M, 0.5f);
        filter(s, M, Filter::LowPass, 1800.0f, 600.0f, 0.8f);
        break;
    }
    case Bass::Acid:
        s = tone(Wave::Saw, hz, hz, len, M);
        filter(s, M, Filter::LowPass, 2600.0f, 280.0f, 6.0f);
        break;
    case Bass::Sub:
        s = tone(Wave::Sine, hz, hz, len, M);
        break;
    }
    Signal sub = tone(Wave::Sine, hz, hz, len, M);
    // Bass::Sub is already this sine, so it gets none of the added layer.
    mixInto(s, sub, kind == Bass::Sub ? 0.0f : 0.6f);
    applyAdsr(s, M, 0.004f, 0.12f, 0.7f, 0.05f);
    scale(s, gain);
    return s;
}

Signal bellTone(float hz, float seconds) {
    Signal out(frames(seconds, M), 0.0f);
    const float ratios[] = {1.0f, 2.0f, 3.0f, 4.2f};
    const float gains[] = {1.0f, 0.5f, 0.25f, 0.12f};
    for (int i = 0; i < 4; ++i) {
        Signal p = tone(Wave::Sine, hz * ratios[i], hz * ratios[i], seconds, M);
        // Higher partials fade sooner, with time constants of 0.9, 0.45, 0.3 and 0.225 s, so the
        // tone mellows as it rings.
        applyDecay(p, M, 0.002f, 0.9f / (1 + i));
        mixInto(out, p, gains[i]);
    }
    return out;
}

Signal leadNote(Lead kind, int midi, float seconds, float gain) {
    const float hz = midiToHz(static_cast<float>(midi));
    Signal s;
    switch (kind) {
    case Lead::Pluck:
        s = tone(Wave::Saw, hz, hz, seconds + 0.3f, M);
        filter(s, M, Filter::LowPass, 4000.0f, 700.0f, 1.2f);
        applyDecay(s, M, 0.002f, 0.12f);
        break;
    case Lead::Square:
        s = tone(Wave::Square, hz, hz, seconds + 0.05f, M, 0.25f);
        filter(s, M, Filter::LowPass, 5000.0f, 0.7f);
        applyAdsr(s, M, 0.003f, 0.08f, 0.6f, 0.04f);
        break;
    case Lead::Brass: {
        s = tone(Wave::Saw, hz, hz, seconds + 0.15f, M);
        // The second saw is about 7 cents sharp and beats slowly against the first, which thickens
        // the note.
        Signal second = tone(Wave::Saw, hz * 1.004f, hz * 1.004f, seconds + 0.15f, M);
        mixInto(s, second, 0.8f);
        filter(s, M, Filter::LowPass, 900.0f, 2500.0f, 1.0f);
        applyAdsr(s, M, 0.03f, 0.1f, 0.8f, 0.12f);
        break;
    }
    case Lead::Bell:
        s = bellTone(hz, seconds + 1.0f);
        break;
    }
    scale(s, gain);
    return s;
}

Signal padChord(const std::vector<int>& notes, float seconds, float detune) {
    // The added half second holds the 0.45 s release, so a chord fades out under the next bar's
    // attack instead of leaving a gap.
    Signal out(frames(seconds + 0.5f, M), 0.0f);
    for (int midi : notes) {
        const float hz = midiToHz(static_cast<float>(midi));
        for (float cents : {-detune, 0.0f, detune}) {
            const float f = hz * std::pow(2.0f, cents / 1200.0f);
            Signal v = tone(Wave::Saw, f, f, seconds + 0.5f, M);
            mixInto(out, v, 0.2f);
        }
    }
    filter(out, M, Filter::LowPass, 1500.0f, 0.7f);
    applyAdsr(out, M, 0.25f, 0.3f, 0.8f, 0.45f);
    return out;
}

int chordTone(const Chord& c, int index) {
    const int n = static_cast<int>(c.intervals.size());
    // Indexes past the chord's size climb an octave per round: with root 57 and intervals 0, 3, 7,
    // index 3 gives 69. The chord needs at least one interval.
    return c.root + c.intervals[index % n] + 12 * (index / n);
}

void place(Stereo& bus, const Signal& s, float seconds, float gain, float pan) {
    // Constant-power pan, pan in -1..1.
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    // Pan -1 gives angle 0 and only the left side, 0 gives about 0.707 on both, and 1 only the
    // right.
    mixInto(bus.left, s, gain * std::cos(angle), seconds, M);
    mixInto(bus.right, s, gain * std::sin(angle), seconds, M);
}

bool hit(const std::string& pattern, int step) {
    // An empty pattern is silent. Drums pass the step counted from the song start, so a
    // 12-character pattern drifts against the bar, while bass and arp restart theirs every bar.
    return !pattern.empty() && pattern[step % pattern.size()] != '.';
}

float accent(const std::string& pattern, int step) {
    // Call only after hit() has returned true, since an empty pattern would divide by zero here.
    return pattern[step % pattern.size()] == 'X' ? 1.0f : 0.75f;
}

} // namespace

Stereo renderSong(const Song& song, uint64_t seed) {
    Rng rng(seed);
    // A beat is four steps, so 120 bpm gives 0.125 s per step and 2 s per bar.
    const float stepSeconds = 60.0f / song.bpm / 4.0f;
    const int steps = song.bars * 16;
    const float length = steps * stepSeconds;
    const float total = length + (song.loop ? 3.0f : song.tailSeconds);
    Stereo bus{Signal(frames(total, M), 0.0f), Signal(frames(total, M), 0.0f)};
    // Swing moves only odd steps. Crashes and melody notes compute their own times and stay
    // unswung.
    auto at = [&](int step) { return (step + ((step % 2) ? song.swing : 0.0f)) * stepSeconds; };

    // The kick contains no noise, so one rendering serves every hit and the accent goes into the
    // gain. The other drums are made anew each time and so vary.
    const Signal kickHit = kick(1.0f);
    for (int i = 0; i < steps; ++i) {
        const float t = at(i);
        if (hit(song.kick, i)) place(bus, kickHit, t, song.drumGain * accent(song.kick, i), 0.0f);
        if (hit(song.snare, i)) place(bus, snare(rng, accent(song.snare, i)), t, song.drumGain, 0.05f);
        if (hit(song.clap, i)) place(bus, clap(rng, accent(song.clap, i)), t, song.drumGain, -0.1f);
        if (hit(song.hat, i)) place(bus, hat(rng, 0.025f, accent(song.hat, i)), t, song.drumGain, 0.3f);
        if (hit(song.openHat, i))
            place(bus, hat(rng, 0.12f, accent(song.openHat, i)), t, song.drumGain, 0.35f);
    }
    for (float step : song.crashes)
        place(bus, crash(rng), step * stepSeconds, song.drumGain, -0.3f);

    for (int bar = 0; bar < song.bars; ++bar) {
        // Chords repeat when there are fewer than bars; the list must not be empty.
        const Chord& chord = song.chords[bar % song.chords.size()];
        if (song.pad) {
            std::vector<int> notes;
            for (int k = 0; k < static_cast<int>(chord.intervals.size()); ++k)
                notes.push_back(chordTone(chord, k) + 12);
            const float start = bar * 16 * stepSeconds;
            // Different detuning on each side keeps the two channels from matching, which widens
            // the pad.
            place(bus, padChord(notes, 16 * stepSeconds, 9.0f), start, song.padGain, -0.5f);
            place(bus, padChord(notes, 16 * stepSeconds, 13.0f), start, song.padGain, 0.5f);
        }
        for (int s = 0; s < 16; ++s) {
            const int i = bar * 16 + s;
            if (!song.bass.empty()) {
                const char c = song.bass[s % song.bass.size()];
                // Stays -1 for rests and for '-', which only extends an earlier note.
                int midi = -1;
                if (c == 'r') midi = chord.root - 12;
                if (c == 'f') midi = chord.root - 12 + 7;
                if (c == 'o') midi = chord.root;
                if (c == 't') midi = chord.root - 12 + chord.intervals[1 % chord.intervals.size()];
                if (midi >= 0) {
                    // Counts the '-' steps that follow, stopping at the bar line: "r--." holds 3
                    // steps, or 0.3375 s at 120 bpm after the 0.9 factor. A '-' opening the next
                    // bar does not continue the note.
                    int hold = 1;
                    while (s + hold < 16 && song.bass[(s + hold) % song.bass.size()] == '-')
                        ++hold;
                    place(bus, bassNote(song.bassSound, midi, hold * stepSeconds * 0.9f, 1.0f), at(i),
                          song.bassGain, 0.0f);
                }
            }
            if (!song.arp.empty()) {
                const char c = song.arp[s % song.arp.size()];
                if (c >= '0' && c <= '9') {
                    const int midi = chordTone(chord, c - '0') + 12 * song.arpOctave;
                    // Steps alternate sides in pairs: two to the left, then two to the right.
                    const float pan = (s % 4 < 2) ? -0.35f : 0.35f;
                    place(bus, leadNote(song.arpSound, midi, stepSeconds, 1.0f), at(i), song.arpGain, pan);
                }
            }
        }
    }
    for (const Note& n : song.melody)
        place(bus, leadNote(song.melodySound, n.midi, n.length * stepSeconds, n.gain), n.step * stepSeconds,
              song.melodyGain, 0.1f);

    // Space: a short stereo echo and a room on the whole mix, then a gentle limiter.
    for (Signal* ch : {&bus.left, &bus.right}) {
        // Unequal delays, three steps on the left and four on the right, make the repeats fall at
        // different times per side: 0.375 and 0.5 s at 120 bpm.
        echo(*ch, M, ch == &bus.left ? stepSeconds * 3 : stepSeconds * 4, 0.25f, 0.12f);
        reverb(*ch, M, ch == &bus.left ? 0.6f : 0.65f, 0.45f, 0.18f);
    }
    if (song.loop) {
        // Folding comes after the effects so that the last bar's echoes and reverb also ring into
        // the start.
        foldLoopTail(bus.left, M, length);
        foldLoopTail(bus.right, M, length);
    } else {
        // Voices may have grown the bus past the planned end, so it is cut to length first; the
        // fade then brings that cut down to zero.
        bus.left.resize(frames(length + song.tailSeconds, M));
        bus.right.resize(frames(length + song.tailSeconds, M));
        fadeOut(bus.left, M, 0.3f);
        fadeOut(bus.right, M, 0.3f);
    }
    // Soft-clip the loudest peaks, then set the level.
    const float p = std::max(peak(bus.left), peak(bus.right));
    for (Signal* ch : {&bus.left, &bus.right}) {
        // Both channels share one gain to preserve the stereo balance. Peaks of 1.5 go into the
        // tanh curve and leave at about 1.19, so loud parts are squeezed more than quiet ones; the
        // floor on p avoids dividing by zero on silence.
        scale(*ch, 1.5f / std::max(p, 1e-6f));
        drive(*ch, 1.0f);
    }
    // Measured again because the saturation moved the peak; the final gain puts it at -1.5 dBFS,
    // about 0.84.
    const float q = std::max(peak(bus.left), peak(bus.right));
    for (Signal* ch : {&bus.left, &bus.right})
        scale(*ch, std::pow(10.0f, -1.5f / 20.0f) / std::max(q, 1e-6f));
    return bus;
}

} // namespace sfxgen
