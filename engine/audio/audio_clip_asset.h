#pragma once
// Audio clips as assets: scene and template fields of type AssetRef<AudioClip> name a file under
// content/ ("audio/sfx/coin.wav") and load it once per path through the world's Assets. The
// loader is registered when the audio library is linked in.

#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"

namespace eng {

// Registers the WAV / Ogg Vorbis loader for AudioClip with the asset registry (idempotent).
void registerAudioClipLoader();

// Wraps a clip made in code (tests, generated sounds) for a clip field; it has no path, so a
// scene written out stores null for it.
AssetRef<AudioClip> clipAsset(AudioClipRef clip);

// The shared clip behind a clip field (null when the field is empty).
inline AudioClipRef clipOf(const AssetRef<AudioClip>& ref) {
    return ref.shared();
}

} // namespace eng
