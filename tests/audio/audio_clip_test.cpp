// Clip loading: the WAV and Ogg Vorbis variants the game ships, and files that are missing,
// damaged or something else entirely (a clear error, never a crash).
#include "engine/audio/audio_clip.h"

#include "audio_files.h" // sfxgen's writer, to make Ogg files

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits, low byte first as WAV requires: 0x1234 becomes 34 12. Higher bits are
// dropped.
void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so the four bytes end up in little-endian order.
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so the text must have at least four; that is
// why the format tag is written with a trailing space.
void tag(Bytes& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

// Describes a WAV file to be written, valid or not. Nothing here is checked for sense, which lets
// the bad-file cases ask for 3 channels, 12 bits or 10 Hz. The defaults give 16-bit PCM mono at
// 22050 Hz.
struct WavLayout {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    // Sample bytes exactly as they go into the file, already in the width that bits declares.
    Bytes data;
    bool extensible = false;
    bool withData = true;
    int64_t declaredDataSize = -1; // -1: the real size
};

// Shorthand for table rows. The data must already be encoded to match bits and channels, since
// only the header is derived from them.
WavLayout wav(Bytes data, uint16_t channels = 1, uint32_t rate = 22050, uint16_t bits = 16,
              uint16_t format = 1) {
    WavLayout w;
    w.data = std::move(data);
    w.channels = channels;
    w.rate = rate;
    w.bits = bits;
    w.format = format;
    return w;
}

// This and the next two helpers take a layout by value and return the changed copy, so they can be
// wrapped around wav() inside a table row.
WavLayout extensible(WavLayout w) {
    w.extensible = true;
    return w;
}

WavLayout withoutData(WavLayout w) {
    w.withData = false;
    return w;
}

// Changes only the size written in the data chunk's header; the bytes that follow stay as they
// are. A negative value means the real size.
WavLayout declaring(WavLayout w, int64_t dataSize) {
    w.declaredDataSize = dataSize;
    return w;
}

// Writes a 12-byte RIFF header, a 12-byte LIST chunk, the format chunk and then the data chunk.
// The truncated format case counts on these offsets, so a change in order or size must be carried
// over there.
Bytes makeWav(const WavLayout& w) {
    Bytes b;
    tag(b, "RIFF");
    put32(b, 0); // patched below
    tag(b, "WAVE");
    tag(b, "LIST"); // an unrelated chunk first, as many writers add
    // The chunk declares 3 bytes but occupies 4, because RIFF chunks are padded to an even length.
    // A reader that skips only 3 lands on the pad byte and misses the format tag.
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0}); // odd size + pad byte
    tag(b, "fmt ");
    // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size, 2 bytes of valid
    // bits, a 4-byte channel mask and a 16-byte GUID.
    put32(b, w.extensible ? 40 : 16);
    // 0xFFFE says that the real encoding is in the sub-format below, so a reader that looks only
    // here would reject the file.
    put16(b, w.extensible ? 0xFFFE : w.format);
    put16(b, w.channels);
    put32(b, w.rate);
    // Bytes per second: 22050 Hz mono at 16 bits gives 22050 * 1 * 16 / 8 = 44100.
    put32(b, w.rate * w.channels * w.bits / 8);
    put16(b, w.channels * w.bits / 8);
    put16(b, w.bits);
    if (w.extensible) {
        // The size of what follows in this chunk: 2 + 4 + 16 = 22 bytes.
        put16(b, 22);
        put16(b, w.bits);
        put32(b, 0);
        put16(b, w.format); // sub-format GUID, first two bytes
        b.insert(b.end(), 14, 0);
    }
    if (w.withData) {
        tag(b, "data");
        // With a declared size the header may promise far more than follows, such as 0x7FFFFFF0
        // for the 6 bytes of three samples.
        put32(b, w.declaredDataSize < 0 ? static_cast<uint32_t>(w.data.size())
                                        : static_cast<uint32_t>(w.declaredDataSize));
        b.insert(b.end(), w.data.begin(), w.data.end());
    }
    // The RIFF size leaves out the tag and the size field itself, hence the 8, and it is known
    // only once all chunks are written.
    const auto riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

// The cast keeps the two's complement bits, so -16384 becomes 0xC000 and is stored as 00 C0.
Bytes pcm16(std::initializer_list<int16_t> samples) {
    Bytes b;
    for (int16_t s : samples)
        put16(b, static_cast<uint16_t>(s));
    return b;
}

class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests of this fixture do not share files.
        // Removing it first clears what an interrupted run may have left.
        dir_ = fs::temp_directory_path() /
               ("audio_clip_test_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const Bytes& bytes) {
        const fs::path p = dir_ / name;
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before the path is returned to a loader.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

    fs::path dir_;
};

// One row of the table. The name serves as the file's stem and also as the clip name the loader
// must derive from it.
struct GoodWav {
    const char* name;
    WavLayout layout;
    int channels;
    // Counts frames, not samples: four interleaved stereo samples are 2 frames.
    uint32_t frames;
    std::vector<float> firstSamples; // interleaved, -1..1
};

TEST_F(ClipFiles, ReadsTheWavVariants) {
    // Expected values are the stored number over half the range. In 16 bits 16384 / 32768 is 0.5;
    // 8-bit samples are unsigned around 128, so 192 gives 64 / 128 = 0.5; in 24 bits the bytes 00
    // 00 40 are 0x400000, again 0.5.
    const std::vector<GoodWav> cases = {
        {"pcm16_mono", wav(pcm16({0, 16384, -16384, 32767})), 1, 4, {0.0f, 0.5f, -0.5f, 1.0f}},
        {"pcm16_stereo",
         wav(pcm16({100, -100, 8192, -8192}), 2, 44100),
         2,
         2,
         {100 / 32768.0f, -100 / 32768.0f, 0.25f, -0.25f}},
        {"pcm8", wav({128, 192, 64, 255}, 1, 22050, 8), 1, 4, {0.0f, 0.5f, -0.5f, 127 / 128.0f}},
        {"pcm24", wav({0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, 1, 22050, 24), 1, 2, {0.5f, -0.5f}},
        {"float32",
         wav(
             [] {
                 // Each float's bit pattern is copied into an integer so that put32 can write it
                 // in file order. Format 3 in the same row marks the samples as IEEE floats.
                 Bytes b;
                 for (float f : {0.5f, -0.25f, 2.0f}) { // out of range is clamped
                     uint32_t u;
                     std::memcpy(&u, &f, 4);
                     put32(b, u);
                 }
                 return b;
             }(),
             1, 22050, 32, 3),
         1,
         3,
         {0.5f, -0.25f, 1.0f}},
        {"extensible", extensible(wav(pcm16({1000, 2000}))), 1, 2, {1000 / 32768.0f, 2000 / 32768.0f}},
        // Streaming writers leave the data size too large: what is there is played.
        {"data_size_too_large",
         declaring(wav(pcm16({5, 6, 7})), 0x7FFFFFF0),
         1,
         3,
         {5 / 32768.0f, 6 / 32768.0f, 7 / 32768.0f}},
    };
    for (const GoodWav& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = eng::AudioClip::loadFile(write(std::string(c.name) + ".wav", makeWav(c.layout)));
        ASSERT_TRUE(result) << result.error;
        const eng::AudioClip& clip = *result.clip;
        EXPECT_EQ(clip.name(), c.name);
        EXPECT_EQ(clip.channels(), c.channels);
        EXPECT_EQ(clip.frequency(), static_cast<int>(c.layout.rate));
        EXPECT_EQ(clip.frameCount(), c.frames);
        EXPECT_DOUBLE_EQ(clip.length(), static_cast<double>(c.frames) / c.layout.rate);
        // Splits the interleaved index into frame and channel: with 2 channels, i = 3 is frame 1,
        // channel 1. The tolerance of 1/256 is half an 8-bit step, and it lets 32767 / 32768 pass
        // as 1.0.
        for (size_t i = 0; i < c.firstSamples.size(); ++i)
            EXPECT_NEAR(clip.sample(static_cast<uint32_t>(i / c.channels), static_cast<int>(i % c.channels)),
                        c.firstSamples[i], 1.0f / 256);
    }
}

// Interleaved stereo with a different pitch and level on each side, 440 Hz at 0.5 left and 660 Hz
// at 0.25 right, so swapped or merged channels show up in the peaks.
std::vector<float> stereoSine(double seconds, int rate) {
    std::vector<float> s(static_cast<size_t>(seconds * rate) * 2);
    for (size_t i = 0; i < s.size() / 2; ++i) {
        const double t = static_cast<double>(i) / rate;
        s[2 * i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * t));
        s[2 * i + 1] = static_cast<float>(0.25 * std::sin(2 * std::numbers::pi * 660 * t));
    }
    return s;
}

TEST_F(ClipFiles, ReadsOggVorbisWithItsExactLength) {
    const auto ogg = sfxgen::encodeOggVorbis(stereoSine(1.5, 44100), 2, 44100, 0.3f);
    const auto result = eng::AudioClip::loadFile(write("tune.ogg", ogg));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.clip->name(), "tune");
    EXPECT_EQ(result.clip->channels(), 2);
    EXPECT_EQ(result.clip->frequency(), 44100);
    // 1.5 s * 44100 Hz = 66150 frames. Vorbis decodes in blocks, so a loader that kept whole
    // blocks without trimming to the stream's end would miss this number.
    EXPECT_EQ(result.clip->frameCount(), 66150u);
    EXPECT_DOUBLE_EQ(result.clip->length(), 1.5);
    // Vorbis is lossy, so single samples cannot be compared. The peak of each channel is checked
    // instead, within 0.05.
    float peakLeft = 0, peakRight = 0;
    for (uint32_t f = 0; f < result.clip->frameCount(); ++f) {
        peakLeft = std::max(peakLeft, std::abs(result.clip->sample(f, 0)));
        peakRight = std::max(peakRight, std::abs(result.clip->sample(f, 1)));
    }
    EXPECT_NEAR(peakLeft, 0.5f, 0.05f);
    EXPECT_NEAR(peakRight, 0.25f, 0.05f);

    // The same bytes from memory; the name is the caller's.
    const auto fromMemory = eng::AudioClip::loadMemory("packed", std::as_bytes(std::span(ogg)));
    ASSERT_TRUE(fromMemory) << fromMemory.error;
    EXPECT_EQ(fromMemory.clip->name(), "packed");
    EXPECT_EQ(fromMemory.clip->frameCount(), 66150u);
}

struct BadFile {
    const char* name;
    Bytes bytes;
    const char* expected; // part of the error message
};

// Each failure has to name the file's path as well as the reason, so that a log line alone is
// enough to find the bad asset.
TEST_F(ClipFiles, ReportsBadFilesClearly) {
    const Bytes ogg = sfxgen::encodeOggVorbis(stereoSine(0.5, 22050), 2, 22050, 0.3f);
    // Starts with the signature of an Ogg page, so the file looks like Ogg by its first bytes and
    // goes wrong only after them.
    Bytes oggGarbage = {'O', 'g', 'g', 'S'};
    oggGarbage.insert(oggGarbage.end(), 200, 0x5A);
    // A complete RIFF header whose size of 4 covers just the WAVE tag, with no chunks behind it.
    Bytes riffOnly;
    tag(riffOnly, "RIFF");
    put32(riffOnly, 4);
    tag(riffOnly, "WAVE");
    Bytes truncatedFmt = makeWav(wav(pcm16({1, 2})));
    // 12 bytes of RIFF header, 12 of LIST chunk, 8 of format chunk header and 6 of its 16 bytes:
    // the cut at 38 leaves a chunk that promises more than the file holds.
    truncatedFmt.resize(12 + 12 + 8 + 6); // inside the format chunk

    // Rows differ from a loadable file in as few ways as possible. The surround row has three
    // samples, one whole frame, so only the channel count is wrong; no_data lacks the data chunk,
    // while zero_samples has one of length 0.
    const std::vector<BadFile> cases = {
        {"empty.wav", {}, "the file is empty"},
        {"garbage.wav", Bytes(300, 'x'), "not a WAV or Ogg Vorbis file"},
        {"text.ogg", {'h', 'e', 'l', 'l', 'o'}, "not a WAV or Ogg Vorbis file"},
        {"riff_only.wav", riffOnly, "no format chunk"},
        {"truncated_fmt.wav", truncatedFmt, "runs past the end"},
        {"no_data.wav", makeWav(withoutData(wav({}))), "no data chunk"},
        {"zero_samples.wav", makeWav(wav({})), "contains no samples"},
        {"adpcm.wav", makeWav(wav({1, 2, 3, 4}, 1, 22050, 4, 2)), "unsupported WAV encoding"},
        {"odd_bits.wav", makeWav(wav({1, 2, 3, 4}, 1, 22050, 12)), "unsupported WAV sample size"},
        {"surround.wav", makeWav(wav(pcm16({1, 2, 3}), 3)), "3 channels"},
        {"slow.wav", makeWav(wav(pcm16({1, 2}), 1, 10)), "sample rate 10 Hz"},
        {"ogg_garbage.ogg", oggGarbage, "Ogg"},
        {"ogg_truncated.ogg", Bytes(ogg.begin(), ogg.begin() + 100), "Ogg"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.name, c.bytes);
        const auto result = eng::AudioClip::loadFile(path);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }

    const auto missing = eng::AudioClip::loadFile((dir_ / "nope.wav").string());
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;
    // The fixture's own folder exists but is not a file, which must read differently from a
    // missing path.
    const auto folder = eng::AudioClip::loadFile(dir_.string());
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.error.find("is a folder"), std::string::npos) << folder.error;
}

// Damaged copies of good files: loading may succeed or fail, but must stay inside the data
// (run under the asan preset to see it).
TEST_F(ClipFiles, SurvivesDamagedFiles) {
    const Bytes good = makeWav(wav(pcm16({1, 2, 3, 4, 5, 6, 7, 8}), 2));
    const Bytes ogg = sfxgen::encodeOggVorbis(stereoSine(0.3, 22050), 2, 22050, 0.3f);
    // A fixed seed repeats the same sequence of damage, so a failure can be reproduced.
    std::mt19937 rng(1234);
    int loaded = 0;
    for (const Bytes* original : {&good, &ogg}) {
        for (int round = 0; round < 150; ++round) {
            Bytes damaged = *original;
            // Overwrites 1 to 8 bytes. The same byte can be picked twice or receive its old value,
            // so some copies may stay intact.
            const int hits = 1 + static_cast<int>(rng() % 8);
            for (int h = 0; h < hits; ++h)
                damaged[rng() % damaged.size()] = static_cast<uint8_t>(rng());
            // Every third round also cuts the copy to between 0 and size - 1 bytes, so empty input
            // can occur too.
            if (round % 3 == 0) damaged.resize(rng() % damaged.size());
            const auto result = eng::AudioClip::loadMemory("damaged", std::as_bytes(std::span(damaged)));
            // Whichever way loading goes, the result must be consistent: a clip has frames and at
            // most 2 channels, and a failure has a message.
            if (result) {
                ++loaded;
                EXPECT_GT(result.clip->frameCount(), 0u);
                EXPECT_LE(result.clip->channels(), 2);
            } else {
                EXPECT_FALSE(result.error.empty());
            }
        }
    }
    // Without this, a loader that refused all input would pass the test.
    EXPECT_GT(loaded, 0); // most single-byte hits leave a playable file
}

// Samples made in code are a programming error when wrong, so fromSamples throws where the file
// loaders return an error. The rows are: no samples, 3 samples that do not divide into stereo
// frames, 3 channels, and a rate of 5 Hz.
TEST(AudioClip, RejectsImpossibleClipsMadeInCode) {
    EXPECT_THROW(eng::AudioClip::fromSamples("none", 1, 22050, {}), std::invalid_argument);
    EXPECT_THROW(eng::AudioClip::fromSamples("odd", 2, 22050, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(eng::AudioClip::fromSamples("many", 3, 22050, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(eng::AudioClip::fromSamples("slow", 1, 5, {1}), std::invalid_argument);
}

} // namespace
