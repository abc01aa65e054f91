#pragma once

#include "engine/audio/audio_clip.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace audio_test {

// A mono clip of `seconds` at `rate` holding a sine of `hz` at `amplitude` (0..1).
inline eng::AudioClipRef sineClip(double seconds, double hz = 100.0, int rate = 1000, float amplitude = 0.5f,
                                  std::string name = "sine") {
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(std::lround(
            amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
    return eng::AudioClip::fromSamples(std::move(name), 1, rate, std::move(samples));
}

// A mono clip holding one constant value, so gains can be read straight off the output.
inline eng::AudioClipRef constantClip(double seconds, float value = 0.5f, int rate = 1000) {
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    return eng::AudioClip::fromSamples(
        "constant", 1, rate,
        std::vector<int16_t>(frames, static_cast<int16_t>(std::lround(value * 32767.0f))));
}

} // namespace audio_test
