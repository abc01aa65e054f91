#pragma once
// A blast (grenades, rockets, orbs, remote bombs): in its first frame it pushes every physics body
// within `radius` and sends "Damage" (upwards, no receiver required) once to each object tree
// on the damage layers (enemy hit volumes by default) within it; then it lingers for its sound
// and particles and goes back to its pool after `lifetime` seconds. The player is not hurt.

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/tags_layers.h"
#include "game/shell/sound_handler_script.h"

#include <vector>

namespace eng {
class Collider;
class Rigidbody;
} // namespace eng

namespace game {

class WeaponExplosion : public eng::Component {
public:
    float radius = 5.f;
    float power = 800.f;  // explosion force on bodies
    float damage = 150.f; // sent to each damaged object tree
    eng::LayerMask damageMask = 1u << 14;
    float lifetime = 3.f;
    ClipList explodeSounds;
    eng::Handle<eng::AudioSource> myaudio;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Explode();
    void Remove();

    ENG_COMPONENT(WeaponExplosion, eng::Component,
                  ENG_FIELDS(radius, power, damage, damageMask, lifetime, explodeSounds, myaudio),
                  ENG_OPS(Explode, Remove))

private:
    bool pending_ = false;
    float templateDamage_ = 150.f;
    std::vector<eng::Collider*> found_;
    std::vector<eng::SceneObject*> damaged_;
    std::vector<eng::Rigidbody*> pushed_;
};

// Sends "Damage" once to each object tree (by its root) among the colliders; `done` is scratch.
void damageOncePerTree(const std::vector<eng::Collider*>& colliders, eng::LayerMask layers, float amount,
                       std::vector<eng::SceneObject*>& done);

} // namespace game
