/*
 * Turns a RIFF/WAVE file held in memory into interleaved 16-bit samples. decodeWav() walks the
 * chunks, has readFormat() check the format chunk, stops at the first data chunk and converts its
 * samples one by one with decodeSample(). The format chunk must therefore come before the data.
 * Failures return false with a message in error, and out is written only after every check has
 * passed. Numbers are put together byte by byte as little-endian, so the host's byte order and the
 * data's alignment do not matter.
 */
#include "engine/audio/audio_decoders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::audio_detail {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t readU16(const std::byte* p) {
    return static_cast<uint16_t>(std::to_integer<uint16_t>(p[0]) | (std::to_integer<uint16_t>(p[1]) << 8));
}

uint32_t readU32(const std::byte* p) {
    return std::to_integer<uint32_t>(p[0]) | (std::to_integer<uint32_t>(p[1]) << 8) |
           (std::to_integer<uint32_t>(p[2]) << 16) | (std::to_integer<uint32_t>(p[3]) << 24);
}

bool tagIs(const std::byte* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// Clamping first keeps loud input from overflowing 16 bits. The scale is symmetric: 1.0 gives
// 32767 and -1.0 gives -32767.
int16_t toInt16(float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}

// Values from the format chunk. For an extensible file, tag ends up holding the sub-format's tag;
// blockAlign is the size in bytes of one frame, all channels together.
struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

// The caller must make sure that size bytes can be read at p. The byte rate at offset 8 is
// skipped, since nothing here needs it.
bool readFormat(const std::byte* p, uint32_t size, Format& fmt, std::string& error) {
    if (size < 16) {
        error = "WAV format chunk is too short";
        return false;
    }
    fmt.tag = readU16(p);
    fmt.channels = readU16(p + 2);
    fmt.frequency = static_cast<int>(readU32(p + 4));
    fmt.blockAlign = readU16(p + 12);
    fmt.bitsPerSample = readU16(p + 14);
    if (fmt.tag == kFormatExtensible) {
        if (size < 40) {
            error = "WAV extensible format chunk is too short";
            return false;
        }
        // The first two bytes of the sub-format GUID carry the real format tag.
        fmt.tag = readU16(p + 24);
    }
    if (fmt.tag != kFormatPcm && fmt.tag != kFormatFloat) {
        error = "unsupported WAV encoding (format tag " + std::to_string(fmt.tag) +
                "); only PCM and 32-bit float are read";
        return false;
    }
    const bool pcmOk = fmt.tag == kFormatPcm && (fmt.bitsPerSample == 8 || fmt.bitsPerSample == 16 ||
                                                 fmt.bitsPerSample == 24 || fmt.bitsPerSample == 32);
    const bool floatOk = fmt.tag == kFormatFloat && fmt.bitsPerSample == 32;
    if (!pcmOk && !floatOk) {
        error = "unsupported WAV sample size of " + std::to_string(fmt.bitsPerSample) + " bits";
        return false;
    }
    // Frames must be tightly packed: 2 channels of 24 bits need a block of 6 bytes. decodeWav()
    // relies on this to step from sample to sample, and on the block size being above zero when it
    // divides by it.
    if (fmt.channels < 1 || fmt.blockAlign != fmt.channels * fmt.bitsPerSample / 8) {
        error = "inconsistent WAV format chunk (channels " + std::to_string(fmt.channels) + ", block size " +
                std::to_string(fmt.blockAlign) + ")";
        return false;
    }
    return true;
}

// Integer formats wider than 16 bits keep their top 16 bits; the lower ones are cut off without
// rounding.
int16_t decodeSample(const std::byte* p, const Format& fmt) {
    switch (fmt.bitsPerSample) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0
        // and 255 becomes 32512.
        return static_cast<int16_t>((std::to_integer<int>(p[0]) - 128) << 8);
    case 16:
        return static_cast<int16_t>(readU16(p));
    case 24:
        // Little-endian puts the lowest byte first, so starting at p + 1 reads the upper two.
        return static_cast<int16_t>(readU16(p + 1));
    default: {
        const uint32_t bits = readU32(p);
        if (fmt.tag == kFormatFloat) {
            float f;
            std::memcpy(&f, &bits, sizeof f);
            // NaN would pass through the clamp in toInt16(), so non-finite samples become silence
            // here.
            return toInt16(std::isfinite(f) ? f : 0.0f);
        }
        return static_cast<int16_t>(bits >> 16);
    }
    }
}

} // namespace

bool looksLikeWav(std::span<const std::byte> data) {
    return data.size() >= 12 && tagIs(data.data(), "RIFF") && tagIs(data.data() + 8, "WAVE");
}

bool decodeWav(std::span<const std::byte> data, DecodedAudio& out, std::string& error) {
    if (!looksLikeWav(data)) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format fmt;
    bool haveFormat = false;
    const std::byte* pcm = nullptr;
    size_t pcmBytes = 0;
    size_t pos = 12;
    // A whole 8-byte chunk header must fit, which also keeps the subtraction for available from
    // going below zero.
    while (pos + 8 <= data.size()) {
        const std::byte* chunk = data.data() + pos;
        const uint32_t declared = readU32(chunk + 4);
        const size_t available = data.size() - pos - 8;
        if (tagIs(chunk, "fmt ")) {
            if (declared > available) {
                error = "WAV format chunk runs past the end of the file";
                return false;
            }
            if (!readFormat(chunk + 8, declared, fmt, error)) return false;
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            // Writers that stream often leave the size unset or too large: take what is there.
            pcm = chunk + 8;
            pcmBytes = std::min<size_t>(declared, available);
            break;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte chunk
        // moves pos by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(declared) + (declared & 1u);
    }
    if (!haveFormat) {
        error = "WAV file has no format chunk before its data";
        return false;
    }
    if (pcm == nullptr) {
        error = "WAV file has no data chunk";
        return false;
    }
    // Integer division drops an incomplete last frame: 10 bytes with a block size of 4 give 2
    // frames.
    const size_t frames = pcmBytes / fmt.blockAlign;
    if (frames == 0) {
        error = "WAV file contains no samples";
        return false;
    }
    const int bytesPerSample = fmt.bitsPerSample / 8;
    out.channels = fmt.channels;
    out.frequency = fmt.frequency;
    out.samples.resize(frames * fmt.channels);
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = decodeSample(pcm + i * bytesPerSample, fmt);
    return true;
}

} // namespace eng::audio_detail
