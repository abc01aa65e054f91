// audio_preview: plays clips through the engine's audio backend, to hear the sound set and the
// real mixing path (pitch, volume) on a machine with a sound card.
//
//   audio_preview [--pitch P] [--volume V] [--loop SECONDS] FILE...
//
// Each file plays as a one-shot after the previous one ends; with --loop the first file loops as
// the main clip for that many seconds under the others. Without a device it runs silent and
// says so.
#include "engine/audio/audio_engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    float pitch = 1.0f, volume = 1.0f, loopSeconds = 0.0f;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--pitch") && hasValue)
            pitch = std::strtof(argv[++i], nullptr);
        else if (!std::strcmp(argv[i], "--volume") && hasValue)
            volume = std::strtof(argv[++i], nullptr);
        else if (!std::strcmp(argv[i], "--loop") && hasValue)
            loopSeconds = std::strtof(argv[++i], nullptr);
        else
            files.emplace_back(argv[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: audio_preview [--pitch P] [--volume V] [--loop SECONDS] FILE...\n");
        return 2;
    }
    eng::AudioEngine engine(eng::AudioOutput::Device);
    std::printf("backend: %s\n", engine.backend().name());
    const auto source = engine.createSource();
    engine.setPitch(source, pitch);
    engine.setVolume(source, volume);

    std::vector<eng::AudioClipRef> clips;
    for (const std::string& f : files) {
        auto result = eng::AudioClip::loadFile(f);
        if (!result) {
            std::fprintf(stderr, "%s\n", result.error.c_str());
            return 1;
        }
        std::printf("%s: %.2f s, %d ch, %d Hz\n", f.c_str(), result.clip->length(), result.clip->channels(),
                    result.clip->frequency());
        clips.push_back(result.clip);
    }
    size_t next = 0;
    if (loopSeconds > 0) {
        engine.setClip(source, clips[next++]);
        engine.setLoop(source, true);
        engine.play(source);
    }
    const auto frame = std::chrono::milliseconds(16);
    auto last = std::chrono::steady_clock::now();
    double elapsed = 0.0;
    for (;;) {
        if (engine.oneShotCount(source) == 0 && next < clips.size())
            engine.playOneShot(source, clips[next++]);
        if (loopSeconds > 0 && elapsed >= loopSeconds) engine.stop(source), loopSeconds = 0;
        if (!engine.isPlaying(source) && next >= clips.size()) break;
        std::this_thread::sleep_for(frame);
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        elapsed += dt;
        engine.update(dt);
    }
    engine.update(0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the last buffer fade out
    std::printf("done: %.2f s, %llu frames mixed\n", elapsed,
                static_cast<unsigned long long>(engine.backend().renderedFrames()));
    return 0;
}
