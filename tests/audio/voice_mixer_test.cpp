// The device backend's mixing path, run into a buffer without a device: resampling for pitch and
// rate, gains, channel routing, and the ramps that keep changes from clicking.
#include "engine/audio/voice_mixer.h"

#include "engine/audio/audio_engine.h"

#include "audio_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using eng::MixVoice;
using eng::VoiceMixer;

std::vector<float> render(VoiceMixer& mixer, uint32_t frames) {
    std::vector<float> out(static_cast<size_t>(frames) * mixer.outputChannels(), 123.0f);
    mixer.render(out.data(), frames);
    return out;
}

int signChanges(const std::vector<float>& x, size_t begin, size_t end) {
    int n = 0;
    for (size_t i = begin + 1; i < end; ++i)
        if ((x[i - 1] < 0.0f) != (x[i] < 0.0f)) ++n;
    return n;
}

size_t firstSilentFrame(const std::vector<float>& x) {
    // The last frame that is not exactly silent, plus one.
    size_t last = 0;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i] != 0.0f) last = i + 1;
    return last;
}

float rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x)
        sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / x.size()));
}

struct PitchCase {
    int clipRate;
    int outputRate;
    float pitch;
};

std::string caseName(const PitchCase& c) {
    return std::to_string(c.clipRate) + "Hz_to_" + std::to_string(c.outputRate) + "Hz_pitch_" +
           std::to_string(static_cast<int>(c.pitch * 100)) + "pc";
}
void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << caseName(c);
}

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

// A 1 s, 100 Hz sine: the heard tone is 100 Hz * pitch and it lasts 1 s / pitch, whatever the
// clip's and the device's rates.
TEST_P(MixerPitch, ScalesFrequencyAndDuration) {
    const PitchCase c = GetParam();
    const auto clip = audio_test::sineClip(1.0, 100.0, c.clipRate, 0.5f);
    VoiceMixer mixer(c.outputRate, 1, 4);
    const MixVoice voice{0, 1, clip, 0.0, c.pitch, 1.0f, false};
    mixer.setVoices({&voice, 1});
    const auto out = render(mixer, static_cast<uint32_t>(c.outputRate * 2.5));

    const size_t halfSecond = static_cast<size_t>(c.outputRate) / 2;
    EXPECT_NEAR(signChanges(out, 0, halfSecond), 100.0 * c.pitch, 2.0);
    const double expectedEnd = c.outputRate / c.pitch;
    EXPECT_NEAR(static_cast<double>(firstSilentFrame(out)), expectedEnd, 2.0 + c.outputRate / c.clipRate);
}

INSTANTIATE_TEST_SUITE_P(Audio, MixerPitch,
                         ::testing::Values(PitchCase{8000, 8000, 1.0f}, PitchCase{8000, 8000, 2.0f},
                                           PitchCase{8000, 8000, 0.5f}, PitchCase{22050, 48000, 1.0f},
                                           PitchCase{22050, 44100, 1.7f}, PitchCase{44100, 22050, 0.9f}),
                         [](const auto& info) { return caseName(info.param); });

TEST(VoiceMixer, GainScalesTheOutputAndVoicesAdd) {
    const auto clip = audio_test::sineClip(1.0, 50.0, 8000, 0.5f);
    VoiceMixer full(8000, 1, 4), half(8000, 1, 4), both(8000, 1, 4);
    const MixVoice a{0, 1, clip, 0.0, 1.0f, 1.0f, false};
    const MixVoice b{0, 1, clip, 0.0, 1.0f, 0.5f, false};
    const MixVoice pair[] = {b, MixVoice{1, 2, clip, 0.0, 1.0f, 0.25f, false}};
    full.setVoices({&a, 1});
    half.setVoices({&b, 1});
    both.setVoices(pair);
    const auto f = render(full, 4000), h = render(half, 4000), p = render(both, 4000);
    EXPECT_NEAR(rms(h) / rms(f), 0.5f, 1e-3f);
    EXPECT_NEAR(rms(p) / rms(f), 0.75f, 1e-3f);
    EXPECT_NEAR(rms(f), 0.5f / std::sqrt(2.0f), 2e-3f);
}

TEST(VoiceMixer, RoutesMonoToBothSidesAndStereoToEach) {
    const auto mono = audio_test::constantClip(0.1, 0.5f, 8000);
    const auto stereo =
        eng::AudioClip::fromSamples("lr", 2, 8000, std::vector<int16_t>{8192, -16384, 8192, -16384});
    VoiceMixer mixer(8000, 2, 4);
    const MixVoice voices[] = {{0, 1, mono, 0.0, 1.0f, 1.0f, false}, {1, 2, stereo, 0.0, 1.0f, 1.0f, true}};
    mixer.setVoices(voices);
    const auto out = render(mixer, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(out[2 * i], 0.5f + 0.25f, 1e-3f);
        EXPECT_NEAR(out[2 * i + 1], 0.5f - 0.5f, 1e-3f);
    }

    VoiceMixer monoOut(8000, 1, 4);
    monoOut.setVoices({&voices[1], 1});
    EXPECT_NEAR(render(monoOut, 4)[0], -0.125f, 1e-3f); // stereo folded to the average
}

TEST(VoiceMixer, GainChangesRampAndRemovedVoicesFadeOut) {
    const auto clip = audio_test::constantClip(10.0, 0.5f, 1000);
    VoiceMixer mixer(1000, 1, 4);
    MixVoice voice{0, 1, clip, 0.0, 1.0f, 1.0f, false};
    mixer.setVoices({&voice, 1});
    auto out = render(mixer, 64);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::abs(v - 0.5f) < 1e-3f; }));

    voice.gain = 0.0f; // e.g. muted: ramps down over one buffer instead of a click
    mixer.setVoices({&voice, 1});
    out = render(mixer, 64);
    for (size_t i = 1; i < out.size(); ++i)
        EXPECT_LE(std::abs(out[i] - out[i - 1]), 0.5f / 64 + 1e-4f);
    EXPECT_NEAR(out.back(), 0.0f, 1e-6f);

    voice.gain = 1.0f;
    mixer.setVoices({&voice, 1});
    render(mixer, 64);
    mixer.setVoices({}); // stopped: fades over the next buffer, then silence
    out = render(mixer, 64);
    EXPECT_GT(out.front(), 0.45f);
    EXPECT_NEAR(out.back(), 0.0f, 1e-6f);
    EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend()));
    out = render(mixer, 64);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST(VoiceMixer, FollowsItsOwnCursorUntilTheSerialChanges) {
    // A ramp clip: the output value tells the position.
    std::vector<int16_t> ramp(1000);
    for (int i = 0; i < 1000; ++i)
        ramp[i] = static_cast<int16_t>(i * 32);
    const auto clip = eng::AudioClip::fromSamples("ramp", 1, 1000, ramp);
    VoiceMixer mixer(1000, 1, 4);
    MixVoice voice{0, 1, clip, 100.0, 1.0f, 1.0f, false};
    mixer.setVoices({&voice, 1});
    EXPECT_NEAR(render(mixer, 10)[0], 100 * 32 / 32768.0f, 1e-4f);

    voice.startFrame = 500.0; // same serial: state time drifted a little, the sound goes on smoothly
    mixer.setVoices({&voice, 1});
    EXPECT_NEAR(render(mixer, 10)[0], 110 * 32 / 32768.0f, 1e-4f);

    voice.serial = 2; // a seek or restart: jump
    mixer.setVoices({&voice, 1});
    EXPECT_NEAR(render(mixer, 10)[0], 500 * 32 / 32768.0f, 1e-4f);
}

TEST(VoiceMixer, LoopingVoiceWrapsWithoutGaps) {
    const auto clip = audio_test::constantClip(0.01, 0.25f, 1000); // 10 frames
    VoiceMixer mixer(1000, 1, 4);
    const MixVoice voice{0, 1, clip, 0.0, 1.7f, 1.0f, true};
    mixer.setVoices({&voice, 1});
    const auto out = render(mixer, 1000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::abs(v - 0.25f) < 1e-3f; }));
}

// The whole path as the device runs it: engine state -> voice list -> mixer.
TEST(VoiceMixer, RendersWhatTheEngineStateSays) {
    eng::AudioEngine engine(eng::AudioOutput::Silent);
    VoiceMixer mixer(1000, 1, engine.voiceSlotCount());
    const auto source = engine.createSource();
    engine.setClip(source, audio_test::constantClip(1.0, 0.5f, 1000));
    engine.setVolume(source, 0.5f);
    engine.setPitch(source, 2.0f);
    engine.play(source);
    engine.playOneShot(source, audio_test::constantClip(0.25, 0.5f, 1000), 0.5f);
    engine.update(0.0f);
    mixer.setVoices(engine.voices());
    auto out = render(mixer, 1000);
    EXPECT_NEAR(out[10], 0.25f + 0.125f, 1e-3f); // main at volume 0.5, one-shot at 0.5 * 0.5
    EXPECT_NEAR(out[200], 0.25f, 1e-3f);         // one-shot of 0.25 s ended after 125 frames at pitch 2
    EXPECT_EQ(firstSilentFrame(out), 500u);      // 1 s clip at pitch 2

    engine.play(source);
    engine.setMute(source, true);
    engine.update(0.0f);
    mixer.setVoices(engine.voices());
    render(mixer, 64); // ramp to the muted gain
    out = render(mixer, 64);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

} // namespace
