/*
 * Decodes a whole Ogg Vorbis file held in memory into interleaved 16-bit samples. vorbisfile pulls
 * its input through the read, seek and tell callbacks, which share one cursor over the caller's
 * bytes. Samples are appended block by block until the stream ends or an error sets the message;
 * on failure the output can still hold what was decoded so far.
 */
#include "engine/audio/audio_decoders.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace eng::audio_detail {
namespace {

struct MemoryReader {
    std::span<const std::byte> data;
    size_t pos = 0;
};

// Follows fread: only whole items are copied and counted. With 10 bytes left, size 4 and count 3
// give 2 items and move the cursor by 8.
size_t readMemory(void* dst, size_t size, size_t count, void* user) {
    auto& reader = *static_cast<MemoryReader*>(user);
    if (size == 0) return 0;
    const size_t items = std::min(count, (reader.data.size() - reader.pos) / size);
    std::memcpy(dst, reader.data.data() + reader.pos, items * size);
    reader.pos += items * size;
    return items;
}

int seekMemory(void* user, ogg_int64_t offset, int whence) {
    auto& reader = *static_cast<MemoryReader*>(user);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(reader.pos);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(reader.data.size());
    const ogg_int64_t target = base + offset;
    // Landing exactly on the end is allowed, since vorbisfile seeks there to learn the length; a
    // refused seek leaves the cursor where it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(reader.data.size())) return -1;
    reader.pos = static_cast<size_t>(target);
    return 0;
}

long tellMemory(void* user) {
    return static_cast<long>(static_cast<MemoryReader*>(user)->pos);
}

const char* describe(int code) {
    switch (code) {
    case OV_EREAD:
        return "read error";
    case OV_ENOTVORBIS:
        return "the Ogg stream holds no Vorbis audio";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "corrupt Vorbis header";
    case OV_EFAULT:
        return "internal decoder fault";
    case OV_EBADLINK:
        return "corrupt Ogg link";
    case OV_EINVAL:
        return "invalid Ogg stream";
    default:
        return "corrupt Ogg Vorbis data";
    }
}

} // namespace

bool looksLikeOgg(std::span<const std::byte> data) {
    return data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0;
}

bool decodeOgg(std::span<const std::byte> data, DecodedAudio& out, std::string& error) {
    MemoryReader reader{data};
    // No close callback: the bytes belong to the caller, so ov_clear() must not release them.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    OggVorbis_File file;
    const int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks);
    if (opened != 0) {
        error = describe(opened);
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    const ogg_int64_t totalFrames = ov_pcm_total(&file, -1);
    // Only a size hint that spares regrowth; an unknown length comes back negative and is skipped.
    if (totalFrames > 0) out.samples.reserve(static_cast<size_t>(totalFrames) * out.channels);

    char buffer[8192];
    int section = 0;
    bool ok = true;
    for (;;) {
        const long got = ov_read(&file, buffer, sizeof buffer, 0 /*little endian*/, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue; // a damaged page: skip it and keep the rest
        if (got < 0) {
            error = describe(static_cast<int>(got));
            ok = false;
            break;
        }
        // Chained streams may change format between sections, but the output has a single channel
        // count and rate for all its samples.
        const vorbis_info* now = ov_info(&file, section);
        if (now->channels != out.channels || now->rate != out.frequency) {
            error = "chained Ogg stream changes its channel count or rate";
            ok = false;
            break;
        }
        // ov_read() counts bytes over all channels: 4096 bytes are 2048 samples, or 1024 stereo
        // frames.
        const size_t count = static_cast<size_t>(got) / 2;
        const size_t old = out.samples.size();
        out.samples.resize(old + count);
        for (size_t i = 0; i < count; ++i) {
            const auto lo = static_cast<uint8_t>(buffer[2 * i]);
            const auto hi = static_cast<uint8_t>(buffer[2 * i + 1]);
            // Joined low byte first whatever the host's order: 0x34, 0x12 gives 0x1234, and 0xFF,
            // 0xFF gives 65535, which becomes -1.
            out.samples[old + i] = static_cast<int16_t>(lo | (hi << 8));
        }
    }
    ov_clear(&file);
    // Drops an incomplete last frame: 7 stereo samples become 6.
    if (ok && out.samples.size() % out.channels != 0)
        out.samples.resize(out.samples.size() / out.channels * out.channels);
    if (ok && out.samples.empty()) {
        error = "Ogg Vorbis file contains no samples";
        ok = false;
    }
    return ok;
}

} // namespace eng::audio_detail
