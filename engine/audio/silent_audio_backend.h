#pragma once

#include "engine/audio/audio_backend.h"

namespace eng {

// No device, no mixing: for tests, tools and headless runs. The engine's state machine runs
// exactly as with a device.
class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool producesSound() const override { return false; }
    void submit(std::span<const MixVoice>) override {}
};

} // namespace eng
