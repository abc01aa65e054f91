/*
 * Plays the engine's voice list on the sound device through SDL_mixer's music hook. submit() swaps
 * the list in from the main thread, while SDL's audio thread calls fill() for each block, which
 * renders float samples into a scratch buffer and converts them to the device's format. One mutex
 * keeps the two apart, and a process-wide flag, taken in open() and given back on failure or
 * destruction, admits one backend at a time.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

namespace eng {
namespace {
// SDL_mixer has one device and one music hook per process.
std::atomic<bool> g_deviceOpen{false};
} // namespace

struct SdlAudioBackend::Impl {
    std::mutex lock; // guards mixer against submit() on the main thread
    std::optional<VoiceMixer> mixer;
    std::vector<float> scratch;
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    std::atomic<uint64_t> rendered{0};

    static void hook(void* user, Uint8* stream, int bytes) { static_cast<Impl*>(user)->fill(stream, bytes); }

    void fill(Uint8* stream, int bytes) {
        const int sampleBytes = SDL_AUDIO_BITSIZE(format) / 8;
        const auto frames = static_cast<uint32_t>(bytes / (sampleBytes * channels));
        // Frames that fit the scratch buffer; open() sizes it for at least 256, so the loop below
        // moves forward on each pass.
        const uint32_t chunk = static_cast<uint32_t>(scratch.size() / channels);
        std::lock_guard guard(lock);
        // A request larger than the buffer is rendered in parts: 1200 frames with a chunk of 512
        // go as 512, 512 and 176. The lock is held throughout, so all parts use one voice list.
        for (uint32_t done = 0; done < frames;) {
            const uint32_t n = std::min(chunk, frames - done);
            mixer->render(scratch.data(), n);
            const size_t count = static_cast<size_t>(n) * channels;
            Uint8* dst = stream + static_cast<size_t>(done) * channels * sampleBytes;
            if (format == AUDIO_F32SYS) {
                auto* out = reinterpret_cast<float*>(dst);
                for (size_t i = 0; i < count; ++i)
                    out[i] = std::clamp(scratch[i], -1.0f, 1.0f);
            } else {
                // Clamped before scaling because a sum of voices can exceed 1.0 and would not fit
                // 16 bits; 1.0 gives 32767 and -1.0 gives -32767.
                auto* out = reinterpret_cast<Sint16*>(dst);
                for (size_t i = 0; i < count; ++i)
                    out[i] = static_cast<Sint16>(std::lrintf(std::clamp(scratch[i], -1.0f, 1.0f) * 32767.0f));
            }
            done += n;
        }
        rendered.fetch_add(frames, std::memory_order_relaxed);
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(const AudioDeviceConfig& config, uint32_t voiceSlots,
                                                       std::string& error) {
    // Tests and claims in one step, so two callers cannot both pass. Returning here leaves the
    // flag set, as it belongs to the other backend.
    if (g_deviceOpen.exchange(true)) {
        error = "the audio device is already open in this process";
        return nullptr;
    }
    auto fail = [&](const char* what) -> std::unique_ptr<SdlAudioBackend> {
        error = std::string(what) + ": " + SDL_GetError();
        g_deviceOpen = false;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio init failed");
    // Only the rate may differ from what we ask; SDL converts format and channel count for us.
    if (Mix_OpenAudioDevice(config.frequency, AUDIO_S16SYS, config.channels, config.bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("cannot open the audio device");
    }
    auto impl = std::make_unique<Impl>();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device's real settings count from here on: its rate may differ from config.frequency,
    // and the mixer has to render at the real one.
    Mix_QuerySpec(&frequency, &format, &channels);
    if ((format != AUDIO_S16SYS && format != AUDIO_F32SYS) || channels < 1 || channels > 2 ||
        frequency <= 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetError("device format %d with %d channels is not supported", format, channels);
        return fail("unusable audio device");
    }
    impl->frequency = frequency;
    impl->channels = channels;
    impl->format = format;
    impl->mixer.emplace(frequency, channels, voiceSlots);
    impl->scratch.assign(static_cast<size_t>(std::max(config.bufferFrames, 256)) * channels, 0.0f);
    // Hooked last, because the audio thread may call fill() from this point and needs the mixer,
    // scratch buffer and format ready. Moving the unique_ptr afterwards leaves Impl at the same
    // address, so the raw pointer stays valid.
    Mix_HookMusic(&Impl::hook, impl.get());
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The hook goes first, so no callback uses impl_ when it is freed after this body; the flag goes
// last, so a new open() cannot begin before the old device is closed.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HookMusic(nullptr, nullptr); // waits for a running callback to finish
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

void SdlAudioBackend::submit(std::span<const MixVoice> voices) {
    std::lock_guard guard(impl_->lock);
    impl_->mixer->setVoices(voices);
}

uint64_t SdlAudioBackend::renderedFrames() const {
    return impl_->rendered.load(std::memory_order_relaxed);
}
int SdlAudioBackend::deviceFrequency() const {
    return impl_->frequency;
}
int SdlAudioBackend::deviceChannels() const {
    return impl_->channels;
}

} // namespace eng
