#pragma once

// A step sequencer for the short music loops: a chord per bar, drum, bass and arpeggio patterns
// as 16-step strings, an optional pad, and free notes for melodies and jingles.

#include "catalog.h"

#include <string>
#include <vector>

namespace sfxgen {

constexpr int kMusicRate = 44100;

struct Chord {
    int root;                   // MIDI note of the root, octave 3 (e.g. 57 = A3)
    std::vector<int> intervals; // semitones above the root, root included (0, 3, 7 = minor)
};

struct Note {
    float step; // start in 16th steps from the song start
    int midi;
    float length; // in 16th steps
    float gain = 1.0f;
};

enum class Lead { Pluck, Square, Brass, Bell };
enum class Bass { Saw, Square, Acid, Sub };

// Pattern strings are 16 characters per bar, repeated every bar:
//   drums: 'x' hit, 'X' accented hit, '.' rest
//   bass:  'r' root, 'f' fifth, 'o' root an octave up, 't' the chord's third, '-' holds the
//          previous note one more step, '.' rest
//   arp:   '0'..'3' chord tone (cycled upwards past the chord's size), '.' rest
struct Song {
    float bpm = 120.0f;
    int bars = 8;
    std::vector<Chord> chords; // one per bar, cycled
    std::string kick, snare, hat, openHat, clap;
    std::string bass, arp;
    Bass bassSound = Bass::Saw;
    Lead arpSound = Lead::Pluck;
    int arpOctave = 2; // octaves above the chord root
    bool pad = true;
    float padGain = 0.5f, bassGain = 0.8f, arpGain = 0.35f, drumGain = 0.9f;
    float swing = 0.0f; // 0..0.5 of a step, delays every second 16th
    std::vector<Note> melody;
    Lead melodySound = Lead::Square;
    float melodyGain = 0.5f;
    std::vector<float> crashes; // steps with a cymbal crash
    bool loop = true;           // fold the ringing tail into the start
    float tailSeconds = 2.0f;   // for non-looping pieces: silence kept after the last bar
};

Stereo renderSong(const Song& song, uint64_t seed);

} // namespace sfxgen
