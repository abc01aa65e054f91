#pragma once
// A fighter's gun: hitscan shots in bursts from a magazine. fire() shoots when the gun is ready:
// `pellets` rays from the muzzle, each spread within pelletSpread degrees of the direction
// given, `range` metres long, against hitMask (triggers ignored, the shooter's own body
// skipped). A ray that hits pushes a dynamic body by hitForce and sends "Damage" upwards from
// the collider hit, through sendDamage(): the record names the shooter (id, body, team) as
// given by the caller. Cadence: fireInterval between shots of a burst, burstPause after
// burstLength shots, reloadTime after magazineSize shots. Game time throughout.
//
// Optional: a tracer line from the muzzle to what the shot hit (shown for tracerTime), and a
// shot sound played as a one-shot on audioSource.

#include "kits/ai/damage_info.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"

#include <vector>

namespace kit {

class AIGun : public eng::Component {
public:
    float damage = 10.f; // per pellet
    float range = 60.f;  // metres
    int pellets = 1;
    float pelletSpread = 0.f; // degrees, half-angle
    float fireInterval = 0.2f;
    int burstLength = 3;
    float burstPause = 0.8f;
    int magazineSize = 30;
    float reloadTime = 2.f;
    float hitForce = 20.f; // N*s
    unsigned hitMask = eng::kDefaultRaycastLayers;
    eng::ObjectHandle muzzle; // default: the gun's own object
    eng::Handle<eng::LineRenderer> tracer;
    float tracerTime = 0.06f;
    eng::AssetRef<eng::AudioClip> shotSound;
    eng::Handle<eng::AudioSource> audioSource; // default: one on the gun's object

    // Not reloading, not waiting between shots, active and enabled.
    bool ready() const;
    // One shot (all its pellets) along `direction` when ready; `shooter` fills the damage
    // record (its amount is the gun's damage). Returns whether it fired.
    bool fire(glm::vec3 direction, const DamageInfo& shooter);
    void reload();
    void setDamage(float value) { damage = value; }

    glm::vec3 muzzlePosition() const;
    int ammo() const { return ammo_; }
    bool reloading() const { return reloading_; }
    int shotsFired() const { return shotsFired_; }
    int pelletsHit() const { return pelletsHit_; }

    void Awake() override;
    void Update() override;

    ENG_COMPONENT(AIGun, eng::Component,
                  ENG_FIELDS(damage, range, pellets, pelletSpread, fireInterval, burstLength, burstPause,
                             magazineSize, reloadTime, hitForce, hitMask, muzzle, tracer, tracerTime,
                             shotSound, audioSource),
                  ENG_OPS(reload, setDamage))

private:
    void shootPellet(glm::vec3 origin, glm::vec3 direction, const DamageInfo& shooter,
                     eng::SceneObject* body);
    void showTracer(glm::vec3 from, glm::vec3 to);

    std::vector<eng::RaycastHit> hits_; // reused by every ray
    double nextShotTime_ = 0.0;
    double reloadDoneTime_ = 0.0;
    double tracerOffTime_ = 0.0;
    float tracerWidth_ = 0.f;
    int ammo_ = 0;
    int shotsInBurst_ = 0;
    int shotsFired_ = 0;
    int pelletsHit_ = 0;
    bool reloading_ = false;
    bool tracerShown_ = false;
};

} // namespace kit
