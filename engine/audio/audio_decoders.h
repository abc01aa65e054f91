#pragma once

// Internal to eng_audio: format decoders behind AudioClip::loadMemory.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng::audio_detail {

struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<int16_t> samples; // interleaved
};

bool looksLikeWav(std::span<const std::byte> data);
bool looksLikeOgg(std::span<const std::byte> data);

// Each returns false with a short reason in `error` (no file name; the caller adds it).
bool decodeWav(std::span<const std::byte> data, DecodedAudio& out, std::string& error);
bool decodeOgg(std::span<const std::byte> data, DecodedAudio& out, std::string& error);

} // namespace eng::audio_detail
