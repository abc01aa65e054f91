#pragma once
// The StickMan mode's sound set: six sources the mode's props and shots play directly.

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"

namespace game {

class SoundController : public eng::Component {
public:
    static inline eng::Handle<SoundController> _SoundController;

    eng::Handle<eng::AudioSource> ExplosionSound, GroundHit, MetalhitSound, ShootSound, StickmanhitSound, WoodBrokeSound;

    void Awake() override { _SoundController = eng::Handle<SoundController>(this); }

    ENG_COMPONENT(SoundController, eng::Component,
                  ENG_FIELDS(ExplosionSound, GroundHit, MetalhitSound, ShootSound, StickmanhitSound, WoodBrokeSound))
};

}  // namespace game
