#pragma once

// The generated sound set: every effect and music recipe with its clip name and role, and the
// cue table that maps the game's sound fields to clip names.

#include "dsp.h"

#include <string>
#include <vector>

namespace sfxgen {

struct EffectRecipe {
    const char* name; // file name without extension; unique over the whole set
    const char* role; // what it is for, in a few words
    bool loop;
    Signal (*make)(Rng& rng);
};

struct Stereo {
    Signal left, right;
};

struct MusicRecipe {
    const char* name;
    const char* role;
    bool loop;
    int channels; // 1: ambience bed, 2: music
    int rate;
    float quality;    // Vorbis VBR quality
    Stereo (*make)(); // mono recipes fill `left` only
};

std::vector<EffectRecipe> weaponEffects();
std::vector<EffectRecipe> worldEffects();
std::vector<EffectRecipe> interfaceEffects();
std::vector<EffectRecipe> allEffects();
std::vector<MusicRecipe> musicTracks();

// One voice line as listed in tools/voice/lines.tsv.
struct VoiceLine {
    std::string name, speaker, text, role;
};
// Reads the voice table; throws std::runtime_error naming the line on a malformed row.
std::vector<VoiceLine> readVoiceLines(const std::string& path);

// A field of a game component and the clip(s) it is given: one name for a single clip, several
// for a list (in list order).
struct Cue {
    const char* component;
    const char* field;
    std::vector<const char*> clips;
    bool list; // the field is a list even when it holds one clip
};
const std::vector<Cue>& cueTable();

// Default handling sounds of a weapon family; every gun's empty sound is "dry_fire".
struct WeaponSounds {
    const char* family;
    const char* fire;
    const char* ready;
    const char* reload;
};
const std::vector<WeaponSounds>& weaponFamilies();

} // namespace sfxgen
