#pragma once
// The player's hitscan firer, one per rig, on the object whose position and forward axis aim
// the shots (the look camera or a child of it). The weapon in hand copies its damage, force,
// range, pellets and spread into it and calls fire() (or firebullet() for weapons with their
// own pellet loop, fireMelee() for strikes). A shot is a physics ray; what it hits receives the
// message "Damage" (float, sent upwards); headshots, kill credit, pushes, the shot line, the
// tracer, the surface impact and the shot statistics in the settings store follow from it.
// Every frame it also tells the crosshair (and, with auto-fire, the weapon) whether the view
// rests on an enemy hit volume (layer 14).
//
// The rig's own body must lie outside `mask`: the rays start inside it. The level manager and
// the in-level UI build on this library, so they are reached by type name (peer.h).

#include "engine/anim/animator.h"
#include "engine/core/reflect.h"
#include "engine/core/tags_layers.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/ray.h"
#include "kits/shooter/weapon_effects.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class SettingsStore;
}

namespace game {

class raycastfire : public eng::Component {
public:
    float force = 500.f;
    float damage = 50.f;
    float range = 100.f;
    eng::LayerMask mask = eng::kDefaultRaycastLayers;
    int projectilecount = 1;
    float inaccuracy = 0.1f;
    eng::TemplateRef shotLine; // a two-point LineRenderer with a TracerScript
    eng::ObjectHandle currentmuzzle;
    eng::TemplateRef impactnormal, impactconcrete, impactwood, impactblood, impactwater, impactmetal,
        impactglass, impactmelee, impactnodecal;
    eng::ComponentHandle GM; // the level manager, GameManagerScript (found on creation)
    int playerID = 0;
    bool isAutoFire = false;
    bool startFire = false;
    eng::Ray weaponRay;
    glm::vec3 weaponLookDirection{0.f, 0.f, 1.f};
    eng::Handle<kit::WeaponEffects> WeaponEffectsComponent;
    float smokeForward = 0.15f;
    eng::Handle<eng::Animator> crossHair;
    bool isFireBtnPressed = false;
    bool isOnce = false;
    bool isOneHS = false;
    bool useTracers = true;
    float tracerDist = 1.f;
    float tracerSwimDist = 0.5f;
    glm::vec3 tracerOrigin{0.f};
    eng::ObjectHandle mainCamTransform;
    // Start of the tracers from the camera: x to the right, y up, z along the look direction.
    // Tracers from off the line of sight are seen flying; from on it, only end-on.
    glm::vec3 tracerOffset{0.12f, -0.16f, 0.3f};

    void Awake() override;
    void Start() override;
    void Update() override;

    // projectilecount pellets.
    void fire();
    // One pellet.
    void firebullet();
    // One melee strike: 3 m, 1000 damage, no statistics.
    void fireMelee();
    // Draws one tracer for a pellet fired along `direction`.
    void EmitTracers(glm::vec3 direction);
    void AutoIsOneHSDisabler() { isOneHS = false; }

    ENG_COMPONENT(raycastfire, eng::Component,
                  ENG_FIELDS(force, damage, range, mask, projectilecount, inaccuracy, shotLine, currentmuzzle,
                             impactnormal, impactconcrete, impactwood, impactblood, impactwater, impactmetal,
                             impactglass, impactmelee, impactnodecal, playerID, isAutoFire, startFire,
                             weaponLookDirection, WeaponEffectsComponent, smokeForward, crossHair,
                             isFireBtnPressed, isOnce, isOneHS, useTracers, tracerDist, tracerSwimDist,
                             tracerOrigin, mainCamTransform, tracerOffset),
                  ENG_OPS(fire, firebullet, fireMelee, EmitTracers, AutoIsOneHSDisabler))

private:
    eng::Component* levelManager();
    void warnFriendlyFire(const glm::vec3& origin, const glm::vec3& direction);
    void scoreHeadshot(eng::SettingsStore& store);
    void creditHit(eng::SceneObject& hitObject);
    void push(const eng::RaycastHit& hit, float amount);
    void spawnShotLine(const glm::vec3& hitPoint);
    const eng::TemplateRef* impactFor(eng::SceneObject& hitObject, eng::SettingsStore& store);
    void placeImpact(const eng::TemplateRef* effect, const eng::RaycastHit& hit);
    void setCrossHairFire(bool on);

    eng::LayerMask companionMask_ = 0;
};

} // namespace game
