#pragma once
// A world with the audio manager and a coin text, stepped on a hand-driven clock.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "engine/ui/text.h"
#include "game/shell/sound_handler_script.h"

#include <vector>

namespace shelltest {

// A silent clip of the given length, made in code.
inline eng::AssetRef<eng::AudioClip> clip(const char* name, float seconds) {
    const int rate = 8000;
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate), 0);
    return eng::clipAsset(eng::AudioClip::fromSamples(name, 1, rate, samples));
}

struct ShellWorld {
    eng::World world;
    eng::SceneObject* manager = nullptr;
    game::SoundHandlerScript* shs = nullptr;
    eng::AudioSource* bg = nullptr;
    eng::AudioSource* sfx = nullptr;

    ShellWorld() {
        manager = world.createObject("AudioManager");
        manager->setActive(false);
        bg = world.createObject("BG", manager)->addComponent<eng::AudioSource>();
        sfx = world.createObject("SFX", manager)->addComponent<eng::AudioSource>();
        shs = manager->addComponent<game::SoundHandlerScript>();
        shs->bgSource = eng::Handle<eng::AudioSource>(bg);
        shs->otherSource = eng::Handle<eng::AudioSource>(sfx);
        shs->coinSFX = clip("coin", 10.f);  // long, so every round's one-shot is still sounding
        manager->setActive(true);
    }
    void frames(int n, double frameDt = 0.01, double realDt = 0.01) {
        for (int i = 0; i < n; ++i) world.runFrame(frameDt, realDt);
    }
    eng::Text* text(const char* value) {
        auto* t = world.createObject("CoinText")->addComponent<eng::Text>();
        t->text = value;
        return t;
    }
};

}  // namespace shelltest
