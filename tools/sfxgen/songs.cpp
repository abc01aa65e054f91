// The music loops, result jingles, dance tunes and ambience beds.
#include "catalog.h"
#include "music.h"
#include "sfx_parts.h"

namespace sfxgen {
namespace {

// Chords, root in octave 3.
Chord maj(int root) {
    // Offsets are semitones above the root: maj(C3) gives 48, 52 and 55.
    return {root, {0, 4, 7}};
}
Chord min(int root) {
    return {root, {0, 3, 7}};
}
Chord min7(int root) {
    // Adds a fourth note to the minor triad: min7(A3) gives 57, 60, 64 and 67.
    return {root, {0, 3, 7, 10}};
}
Chord dom7(int root) {
    return {root, {0, 4, 7, 10}};
}
Chord sus4(int root) {
    // The third is replaced by the fourth, so the chord is neither major nor minor and leans
    // towards the next one.
    return {root, {0, 5, 7}};
}

// MIDI note numbers, the same scale the melodies use, so 72 there is two octaves above C3. Songs
// write "- 12" to drop a root by an octave.
constexpr int C3 = 48, D3 = 50, E3 = 52, F3 = 53, G3 = 55, Ab3 = 56, A3 = 57, Bb3 = 58, B3 = 59;
constexpr int Eb3 = 51;

Song menuTheme() {
    Song s;
    s.bpm = 100;
    s.bars = 8;
    s.chords = {min(A3), maj(F3), maj(C3), maj(G3), min(A3), maj(F3), maj(G3), maj(E3)};
    // Each pattern string holds 16 steps, one bar. Keep new strings at that length so the
    // instruments stay aligned.
    s.kick = "x.......x.x.....";
    s.snare = "....x.......x...";
    s.hat = "..x...x...x...x.";
    s.bass = "r-.r..r-r-.r..f-";
    s.arp = "0.1.2.1.0.1.2.3.";
    s.arpSound = Lead::Pluck;
    s.padGain = 0.55f;
    // Notes are start step, pitch and length in steps, counted from the start of the song. Eight
    // bars make 128 steps; the last note ends at 112 + 14 = 126, leaving a short breath before the
    // loop restarts.
    s.melody = {{0, 76, 6},  {6, 74, 2},  {8, 72, 8},   {16, 77, 6},  {22, 76, 2},  {24, 72, 8},  {32, 72, 6},
                {38, 74, 2}, {40, 76, 8}, {48, 74, 12}, {64, 76, 6},  {70, 74, 2},  {72, 72, 8},  {80, 77, 6},
                {86, 76, 2}, {88, 81, 8}, {96, 79, 6},  {102, 77, 2}, {104, 74, 8}, {112, 76, 14}};
    s.melodySound = Lead::Brass;
    s.melodyGain = 0.35f;
    s.crashes = {0};
    return s;
}

Song loadoutTheme() {
    Song s;
    s.bpm = 115;
    s.bars = 8;
    // Four chords cover eight bars in two passes. Bb and A are dropped an octave, to 46 and 45, to
    // stay near D3 at 50 and C3 at 48 instead of leaping upwards.
    s.chords = {min(D3), maj(Bb3 - 12), maj(C3), min(A3 - 12)};
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x..x";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.openHat = "..............x.";
    s.bass = "r.rr..o.r.rr..f.";
    s.bassSound = Bass::Square;
    s.arp = "0.2.1.2.0.2.1.3.";
    s.arpSound = Lead::Square;
    s.arpGain = 0.25f;
    s.swing = 0.15f;
    return s;
}

Song levelThemeA() {
    Song s;
    s.bpm = 128;
    s.bars = 8;
    // The second half repeats the first except for its last chord. That sus4 on 47 contains 52,
    // the root of the E minor chord that opens the loop, which eases the return.
    s.chords = {min(E3), maj(C3), maj(D3), maj(B3 - 12), min(E3), maj(C3), maj(D3), sus4(B3 - 12)};
    s.kick = "x..x..x...x..x..";
    s.snare = "....X.......X...";
    s.hat = "xxXxxxXxxxXxxxXx";
    s.bass = "rrrrrrorfrfrrror";
    s.bassSound = Bass::Saw;
    s.bassGain = 0.7f;
    s.arp = "0120312001203120";
    s.arpGain = 0.22f;
    s.padGain = 0.4f;
    // Crash positions are steps of the whole song: 64 is 4 * 16, the start of the fifth bar.
    s.crashes = {0, 64};
    return s;
}

Song levelThemeB() {
    Song s;
    s.bpm = 140;
    s.bars = 8;
    s.chords = {min(C3), maj(Ab3 - 12), maj(Eb3), maj(Bb3 - 12)};
    s.kick = "x.....x...x.....";
    s.snare = "....x.......x.x.";
    // The closed hat plays on the odd steps while kick and snare use even ones, so it never lands
    // on top of them.
    s.hat = ".x.x.x.x.x.x.x.x";
    s.openHat = "..........x.....";
    s.bass = "r..r..r.f..f..o.";
    s.bassSound = Bass::Acid;
    s.arp = "0.2.31.20.2.31.2";
    s.arpSound = Lead::Square;
    s.arpGain = 0.2f;
    s.padGain = 0.45f;
    s.crashes = {0};
    return s;
}

Song victoryJingle() {
    Song s;
    s.bpm = 120;
    s.bars = 2;
    s.chords = {maj(C3), maj(C3)};
    s.pad = false;
    s.kick = "x.....x.......x.";
    s.snare = "xxxx............";
    // Notes may overlap and need not be sorted by start. The optional fourth value is a gain: 72
    // and 76 enter at steps 6 and 14 as quieter harmony under the 79.
    s.melody = {{0, 67, 2},   {2, 72, 2},         {4, 76, 2},         {6, 79, 6},       {12, 76, 2},
                {14, 79, 16}, {14, 72, 16, 0.7f}, {14, 76, 16, 0.7f}, {6, 72, 6, 0.6f}, {6, 76, 6, 0.6f}};
    s.melodySound = Lead::Brass;
    s.melodyGain = 0.8f;
    // Step 14 is where the final chord and a kick land, so the crash marks the arrival rather than
    // the start.
    s.crashes = {14};
    // The jingle_victory recipe in musicTracks carries its own false loop flag; keep both in
    // agreement. At 120 bpm the two bars last 4 s, and the tail adds time for the last chord to
    // ring out.
    s.loop = false;
    s.tailSeconds = 1.5f;
    return s;
}

Song defeatJingle() {
    Song s;
    s.bpm = 70;
    s.bars = 2;
    s.chords = {min(C3), maj(Ab3 - 12)};
    s.padGain = 0.45f;
    s.kick = "x...............";
    // The 60 from step 12 is held into the second bar, so steps 16 to 24 sound 60, 56 and 48
    // together. Then 48 remains alone until step 32, the end of the song.
    s.melody = {{0, 67, 4}, {4, 63, 4}, {8, 62, 4}, {12, 60, 12}, {16, 56, 8, 0.6f}, {16, 48, 16, 0.7f}};
    s.melodySound = Lead::Bell;
    s.melodyGain = 0.6f;
    s.loop = false;
    s.tailSeconds = 1.5f;
    return s;
}

Song disco() {
    Song s;
    s.bpm = 118;
    s.bars = 8;
    // The first two chords share 57 and 60, so the change from A to D moves few voices.
    s.chords = {min7(A3), dom7(D3), maj(G3), maj(C3)};
    s.kick = "x...x...x...x...";
    s.clap = "....x.......x...";
    s.openHat = "..x...x...x...x.";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.bass = "r.o.r.o.r.o.r.o.";
    s.bassSound = Bass::Saw;
    s.arp = "..2...1...2...3.";
    s.arpGain = 0.3f;
    return s;
}

Song techno() {
    Song s;
    s.bpm = 130;
    s.bars = 8;
    // A minor is listed twice so that it holds for two bars before the harmony moves.
    s.chords = {min(A3), min(A3), maj(F3), maj(G3)};
    s.kick = "x...x...x...x...";
    s.clap = "....x.......x...";
    s.hat = "xxXxxxXxxxXxxxXx";
    s.bass = "rr.rr.r.rr.rr.o.";
    s.bassSound = Bass::Acid;
    s.pad = false;
    s.arp = "0.0.2.0.1.0.3.0.";
    s.arpSound = Lead::Square;
    s.arpGain = 0.18f;
    return s;
}

Song latin() {
    Song s;
    s.bpm = 104;
    s.bars = 8;
    s.chords = {maj(C3), maj(F3), maj(G3), maj(C3)};
    s.kick = "x..x..x.x..x..x.";
    s.hat = "x..x...x..x.x...";
    s.snare = "..........x.....";
    // Every bass note falls on a kick, at steps 3, 6, 11 and 14. The kicks on 0 and 8 stand alone,
    // which gives the syncopation.
    s.bass = "...r..f....r..f.";
    s.bassSound = Bass::Sub;
    s.arp = "0.1.2.0.1.2.0.1.";
    s.arpSound = Lead::Pluck;
    s.arpGain = 0.35f;
    s.swing = 0.1f;
    return s;
}

Song hipHop() {
    Song s;
    s.bpm = 90;
    // Six bars instead of eight, because three chords fit six bars in two whole passes; eight
    // would cut the progression off at the loop point.
    s.bars = 6;
    s.chords = {min7(D3), min(G3), min(A3)};
    s.kick = "x.....x.x.......";
    s.snare = "....X.......X...";
    s.hat = "x.x.x.x.x.x.x.xx";
    s.bass = "r-----r.r-----f.";
    s.bassSound = Bass::Sub;
    s.bassGain = 1.0f;
    s.arp = "0...2...1...3...";
    s.arpSound = Lead::Bell;
    s.arpGain = 0.25f;
    s.swing = 0.25f;
    return s;
}

Song chiptune() {
    Song s;
    s.bpm = 150;
    s.bars = 8;
    s.chords = {maj(C3), min(A3), maj(F3), maj(G3)};
    s.kick = "x.......x.......";
    s.snare = "....x.......x...";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.bass = "r.r.o.r.r.r.o.r.";
    s.bassSound = Bass::Square;
    s.pad = false;
    s.arp = "0123012301230123";
    s.arpSound = Lead::Square;
    s.arpGain = 0.22f;
    // The listed notes end at step 64, after one pass of the four chords and halfway through the
    // 128 steps of the song.
    s.melody = {{0, 76, 4},  {4, 79, 4},  {8, 84, 8},  {16, 81, 4}, {20, 79, 4}, {24, 76, 8},
                {32, 77, 4}, {36, 81, 4}, {40, 84, 8}, {48, 83, 8}, {56, 79, 8}};
    s.melodyGain = 0.3f;
    return s;
}

// The seed comes from the name, so a track renders from the same seed on each run whatever else is
// in the catalog. Recipes pass their own name; changing it changes the seed.
Stereo song(const Song& s, const char* name) {
    return renderSong(s, seedFor(name));
}

// --- ambience beds: mono, effects rate ---

constexpr int R = kSfxRate;

// Returns an unfinished bed for the caller to scale, layer and loop. The noise is normalised
// before the tremolos so that their dips are kept, and the two different rates overlap into a
// swell that sounds less regular than one.
Signal windBed(Rng& rng, float seconds) {
    Signal wind = whiteNoise(rng, seconds, R);
    filter(wind, R, Filter::BandPass, 350.0f, 0.7f);
    normalize(wind, 0.0f);
    tremolo(wind, R, 0.35f, 0.6f);
    tremolo(wind, R, 0.9f, 0.3f, 0.3f);
    return wind;
}

Stereo ambienceBattle() {
    Rng rng(seedFor("amb_distant_battle"));
    const float seconds = 6.0f;
    // One second longer than the loop, so that late shots and the reverb have somewhere to ring.
    Signal out = windBed(rng, seconds + 1.0f);
    // Lowers the wind before the shots are added, which sets the balance between them; finishLoop
    // sets the overall level later.
    scale(out, 0.15f);
    for (int burst = 0; burst < 4; ++burst) {
        // Each burst has its own 1.5 s slot and starts up to 0.6 s into it, so the four spread
        // over the loop without an even beat.
        const float start = burst * 1.5f + rng.range(0.0f, 0.6f);
        // For a draw from 0 up to but not including 1 this yields 2 to 6 shots; 0.5 gives 2 + 2 =
        // 4.
        const int shots = 2 + static_cast<int>(rng.uniform() * 5);
        for (int i = 0; i < shots; ++i) {
            Signal shot = gunshot(rng, {0.5f, 1500, 0.01f, 0.3f, 1500, 0.06f, 1.0f, 120, 50, 0.05f, 0.6f, 700,
                                        0.25f, 0.6f, 1.5f});
            filter(shot, R, Filter::LowPass, 900.0f, 0.7f);
            // The first shot falls exactly on start, as i is 0. A sixth comes 0.45 to 0.70 s
            // later, so the latest possible start is 5.1 + 0.7 = 5.8 s, still inside the 6 s loop.
            mixInto(out, shot, rng.range(0.15f, 0.35f), start + i * rng.range(0.09f, 0.14f), R);
        }
    }
    reverb(out, R, 1.0f, 0.6f, 0.35f);
    Signal bed = finishLoop(std::move(out), seconds, -3.0f);
    // The second channel stays empty, in line with the channel count of 1 in this track's recipe.
    return {bed, {}};
}

Stereo ambienceWind() {
    Rng rng(seedFor("amb_wind"));
    Signal out = windBed(rng, 7.0f);
    Signal gust = whiteNoise(rng, 7.0f, R);
    filter(gust, R, Filter::BandPass, 300.0f, 900.0f, 2.0f);
    normalize(gust, 0.0f);
    tremolo(gust, R, 0.2f, 0.9f);
    // The gusts have their own sweep and a slower tremolo than the bed, so they rise and fall
    // independently of it.
    mixInto(out, gust, 0.5f);
    return {finishLoop(std::move(out), 6.0f, -4.0f), {}};
}

Stereo ambienceExplosions() {
    Rng rng(seedFor("amb_distant_explosions"));
    Signal out = windBed(rng, 7.0f);
    scale(out, 0.12f);
    // Uneven times avoid a pulse: the gaps are 2.3 and 1.9 s, then 1.8 s from the last boom across
    // the 6 s loop point to the first.
    for (float at : {0.4f, 2.7f, 4.6f}) {
        Signal boom = explosion(rng, {2.0f, 600, 0.5f, 60, 28, 0.5f, 1.0f, 0, 1.5f, 0.4f});
        filter(boom, R, Filter::LowPass, 500.0f, 0.7f);
        mixInto(out, boom, rng.range(0.4f, 0.7f), at, R);
    }
    return {finishLoop(std::move(out), 6.0f, -3.0f), {}};
}

} // namespace

std::vector<MusicRecipe> musicTracks() {
    constexpr float kMusicQuality = 0.1f;
    constexpr float kDanceQuality = 0.0f; // heard under the celebration, smaller files
    constexpr float kBedQuality = 0.0f;
    // The generators are stored, not run, so building this list renders no audio. Channel count
    // and rate must match what a generator produces: the beds are synthesised at kSfxRate in one
    // channel, and labelling them kMusicRate would shift their pitch and length if the two rates
    // differ.
    return {
        {"music_menu", "main menu music", true, 2, kMusicRate, kMusicQuality,
         [] { return song(menuTheme(), "music_menu"); }},
        {"music_loadout", "weapon loadout music", true, 2, kMusicRate, kMusicQuality,
         [] { return song(loadoutTheme(), "music_loadout"); }},
        {"music_level_0", "level music", true, 2, kMusicRate, kMusicQuality,
         [] { return song(levelThemeA(), "music_level_0"); }},
        {"music_level_1", "level music (alternative)", true, 2, kMusicRate, kMusicQuality,
         [] { return song(levelThemeB(), "music_level_1"); }},
        {"jingle_victory", "mission complete / match won", false, 2, kMusicRate, kMusicQuality,
         [] { return song(victoryJingle(), "jingle_victory"); }},
        {"jingle_defeat", "mission failed / match lost", false, 2, kMusicRate, kMusicQuality,
         [] { return song(defeatJingle(), "jingle_defeat"); }},
        {"dance_0", "victory dance tune", true, 2, kMusicRate, kDanceQuality,
         [] { return song(disco(), "dance_0"); }},
        {"dance_1", "victory dance tune", true, 2, kMusicRate, kDanceQuality,
         [] { return song(techno(), "dance_1"); }},
        {"dance_2", "victory dance tune", true, 2, kMusicRate, kDanceQuality,
         [] { return song(latin(), "dance_2"); }},
        {"dance_3", "victory dance tune", true, 2, kMusicRate, kDanceQuality,
         [] { return song(hipHop(), "dance_3"); }},
        {"dance_4", "victory dance tune", true, 2, kMusicRate, kDanceQuality,
         [] { return song(chiptune(), "dance_4"); }},
        {"amb_distant_battle", "ambience: distant gunfire", true, 1, kSfxRate, kBedQuality, ambienceBattle},
        {"amb_wind", "ambience: wind", true, 1, kSfxRate, kBedQuality, ambienceWind},
        {"amb_distant_explosions", "ambience: distant explosions", true, 1, kSfxRate, kBedQuality,
         ambienceExplosions},
    };
}

} // namespace sfxgen
