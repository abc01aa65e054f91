/*
 * Connects AudioClip to the asset registry: files are loaded through loadClip(), and clips made in
 * code are wrapped as asset references.
 */
#include "engine/audio/audio_clip_asset.h"

namespace eng {
namespace {

std::shared_ptr<AudioClip> loadClip(const std::filesystem::path& file, std::string& error) {
    ClipLoadResult result = AudioClip::loadFile(file.string());
    if (!result) {
        error = result.error;
        return nullptr;
    }
    // Clips have no mutators; the asset registry just stores non-const pointers.
    return std::const_pointer_cast<AudioClip>(result.clip);
}

// The constructor runs during static initialisation, so the loader is registered without an
// explicit call.
struct ClipLoaderRegistration {
    ClipLoaderRegistration() { registerAudioClipLoader(); }
} registration;

} // namespace

void registerAudioClipLoader() {
    Assets::registerLoader<AudioClip>(loadClip);
}

AssetRef<AudioClip> clipAsset(AudioClipRef clip) {
    return AssetRef<AudioClip>({}, std::const_pointer_cast<AudioClip>(std::move(clip)));
}

} // namespace eng
