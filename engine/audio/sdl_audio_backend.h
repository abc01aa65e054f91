#pragma once

#include "engine/audio/audio_backend.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// Output through SDL2_mixer on the default audio device. SDL_mixer opens and feeds the device;
// our VoiceMixer renders every voice from its music hook, because SDL_mixer's chunk channels
// cannot change pitch and resample clips to the device rate once, at load time. Mixing voices
// ourselves gives per-voice pitch by resampling, keeps clips independent of the device (so the
// silent backend decodes and times them the same way), and lets the renderer follow the shared
// state machine's voice list exactly. SDL_mixer's chunk channels are left unused.
class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the device. Returns nullptr and sets `error` when no device can be opened (no sound
    // card, no driver, or another SdlAudioBackend is already open: SDL_mixer is process-wide).
    static std::unique_ptr<SdlAudioBackend> open(const AudioDeviceConfig& config, uint32_t voiceSlots,
                                                 std::string& error);
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl2_mixer"; }
    bool producesSound() const override { return true; }
    void submit(std::span<const MixVoice> voices) override;
    uint64_t renderedFrames() const override;

    int deviceFrequency() const;
    int deviceChannels() const;

    struct Impl;

private:
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
