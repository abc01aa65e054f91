#pragma once
// Headbobber: bobs a camera holder up and down while moving and plays a footstep at the end of
// each bob cycle, on the physics step. The movement input h, v is supplied from outside; with
// both at 0 the holder rests at midpoint and the cycle starts again.

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"

#include <vector>

namespace game {

class Headbobber : public eng::Component {
public:
    std::vector<eng::AssetRef<eng::AudioClip>> footsteps;
    float timer = 0.f;          // phase of the bob, radians
    float bobbingSpeed = 0.18f; // radians per physics step
    float bobbingAmount = 0.2f; // metres
    float midpoint = 2.f;       // resting local height, metres
    float h = 0.f, v = 0.f;     // movement input

    void Awake() override;
    void FixedUpdate() override;

    ENG_COMPONENT(Headbobber, eng::Component,
                  ENG_FIELDS(footsteps, timer, bobbingSpeed, bobbingAmount, midpoint, h, v))

private:
    eng::Handle<eng::AudioSource> source;
};

} // namespace game
