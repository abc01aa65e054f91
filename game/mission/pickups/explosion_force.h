#pragma once
// On explosion templates (barrels, mines): before its first frame the blast turns to the fixed
// world rotation `myrotation`, plays one of `explodeSounds` (never the one played last, which
// sits in entry 0; pitch 0.9 .. 1.0), pushes every physics body with a collider within `radius`
// (force `power`, upward modifier 3) and sends "Damage" with `damage` upwards from every enemy
// hit volume (layer 14) within it, once per volume. The player is not hurt by it. It removes
// itself after `waitTime` seconds.

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "game/shell/sound_handler_script.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class Collider;
}

namespace game {

class explosionForce : public eng::Component {
public:
    static constexpr int kEnemyLayer = 14;
    static constexpr float kUpwardsModifier = 3.f;

    float radius = 5.f;
    float power = 200.f;
    float waitTime = 5.f; // seconds before the blast removes itself
    float damage = 150.f;
    eng::Handle<eng::AudioSource> myaudio;
    ClipList explodeSounds;    // entry 0 holds the clip played last
    glm::vec3 myrotation{0.f}; // Euler degrees, world

    void Start() override;

    ENG_COMPONENT(explosionForce, eng::Component,
                  ENG_FIELDS(radius, power, waitTime, damage, myaudio, explodeSounds, myrotation))

private:
    void playSound();
    void blast();

    std::vector<eng::Collider*> found_;
};

} // namespace game
