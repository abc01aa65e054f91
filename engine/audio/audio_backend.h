#pragma once

#include "engine/audio/voice_mixer.h"

#include <cstdint>
#include <span>

namespace eng {

struct AudioDeviceConfig {
    int frequency = 48000;   // Hz asked for; the device may choose another rate
    int channels = 2;        // 1 or 2
    int bufferFrames = 1024; // frames per device callback (latency vs. underruns)
};

// Where the state machine's voices go. AudioEngine owns all playback state; a backend only
// turns the voice list it is handed into sound (or into nothing), so the silent and the device
// backends cannot disagree about what is playing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // False for the silent backend.
    virtual bool producesSound() const = 0;
    // Called by AudioEngine at the end of every update with the voices that sound now. The
    // span is only valid during the call.
    virtual void submit(std::span<const MixVoice> voices) = 0;
    // Frames mixed by the device so far (0 for the silent backend).
    virtual uint64_t renderedFrames() const { return 0; }
};

} // namespace eng
