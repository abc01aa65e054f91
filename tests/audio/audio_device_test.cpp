// The SDL2_mixer backend: falling back to silence when no device opens, and mixing through the
// music hook when one does (SDL's dummy driver stands in for a sound card).
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_log.h"

#include "audio_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> g_lines;
void capture(std::string_view line) {
    g_lines.emplace_back(line);
}

struct LogCapture {
    LogCapture() {
        g_lines.clear();
        eng::setAudioLogSink(capture);
    }
    ~LogCapture() { eng::setAudioLogSink(nullptr); }
};

TEST(AudioDevice, FallsBackToSilentWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    eng::AudioEngine engine(eng::AudioOutput::Device);
    EXPECT_FALSE(engine.backend().producesSound());
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("running silent"), std::string::npos) << g_lines[0];

    // The state machine does not care.
    const auto s = engine.createSource();
    engine.setClip(s, audio_test::sineClip(1.0));
    engine.play(s);
    engine.update(0.5f);
    EXPECT_TRUE(engine.isPlaying(s));
}

TEST(AudioDevice, MixesThroughTheDeviceAndOpensOnlyOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    eng::AudioEngine engine(eng::AudioOutput::Device);
    if (!engine.backend().producesSound()) GTEST_SKIP() << "no SDL dummy audio driver: " << g_lines.at(0);
    EXPECT_TRUE(g_lines.empty());

    const auto s = engine.createSource();
    engine.setClip(s, audio_test::sineClip(2.0, 440.0, 22050));
    engine.setLoop(s, true);
    engine.play(s);
    engine.update(0.0f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine.backend().renderedFrames() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(engine.backend().renderedFrames(), 0u);

    // SDL_mixer has a single device per process: a second engine runs silent, and says so.
    eng::AudioEngine second(eng::AudioOutput::Device);
    EXPECT_FALSE(second.backend().producesSound());
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("already open"), std::string::npos) << g_lines[0];
}

} // namespace
