#pragma once
// The audio module's part of the frame: one AudioEngine per World, driven on real time.
//
// Timing. Audio runs on real time: the game's time scale does not slow or stop it (pause it with
// AudioListener::setPaused). Every frame the engine's voices advance once, at frameBegin, by the
// clock's realDeltaTime(); the voice list goes to the device at frameEnd, after everything the
// frame did (Update, LateUpdate, destroys, a scene switch). So a sound started anywhere in a
// frame reaches the device at its first sample, and a stopped or destroyed source falls silent
// in the same frame.
//
// The output is chosen by the app before the world's first sound: Silent (the default, for
// tests, tools and --headless) never opens a device.

#include "engine/audio/audio_engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/world.h"

namespace eng {

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& of(World& world) { return world.ensureSystem<AudioSystem>(); }

    // Read when a World's AudioSystem is created; changing it later affects later worlds only.
    static void setDefaultOutput(AudioOutput output);
    static AudioOutput defaultOutput();

    AudioEngine& engine() { return engine_; }
    const AudioEngine& engine() const { return engine_; }

    // The world's ear, behind AudioListener's statics. Volume 0..1 scales everything; a paused
    // listener freezes every source where it is (the app's own pause freezes it as well).
    void setListenerVolume(float volume) { engine_.setListenerVolume(volume); }
    float listenerVolume() const { return engine_.listenerVolume(); }
    void setListenerPaused(bool paused);
    bool listenerPaused() const { return userPaused_; }
    // Sound is heard while at least one AudioListener is active and enabled.
    int activeListenerCount() const { return activeListeners_; }

    // Called by AudioListener.
    void listenerEnabled();
    void listenerDisabled();

    void frameBegin() override;
    void frameEnd() override;
    void sceneLoaded() override { warnedNoListener_ = false; }
    void applicationPause(bool paused) override;
    // Late in frameEnd: after other systems' end-of-frame work, before the store commits.
    int order() const override { return 900; }

private:
    void applyPause();
    void syncSourceFields();

    World& world_;
    AudioEngine engine_;
    int activeListeners_ = 0;
    bool userPaused_ = false;
    bool appPaused_ = false;
    bool warnedNoListener_ = false;
};

} // namespace eng
