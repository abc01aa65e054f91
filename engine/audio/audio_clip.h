#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

// Result of loading a clip: either a clip or a message that names the file and what is wrong.
struct ClipLoadResult {
    AudioClipRef clip;
    std::string error;
    explicit operator bool() const { return clip != nullptr; }
};

// Decoded sound: interleaved signed 16-bit samples, 1 or 2 channels, kept in memory.
// Clips are immutable once made and shared between sources (and with the mixing thread) through
// AudioClipRef, so a clip stays alive while anything still plays it.
class AudioClip {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinFrequency = 1000;   // Hz
    static constexpr int kMaxFrequency = 192000; // Hz

    // Loads a RIFF/WAVE (PCM 8/16/24/32-bit or 32-bit float) or Ogg Vorbis file; the format is
    // told from the content, not the extension. The clip's name is the file name without its
    // folder and extension. Never throws; a missing, truncated or foreign file gives an error.
    static ClipLoadResult loadFile(const std::string& path);
    // The same from bytes already in memory (packed assets); `name` becomes the clip's name.
    static ClipLoadResult loadMemory(std::string name, std::span<const std::byte> data);

    // A clip from samples made in code (tests, generators). `samples` is interleaved, its size a
    // non-empty multiple of `channels`. Channels and frequency must lie in the limits above;
    // anything else is a programming error and throws std::invalid_argument.
    static AudioClipRef fromSamples(std::string name, int channels, int frequency,
                                    std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    uint32_t frameCount() const { return static_cast<uint32_t>(samples_.size() / channels_); }
    // Length in seconds at pitch 1.
    double length() const { return static_cast<double>(frameCount()) / frequency_; }

    std::span<const int16_t> samples() const { return samples_; }
    // One sample scaled to -1..1; frame < frameCount(), channel < channels().
    float sample(uint32_t frame, int channel) const {
        return samples_[static_cast<size_t>(frame) * channels_ + channel] * (1.0f / 32768.0f);
    }

    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<int16_t> samples_;
};

} // namespace eng
