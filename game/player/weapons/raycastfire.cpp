/*
 * Turns shots into physics rays and applies what follows from a hit. firebullet is the core: it
 * counts the pellet, casts a ray with random spread, runs the reaction for the tag it hit, then
 * pushes, sends the damage and draws the effects. That order matters, because a headshot raises
 * damage and force on the way. fireMelee is a shorter path with fixed figures. Update works apart
 * from the shots: it renews the look direction that EmitTracers reads and reports to the crosshair
 * whether an enemy is in view.
 */
#include "game/player/weapons/raycastfire.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera_component.h"
#include "engine/render/line_renderer.h"
#include "engine/store/store_module.h"
#include "game/player/weapons/peer.h"
#include "game/player/weapons/weapon_keys.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"
#include "kits/shooter/object_pool.h"

namespace game {

namespace {

const peer::PeerType kGameManager("GameManagerScript");
const peer::PeerType kUiManager("UIManagerScript");
const peer::PeerType kTutorial("TutorialHandlerScript");
const peer::PeerType kHeli("HeliHealth");
const peer::PeerType kBarrel("BarrelExplotionHandlerScript");
const peer::PeerType kAnimal("MyAnimalController");
const peer::PeerType kEnemyWrapper("EnemyWrapperScript");
const peer::PeerField kHeadShotFlag("headShot");
const peer::PeerField kHitBy("hitBy");
const peer::PeerField kIsFriend("isFriend");

struct Ops {
    eng::Name triggerHeadshot{"TriggerHeadshot"}, weaponSwitcherTutorial{"TriggerWeaponSwitcherTutorial"},
        applyDamage{"ApplyDamage"}, explodeBarrel{"DoDamageExplodeBarrel"}, aiHit{"AiHit"},
        crossHairOnEnemy{"SetCrossHairOnEnemy"}, headshotLockEnd{"AutoIsOneHSDisabler"};
    // Built on the first call, so the names are made once and then shared by all firers.
    static const Ops& get() {
        static const Ops ops;
        return ops;
    }
};

constexpr float kHeadshotDamage = 1000.f;
constexpr float kHeadshotForce = 2000.f;
constexpr float kHeadshotLock = 1.5f;
constexpr float kMeleeRange = 3.f;
constexpr float kMeleeDamage = 1000.f;
constexpr float kMeleeForce = 5000.f;
// Largest offset per unit of forward distance on each axis: at the full reach of 3 it moves the
// strike by up to 0.3.
constexpr float kMeleeSpread = 0.1f;
constexpr float kLookDistance = 120.f;

void addTo(eng::SettingsStore& store, const char* key, int amount) {
    store.setInt(key, store.getInt(key) + amount);
}

// A fighter of the player's side (its wrapper's isFriend): the player's shots never hurt it.
bool isFriendFighter(eng::SceneObject& hitObject) {
    // The collider that was hit is usually a child, so the search climbs to the component with
    // hitBy and looks for the wrapper on that same object. If either is missing the answer is
    // false and the damage goes through.
    eng::Component* owner = peer::componentWithField(hitObject, kHitBy);
    eng::Component* wrapper = owner ? kEnemyWrapper.on(owner->object()) : nullptr;
    return wrapper && kIsFriend.getBool(*wrapper);
}

} // namespace

void raycastfire::Awake() {
    if (eng::World* w = eng::World::current()) {
        GM = kGameManager.first(*w);
        const int companions = w->tags().layerFromName("CompanionLayer");
        // An unknown layer name gives a negative index, which must not be shifted. The mask is
        // then 0 and warnFriendlyFire does nothing. Layer 9, for example, would give 1 << 9 = 512.
        companionMask_ = companions >= 0 ? (1u << companions) : 0u;
    }
    if (eng::Camera* cam = eng::Camera::main()) mainCamTransform = cam->object().handle();
    // A component assigned in the scene is kept; the one on this object is just the default.
    if (!WeaponEffectsComponent) WeaponEffectsComponent = getComponent<kit::WeaponEffects>();
}

void raycastfire::Start() {
    // Fill the pools now, so that shooting never has to make effect objects.
    kit::ObjectPool& pool = kit::ObjectPool::of(eng::World::require());
    pool.prewarm(shotLine, 8);
    // Nine impact templates with four copies each, 36 objects besides the eight shot lines.
    for (const eng::TemplateRef* t : {&impactnormal, &impactconcrete, &impactwood, &impactblood, &impactwater,
                                      &impactmetal, &impactglass, &impactmelee, &impactnodecal})
        pool.prewarm(*t, 4);
}

eng::Component* raycastfire::levelManager() {
    // An empty handle is looked up again, so a level manager created after Awake is still found.
    // The result may be nullptr.
    if (!GM)
        if (eng::World* w = eng::World::current()) GM = kGameManager.first(*w);
    return GM.get();
}

void raycastfire::fire() {
    // Each pellet is a full firebullet with its own spread, damage message and count in the
    // statistics: a projectilecount of 8 adds 8 to the shots fired.
    for (int i = 0; i < projectilecount; ++i)
        firebullet();
}

void raycastfire::warnFriendlyFire(const glm::vec3& origin, const glm::vec3& direction) {
    if (companionMask_ == 0) return;
    eng::RaycastHit hit;
    // A second ray along the pellet's path that sees the companion layer alone, whatever `mask`
    // holds. It gives the spoken warning and deals no damage.
    if (!eng::Physics::Raycast(origin, direction, hit, range, companionMask_)) return;
    eng::SceneObject* o = hit.gameObject();
    if (!o || !o->compareTag(WeaponNames::get().hitBox)) return;
    eng::Component* owner = peer::componentWithField(*o, kHitBy);
    eng::Component* wrapper = owner ? kEnemyWrapper.on(owner->object()) : nullptr;
    if (wrapper && kIsFriend.getBool(*wrapper))
        if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->TriggerOnFriendHitVO();
}

// Changes the damage and force members in place, so the push and the damage message later in
// firebullet pick them up. firebullet puts damage back afterwards. Call it only while isOneHS is
// false.
void raycastfire::scoreHeadshot(eng::SettingsStore& store) {
    eng::Component* gm = levelManager();
    // Set before the operation is called, so the flag is already true when TriggerHeadshot runs.
    if (gm) kHeadShotFlag.set(*gm, true);
    store.setInt(keys::kHeadshotMarker, 1);
    damage = kHeadshotDamage;
    peer::callOp(gm, Ops::get().triggerHeadshot);
    addTo(store, keys::kPlayerHeadshots, 1);
    isOneHS = true;
    // Stays until the next weapon draw copies the weapon's own force back.
    force = kHeadshotForce;
    // Calls AutoIsOneHSDisabler by its registered name, so the entry in ENG_OPS must stay. After a
    // headshot at second 10, another at 11 deals the weapon's normal damage; from about 11.5 the
    // bonus is available again.
    invoke(Ops::get().headshotLockEnd, kHeadshotLock);
}

void raycastfire::creditHit(eng::SceneObject& hitObject) {
    // Must come before the damage message, so that whoever handles a fatal hit already finds the
    // shooter's id in hitBy.
    if (eng::Component* owner = peer::componentWithField(hitObject, kHitBy)) kHitBy.set(*owner, playerID);
}

void raycastfire::push(const eng::RaycastHit& hit, float amount) {
    // Pushes along the firer's forward axis, without the pellet's spread. Acting at the hit point,
    // the force can also turn the body. Hits on colliders without a rigidbody are ignored.
    if (eng::Rigidbody* body = hit.rigidbody.get())
        body->AddForceAtPosition(transform().forward() * amount, hit.point, eng::ForceMode::Force);
}

void raycastfire::spawnShotLine(const glm::vec3& hitPoint) {
    if (shotLine.empty()) return;
    const eng::Transform& t = transform();
    eng::SceneObject* line =
        kit::ObjectPool::of(eng::World::require()).spawn(shotLine, t.position(), t.rotation());
    if (!line) return;
    if (eng::LineRenderer* lr = line->getComponent<eng::LineRenderer>()) {
        const eng::SceneObject* muzzle = currentmuzzle.get();
        // A pooled line may still hold the ends of an earlier shot, so both points are written on
        // each spawn. Without a muzzle the line starts at the firer.
        if (lr->positionCount() < 2) lr->positions.resize(2); // sized once per pooled line
        lr->setPosition(0, muzzle ? muzzle->transform().position() : t.position());
        lr->setPosition(1, hitPoint);
    }
}

// Picks the surface effect by tag; nullptr means that none is drawn. It also counts body hits and
// alerts animals, so call it once per pellet and not as a plain query.
const eng::TemplateRef* raycastfire::impactFor(eng::SceneObject& hitObject, eng::SettingsStore& store) {
    const WeaponNames& n = WeaponNames::get();
    const eng::Name tag = hitObject.tag();
    if (tag == n.untagged || tag.empty()) return &impactnormal;
    if (tag == n.concrete) return &impactconcrete;
    if (tag == n.nodecal) return &impactnodecal;
    if (tag == n.metal) return &impactmetal;
    if (tag == n.wood) return &impactwood;
    if (tag == n.water) return &impactwater;
    if (tag == n.glass) return &impactglass;
    if (tag == n.flesh || tag == n.hitBox || tag == n.headshot) {
        // Counts hits on bodies, not on scenery. Of 10 pellets with 4 in a fighter and 6 in a
        // wall, the shots fired grow by 10 and the hits by 4.
        addTo(store, keys::kTotalShootHit, 1);
        return &impactblood;
    }
    // inParents may find no controller, which callOp accepts. The animal then falls through to
    // nullptr and gets no surface effect.
    if (tag == n.animal) peer::callOp(kAnimal.inParents(hitObject), Ops::get().aiHit);
    return nullptr;
}

void raycastfire::placeImpact(const eng::TemplateRef* effect, const eng::RaycastHit& hit) {
    if (!effect) return;
    const float roll = static_cast<float>(eng::random().range(-90, 90));
    kit::WeaponEffects::placeImpact(*effect, hit.point, hit.normal, roll, hit.gameObject());
}

void raycastfire::firebullet() {
    eng::SettingsStore& store = eng::prefs();
    // Counted before the ray is cast, so misses are included.
    addTo(store, keys::kTotalShoot, 1);

    const eng::Transform& t = transform();
    eng::Random& rnd = eng::random();
    const float r1 = rnd.range(-inaccuracy, inaccuracy);
    const float r2 = rnd.range(-inaccuracy, inaccuracy);
    // The offsets are slopes, not degrees: an inaccuracy of 0.1 moves the pellet by up to 10 on
    // each axis at a distance of 100.
    const glm::vec3 direction = t.forward() + r1 * t.up() + r2 * t.right();
    const glm::vec3 origin = t.position();

    // Done before the main ray, whose early returns would otherwise skip the warning.
    warnFriendlyFire(origin, direction);

    eng::RaycastHit hit;
    // A miss ends the pellet here: no shot line, tracer or impact.
    if (!eng::Physics::Raycast(origin, direction, hit, range, mask)) return;
    eng::SceneObject* hitObject = hit.gameObject();
    if (!hitObject) return;

    const WeaponNames& n = WeaponNames::get();
    // Saved because scoreHeadshot may overwrite damage for this one pellet.
    const float pelletDamage = damage;
    const eng::Name tag = hitObject->tag();
    if (tag == n.headshot) {
        // While the lock runs, a further head hit is credited but keeps the weapon's own damage.
        if (!isOneHS) scoreHeadshot(store);
        creditHit(*hitObject); // a head is a fighter's hit volume too
    } else if (tag == n.demoEnemy) {
        if (eng::World* w = eng::World::current())
            peer::callOp(kTutorial.first(*w), Ops::get().weaponSwitcherTutorial);
    } else if (tag == n.hitBox) {
        creditHit(*hitObject);
    } else if (tag == n.barrel) {
        peer::callOp(kBarrel.inParents(*hitObject), Ops::get().explodeBarrel);
    } else if (tag == n.heli) {
        ENG_LOG_DEBUG("Heli");
        peer::callOp(kHeli.inParents(*hitObject), Ops::get().applyDamage, damage);
    }

    push(hit, force);
    // Friendly fighters are still pushed and show the impact, but the message is withheld from
    // them.
    if (!isFriendFighter(*hitObject)) hitObject->sendMessageUpwards(n.damage, damage);
    // Without this the next pellet would inherit the headshot value. With damage 50 and two
    // pellets in the head, the first sends 1000 and the second 50.
    damage = pelletDamage;

    spawnShotLine(hit.point);
    if (useTracers) EmitTracers(direction);
    placeImpact(impactFor(*hitObject, store), hit);
}

void raycastfire::fireMelee() {
    const eng::Transform& t = transform();
    eng::Random& rnd = eng::random();
    const float r1 = rnd.range(-kMeleeSpread, kMeleeSpread);
    const float r2 = rnd.range(-kMeleeSpread, kMeleeSpread);
    const glm::vec3 direction = t.forward() + r1 * t.up() + r2 * t.right();
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(t.position(), direction, hit, kMeleeRange, mask)) return;
    eng::SceneObject* hitObject = hit.gameObject();
    if (!hitObject) return;
    const WeaponNames& n = WeaponNames::get();
    // Uses the melee constants and not the values copied from the weapon, so a strike is the same
    // whichever weapon is in hand.
    push(hit, kMeleeForce);
    if (hitObject->compareTag(n.hitBox) || hitObject->compareTag(n.headshot)) creditHit(*hitObject);
    if (!isFriendFighter(*hitObject)) hitObject->sendMessageUpwards(n.damage, kMeleeDamage);
    placeImpact(hitObject->compareTag(n.flesh) ? &impactblood : &impactmelee, hit);
}

void raycastfire::EmitTracers(glm::vec3 direction) {
    kit::WeaponEffects* effects = WeaponEffectsComponent.get();
    const eng::SceneObject* cam = mainCamTransform.get();
    if (!effects || !cam) return;
    const eng::Transform& c = cam->transform();
    // With the defaults, and camera and firer facing the same way, the start lies 0.12 to the
    // right, 0.16 below and 0.15 + 0.3 = 0.45 ahead of the camera.
    tracerOrigin = c.position() + c.right() * tracerOffset.x + c.up() * tracerOffset.y +
                   c.forward() * smokeForward + weaponLookDirection * tracerOffset.z;
    effects->emitPlayerTracer(weaponLookDirection + direction, tracerOrigin, tracerDist, tracerSwimDist);
}

void raycastfire::setCrossHairFire(bool on) {
    eng::Animator* a = crossHair.get();
    // The parameter is checked first, so a crosshair animator without it is left alone.
    if (a && a->hasParameter(WeaponNames::get().isFire)) a->SetBool(WeaponNames::get().isFire, on);
}

void raycastfire::Update() {
    const eng::Clock& clock = eng::clock();
    const eng::Transform& t = transform();
    // While the game is paused the last look direction is kept.
    if (clock.timeScale() > 0.f && clock.deltaTime() > 0.f) {
        if (!mainCamTransform)
            if (eng::Camera* cam = eng::Camera::main()) mainCamTransform = cam->object().handle();
        if (const eng::SceneObject* cam = mainCamTransform.get()) {
            weaponRay.origin = cam->transform().position();
            weaponRay.direction = t.forward();
            weaponLookDirection = glm::normalize(weaponRay.getPoint(kLookDistance) - weaponRay.origin);
        }
    }

    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(t.position(), t.forward(), hit, range, mask)) return;
    const eng::SceneObject* hitObject = hit.gameObject();
    // Goes by layer and not by tag, so body and head volumes count alike.
    const bool onEnemy = hitObject && hitObject->layer() == kEnemyLayer;
    eng::World* w = eng::World::current();
    eng::Component* ui = w ? kUiManager.first(*w) : nullptr;
    if (!ui) return;
    const eng::Name setOnEnemy = Ops::get().crossHairOnEnemy;
    if (isAutoFire) {
        setCrossHairFire(onEnemy);
        // With auto-fire, the crosshair animation, startFire and the UI all follow the same test,
        // so they change together.
        startFire = onEnemy;
        ui->call(setOnEnemy, onEnemy);
    } else if (onEnemy) {
        ui->call(setOnEnemy, true);
        if (isFireBtnPressed) setCrossHairFire(true);
    } else {
        ui->call(setOnEnemy, false);
        // Holding the button while the view slides off the enemy leaves the animation on; it goes
        // off once the button is up and the view is off the enemy.
        if (!isFireBtnPressed) setCrossHairFire(false);
    }
}

} // namespace game
