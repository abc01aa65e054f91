/*
 * Turns interleaved float samples into complete WAV or Ogg Vorbis files in memory, and saves byte
 * buffers to disk as a separate step. The WAV path emits a 44-byte header and then the converted
 * samples; the Vorbis path passes chunks through libvorbis analysis into packets, which libogg
 * gathers into pages. The helpers append to the caller's vector, so the order of calls is the byte
 * order of the file.
 */
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace sfxgen {
namespace {

// Writes the low byte first, as RIFF requires, whatever the host's byte order; bits above 16 are
// dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> encodeWav(std::span<const float> samples, int channels, int rate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 16000 data bytes give 16036 here and a
    // file of 16044.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<uint32_t>(channels));
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate * channels * 2));
    put16(out, static_cast<uint32_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamping comes before the cast because 1.5 would scale to about 49150, beyond int16_t.
        // Full scale is symmetric: -1 gives -32767.
        const auto v = static_cast<int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

std::vector<uint8_t> encodeOggVorbis(std::span<const float> samples, int channels, int rate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder refused " + std::to_string(channels) + " channels at " +
                                 std::to_string(rate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5f3759df); // fixed serial: identical output on every run

    std::vector<uint8_t> out;
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing, unlike pageout, also emits a part-filled page, so the headers end on their own
    // page and audio starts on a fresh one, as Ogg Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    // Samples short of a whole frame are dropped: 5 stereo samples make 2 frames.
    const size_t frames = samples.size() / channels;
    constexpr size_t kChunk = 4096;
    // Takes every block that is ready and moves its packets into pages. Full pages go out at once;
    // the rest waits in the stream for later packets or the final flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    appendPage(out, page);
            }
        }
    };
    for (size_t start = 0; start < frames; start += kChunk) {
        const size_t n = std::min(kChunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = samples[(start + i) * channels + c];
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // A zero count tells libvorbis the input has ended, so this last drain yields the remaining
    // blocks, and the flush then writes the unfinished page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace sfxgen
