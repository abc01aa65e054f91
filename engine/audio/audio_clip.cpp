/*
 * Turns WAV or Ogg Vorbis bytes into immutable clips. loadFile() reads a file and loadMemory()
 * takes bytes directly; both pass through decode(), which picks the decoder by content, checks the
 * format and builds the clip with fromSamples(). Load problems come back as a message in
 * ClipLoadResult, whereas the constructor throws on arguments outside its limits.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_decoders.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace eng {
namespace {

AudioClipRef decode(std::string name, std::span<const std::byte> data, std::string& reason) {
    audio_detail::DecodedAudio decoded;
    bool ok = false;
    if (audio_detail::looksLikeWav(data)) {
        ok = audio_detail::decodeWav(data, decoded, reason);
    } else if (audio_detail::looksLikeOgg(data)) {
        ok = audio_detail::decodeOgg(data, decoded, reason);
    } else {
        reason = data.empty() ? "the file is empty" : "not a WAV or Ogg Vorbis file";
    }
    if (!ok) return nullptr;
    // The channel and rate limits are tested here as well as in the constructor, so that a file
    // outside them gives a message and not an exception.
    if (decoded.channels < 1 || decoded.channels > AudioClip::kMaxChannels) {
        reason = std::to_string(decoded.channels) + " channels; only mono and stereo are played";
        return nullptr;
    }
    if (decoded.frequency < AudioClip::kMinFrequency || decoded.frequency > AudioClip::kMaxFrequency) {
        reason = "sample rate " + std::to_string(decoded.frequency) + " Hz is out of range";
        return nullptr;
    }
    return AudioClip::fromSamples(std::move(name), decoded.channels, decoded.frequency,
                                  std::move(decoded.samples));
}

ClipLoadResult failure(const std::string& what, const std::string& reason) {
    return {nullptr, "audio clip '" + what + "': " + reason};
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
    // The channel test comes first, so a count of 0 does not reach the modulo. Three samples in
    // stereo are refused, as 3 % 2 is 1; four make two frames. The message uses name_ because name
    // has been moved from.
    if (channels_ < 1 || channels_ > kMaxChannels || frequency_ < kMinFrequency ||
        frequency_ > kMaxFrequency || samples_.empty() || samples_.size() % channels_ != 0)
        throw std::invalid_argument("AudioClip '" + name_ + "': channels must be 1..2, frequency " +
                                    std::to_string(kMinFrequency) + ".." + std::to_string(kMaxFrequency) +
                                    " Hz and the samples a non-empty multiple of the channel count");
}

AudioClipRef AudioClip::fromSamples(std::string name, int channels, int frequency,
                                    std::vector<int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

ClipLoadResult AudioClip::loadMemory(std::string name, std::span<const std::byte> data) {
    std::string reason;
    // Copied before name is moved into decode(), since a failure must still name the clip.
    const std::string label = name;
    AudioClipRef clip = decode(std::move(name), data, reason);
    if (!clip) return failure(label, reason);
    return {std::move(clip), {}};
}

ClipLoadResult AudioClip::loadFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw; a missing path yields false here and is reported by
    // the open below.
    if (std::filesystem::is_directory(path, ec)) return failure(path, "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure(path, std::string("cannot open (") + std::strerror(errno) + ")");
    // The extra parentheses stop this from being parsed as a function declaration. raw must
    // outlive decode(), which only gets a view of it.
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return failure(path, "read failed");
    std::string reason;
    // "sfx/coin.wav" gets the name "coin", while errors quote the full path.
    AudioClipRef clip = decode(std::filesystem::path(path).stem().string(),
                               std::as_bytes(std::span<const char>(raw)), reason);
    if (!clip) return failure(path, reason);
    return {std::move(clip), {}};
}

} // namespace eng
