#pragma once

// Writers for the generator's output formats. Both are byte-for-byte deterministic for the same
// samples, so the committed files can be checked by regenerating them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sfxgen {

// 16-bit PCM RIFF/WAVE. `samples` are interleaved floats in -1..1 (clamped).
std::vector<uint8_t> encodeWav(std::span<const float> samples, int channels, int rate);

// Ogg Vorbis (VBR at `quality`, -0.1..1) with a fixed stream serial number and no encoder date,
// so the same samples always give the same bytes.
std::vector<uint8_t> encodeOggVorbis(std::span<const float> samples, int channels, int rate, float quality);

// Writes bytes to a file, creating its folder. Throws std::runtime_error on failure.
void writeFile(const std::string& path, std::span<const uint8_t> bytes);

} // namespace sfxgen
