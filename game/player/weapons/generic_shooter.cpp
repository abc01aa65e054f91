/*
 * Runs one weapon from draw to put-away. Awake loads the stats, finds the rig's parts and builds
 * clips; Start hands the stats to the firer and plays the draw. Each Update sets the pose with its
 * canaim and canfire flags, then deals with an empty clip, then with the trigger, and that order
 * matters because each step relies on flags the one before has set. Reloads, bashes and throws are
 * sequences that hold flags while they wait, and OnDisable gives these back if one is cut short.
 * Subclasses change the shot, the effects and the strike through virtual methods.
 */
#include "game/player/weapons/generic_shooter.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/weapons/melee_bash.h"
#include "game/player/weapons/peer.h"
#include "game/player/weapons/raycastfire.h"
#include "game/player/weapons/rig_layers.h"
#include "game/player/weapons/throwgrenade.h"
#include "game/player/weapons/weapon_clips.h"
#include "game/player/weapons/weapon_keys.h"
#include "game/player/weapons/weapon_projectile.h"
#include "game/player/weapons/weapon_table.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shell/mm_stats_holder.h"
#include "kits/shooter/object_pool.h"
#include "kits/shooter/weapon_effects.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

// The level manager and the in-level UI build on this library: reached by type name.
const peer::PeerType kUiManager("UIManagerScript");
const peer::PeerType kGameManager("GameManagerScript");
const peer::PeerField kGamePause("isGamePause");
const peer::PeerField kAmmoText("ammo");
const peer::PeerField kAmmoImage("ammoImg");

constexpr float kFlashSeconds = 0.05f;
constexpr float kGrenadeInterval = 1.f;
// An axis counts as held above this value, so slight stick or trigger drift does nothing.
constexpr float kAxisHeld = 0.1f;
constexpr float kBashSeconds = 0.45f;
// Measured from the start of the bash and subtracted from its whole length, so it must stay below
// kBashSeconds: 0.45 leaves 0.30 s after the strike.
constexpr float kBashStrikeAt = 0.15f;

// Moves at most maxStep and lands exactly on the target once it is that near: from 0 to 0.5 in
// steps of 0.2 gives 0.2, 0.4, 0.5. The length test keeps the division away from a near-zero
// distance.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    if (len <= maxStep || len < 1e-7f) return to;
    return from + d * (maxStep / len);
}

int currentMode() {
    // Without a stats holder the game counts as solo.
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    return msh ? msh->selectedMode : kModeSolo;
}

// Writes "Ammo: clip / spare" into the text without allocating once its buffer is big enough.
void showAmmoText(eng::Text& text, int clip, int spare) {
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "Ammo: %d / %d", clip, spare);
    // snprintf returns the length it wanted, which can exceed the buffer, so the copy is capped at
    // 47 characters. "Ammo: 12 / 90" gives 13.
    if (n > 0) text.text.assign(buffer, static_cast<size_t>(std::min<int>(n, sizeof buffer - 1)));
}

} // namespace

// ---------------------------------------------------------------- creation

void genericShooter::applyTable(const WeaponStats& s) {
    damage = s.damage;
    force = s.force;
    range = s.range;
    fireRate = s.fireRate;
    clipSize = origionalClipSize = s.clip;
    // A table weapon starts with a full clip in addition to its spare rounds.
    currentammo = s.clip;
    ammo = s.spare;
    totalAmmo = s.spare;
    projectilecount = s.pellets;
    projectileSpeed = s.projectileSpeed;
    spreadNormal = s.spreadHip;
    spreadAim = s.spreadAim;
    inaccuracy = s.spreadHip;
    reloadTime = s.reloadTime;
    drawTime = s.drawTime;
    is_my_custom_weapon = s.automatic;
    isCarbine = s.scope;
}

// A player, firer, camera, thrower or melee arm that is already set is kept. The player has to be
// found first, because the other searches start from it.
void genericShooter::findRig() {
    eng::World& w = eng::World::require();
    if (!player) {
        // The nearest ancestor with the player tag or a weaponselector wins.
        for (eng::SceneObject* o = object().parent(); o; o = o->parent())
            if (o->compareTag(WeaponNames::get().player) || o->getComponent<weaponselector>()) {
                player = o->handle();
                break;
            }
    }
    eng::SceneObject* body = player.get();
    if (!rayfirer) {
        raycastfire* f = body ? body->getComponentInChildren<raycastfire>(true) : nullptr;
        // With no firer under the player, the first one in the world is used.
        if (!f) f = w.findFirst<raycastfire>();
        if (f) rayfirer = f->object().handle();
    }
    if (eng::SceneObject* r = rayfirer.get()) weaponfirer = r->getComponent<raycastfire>();
    // This firer is read for its startFire flag, a second trigger. It can be a different one from
    // weaponfirer, which makes the shots.
    rFire = w.findFirst<raycastfire>();
    if (!rFire) rFire = weaponfirer;
    if (body) playercontrol = body->getComponent<playercontroller>();
    if (!recoilCamera && body)
        if (camerarotate* c = body->getComponentInChildren<camerarotate>(true))
            recoilCamera = c->object().handle();
    if (eng::SceneObject* rc = recoilCamera.get()) cameracontroller = rc->getComponent<camerarotate>();
    if (!weaponcamera) {
        // The weapon camera draws over the world camera; it holds the weapons or sits in the rig.
        for (eng::SceneObject* o = object().parent(); o && !weaponcamera; o = o->parent())
            if (eng::Camera* c = o->getComponent<eng::Camera>(); c && !o->compareTag("MainCamera"))
                weaponcamera = c;
        // No ancestor held a suitable camera, so the first one under the player that is not the
        // main camera is taken.
        if (!weaponcamera && body) {
            std::vector<eng::Camera*> cams;
            body->getComponentsInChildren(cams, true);
            for (eng::Camera* c : cams)
                if (!c->object().compareTag("MainCamera")) {
                    weaponcamera = c;
                    break;
                }
        }
    }
    if (body) {
        if (!grenadethrower)
            if (throwgrenade* g = body->getComponentInChildren<throwgrenade>(true))
                grenadethrower = g->object().handle();
        if (!meleeweapon)
            if (MeleeBash* m = body->getComponentInChildren<MeleeBash>(true))
                meleeweapon = m->object().handle();
    }
}

void genericShooter::makeMissingClips() {
    eng::ClipPlayer* player = myanimation.get();
    if (!player) {
        player = getComponent<eng::ClipPlayer>();
        if (!player) {
            player = object().addComponent<eng::ClipPlayer>();
            player->playAutomatically = false;
        }
        myanimation = player;
    }
    const bool hasModel = transform().find("Model") != nullptr;
    // The clip is played at fireAnimSpeed, so its length is scaled to last one shot interval:
    // speed 2 at a fireRate of 5 asks for 0.4 s, which plays in 0.2 s. Weapons that are not
    // automatic wait for this clip, so it sets their pace.
    const float fireLength = fireAnimSpeed / std::max(fireRate, 0.01f);
    weaponclips::ensure(*player, fireAnim, fireClipKind(), fireLength, hasModel);
    // The reload waits for as long as this clip lasts, so reloadTime takes effect through the
    // clip's length.
    weaponclips::ensure(*player, reloadAnim, weaponclips::Kind::Reload, std::max(reloadTime, 0.05f),
                        hasModel);
    weaponclips::ensure(*player, readyAnim, weaponclips::Kind::Ready, std::max(drawTime, 0.05f), hasModel);
    weaponclips::ensure(*player, hideAnim, weaponclips::Kind::Hide, 0.3f, hasModel);
}

void genericShooter::Awake() {
    eng::World& w = eng::World::require();
    // A negative slot keeps the values set on the component. The table comes before the clips are
    // made, since their lengths derive from these stats.
    if (tableSlot >= 0) {
        if (const WeaponStats* s = WeaponTable::of(w).slot(tableSlot))
            applyTable(*s);
        else
            eng::logWarning("weapon '", object().path(), "': the weapon table has no slot ", tableSlot);
    }
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
    findRig();
    adoptParentLayer(object());
    if (!muzzleflash)
        if (eng::SceneObject* m = muzzle.get())
            if (eng::Transform* f = m->transform().find("Flash")) muzzleflash = f->object().handle();
    hideMuzzleFlash();
    makeMissingClips();

    // The ids are looked up once here, so the per-frame input checks need no names.
    eng::InputSystem& input = eng::InputModule::of(w);
    reloadButton_ = input.buttonId("Reload");
    grenadeButton_ = input.buttonId("ThrowGrenade");
    meleeButton_ = input.buttonId("Melee");
    aimButton_ = input.buttonId("Aim");
    fireButton_ = input.buttonId("Fire1");
    aimAxis_ = input.axisId("Aim");
    fireAxis_ = input.axisId("Fire1");
}

void genericShooter::onActivated() {
    reloads();
    isreloading = false;
}

void genericShooter::OnEnable() {
    onActivated();
}

void genericShooter::OnDisable() {
    // Sequences stop with the object: give back what a cut-short reload or bash had taken,
    // or the carousel could never switch again and the weapon would stay put away.
    if (reloadHolds_) holdForReload(false);
    // bashing_ covers throws as well, and bashObject_ is the arm or thrower that the stopped
    // sequence had switched on.
    if (bashing_) {
        bashing_ = false;
        retract = false;
        canaim = canfire = true;
        if (eng::SceneObject* b = bashObject_.get()) b->setActive(false);
    }
    lockedOut_ = false;
    stopEffects();
    hideMuzzleFlash();
}

void genericShooter::Start() {
    if (eng::ClipPlayer* a = myanimation.get()) a->stop();
    onstart();
    SetAmmo();
    AmmoDetail();
}

// ---------------------------------------------------------------- draw and put away

raycastfire* genericShooter::firer() const {
    return weaponfirer.get();
}

void genericShooter::onstart() {
    if (eng::AudioSource* s = myAudioSource.get()) s->Stop();
    if (eng::AudioSource* s = fireAudioSource.get()) s->Stop();
    // Weapons on one player can resolve to the same firer, so each draw overwrites its stats;
    // otherwise it would shoot with those of the weapon before.
    if (raycastfire* f = firer()) {
        f->inaccuracy = inaccuracy;
        f->damage = damage;
        f->range = range;
        f->force = force;
        f->projectilecount = projectilecount;
    }
    // The first draw gives the inventory this weapon's spare rounds. Later draws read the count
    // back from it instead, so this must not run again and must come before that read.
    if (!initialisedAmmo_) {
        initialisedAmmo_ = true;
        if (eng::SceneObject* body = player.get()) inventory = body->getComponent<weaponselector>();
        if (weaponselector* inv = inventory.get()) inv->InitCurrentWeaponAmmo(ammo);
    }
    weaponselector* inv = inventory.get();
    // The carousel keeps the count while the weapon is away: rounds picked up for this slot
    // before or during the draw are in it.
    if (inv)
        if (const int slot = inv->slotOf(object()); slot >= 0 && inv->spareRounds(slot) >= 0)
            pickAmmo(inv->spareRounds(slot));
    if (inv) inv->showAIM(false);
    if (eng::ClipPlayer* a = myanimation.get()) a->stop();
    shownClip_ = shownSpare_ = -100000; // another weapon may have written the ammo text meanwhile
    if (isreloading) {
        reload();
    } else {
        if (eng::SceneObject* c = clipShell.get()) c->setActive(true);
        if (eng::AudioSource* s = myAudioSource.get(); s && readySound && s->isActiveAndEnabled())
            s->PlayOneShot(readySound);
        playClip(readyAnim);
        canaim = canfire = true;
        if (inv) inv->showAIM(true);
    }
    onDrawn();
}

void genericShooter::doRetract() {
    // Effects stop first, so that a looping sound or a flame does not last through the put-away
    // clip.
    stopEffects();
    playClip(hideAnim);
}

void genericShooter::addAmmo() {
    // The new loaded count is drawn between bounds taken from the present one: 30 gives 10 and 19,
    // 0 gives 0 and 4.
    const int low = currentammo / 3;
    const int high = currentammo / 2 + 4;
    currentammo = eng::random().range(low, high);
    ammo = 2 * clipSize;
    canreload = true;
}

// Replaces the spare count rather than adding to it. A count of 0 leaves canreload as it was.
void genericShooter::pickAmmo(int inventoryAmmo) {
    ammo = inventoryAmmo;
    if (ammo > 0) canreload = true;
}

// ---------------------------------------------------------------- clips and sounds

void genericShooter::playClip(const std::string& clip, float clipSpeed) {
    eng::ClipPlayer* a = myanimation.get();
    if (!a || clip.empty()) return;
    // Speed belongs to the player, not the clip, so it is set on every call; otherwise the fire
    // clip's speed would carry over to a draw or reload.
    a->speed = clipSpeed;
    a->play(eng::Name(clip));
}

// True for whichever clip is playing, so a draw or reload clip also holds back single shots,
// bashes and grenades.
bool genericShooter::animationPlaying() const {
    const eng::ClipPlayer* a = myanimation.get();
    return a && a->isPlaying();
}

float genericShooter::clipLength(const std::string& clip) const {
    const eng::ClipPlayer* a = myanimation.get();
    return a ? a->length(eng::Name(clip)) : 0.f;
}

float genericShooter::clock() const {
    return static_cast<float>(eng::clock().time());
}

void genericShooter::playShotSound() {
    if (eng::AudioSource* s = fireAudioSource.get(); s && fireSound && s->isActiveAndEnabled())
        s->PlayOneShot(fireSound);
}

// ---------------------------------------------------------------- input

bool genericShooter::aimHeld() const {
    const eng::InputSystem& in = eng::InputModule::of(eng::World::require());
    return in.buttonHeld(aimButton_) || in.axis(aimAxis_) > kAxisHeld;
}

bool genericShooter::fireHeld() const {
    const eng::InputSystem& in = eng::InputModule::of(eng::World::require());
    return in.buttonHeld(fireButton_) || in.axis(fireAxis_) > kAxisHeld;
}

bool genericShooter::firePressed() const {
    // Looks at the button alone; the axis counts only for holding.
    return eng::InputModule::of(eng::World::require()).buttonPressed(fireButton_);
}

eng::Component* genericShooter::uiManager() const {
    return kUiManager.first(eng::World::require());
}

bool genericShooter::gamePaused() const {
    const eng::Component* ui = uiManager();
    return ui && kGamePause.getBool(*ui);
}

// ---------------------------------------------------------------- every frame

void genericShooter::easeFieldsOfView() {
    // Moves a share of the remaining distance each frame: with a 0.02 s frame the share is 0.04,
    // so 60 on its way to 40 becomes 59.2. The cap stops a long frame from overshooting.
    const float t = std::min(eng::clock().deltaTime() * 2.f, 1.f);
    if (eng::Camera* main = eng::Camera::main()) main->fieldOfView += (nextField - main->fieldOfView) * t;
    if (eng::Camera* wc = weaponcamera.get()) wc->fieldOfView += (weaponnextfield - wc->fieldOfView) * t;
}

// Picks one pose in order of priority: put away, running, aiming, hip. The choice also sets the
// flags, spread and target fields of view that the rest of the frame uses.
void genericShooter::applyPose(float step) {
    eng::Transform& t = transform();
    const playercontroller* pc = playercontrol.get();
    const bool running = pc && pc->running;
    auto hipFields = [this] {
        weaponnextfield = weaponnormalFOV;
        nextField = normalFOV;
    };
    auto showScope = [this](bool on) {
        if (!isCarbine) return;
        if (eng::SceneObject* c = carbineCam.get()) c->setActive(on);
        if (eng::SceneObject* l = lens.get()) l->setActive(on);
    };
    if (retract) {
        // Repeated each frame while retract is set, so nothing can turn aiming or firing back on
        // during a bash or throw.
        canaim = canfire = false;
        t.setLocalPosition(moveTowards(t.localPosition(), retractPos, 2.f * step));
        hipFields();
    } else if (running) {
        canfire = false;
        t.setLocalPosition(moveTowards(t.localPosition(), runposition, step));
        wantedrotation = glm::vec3(runXrotation, runYrotation, 0.f);
        hipFields();
    } else {
        wantedrotation = Extrarotation;
        // Restored on every frame spent neither retracted nor running. canaim is not, so whatever
        // clears it, such as a reload or a bash, has to set it again.
        canfire = true;
        if (aimHeld() && canaim) {
            showScope(true);
            // Reaches the firer in the next Update, which copies the spread before the pose is
            // chosen.
            inaccuracy = spreadAim;
            t.setLocalPosition(moveTowards(t.localPosition(), aimposition, step));
            weaponnextfield = weaponaimFOV;
            nextField = aimFOV;
            recoil = 1.f;
        } else {
            showScope(false);
            inaccuracy = spreadNormal;
            t.setLocalPosition(moveTowards(t.localPosition(), normalposition, step));
            hipFields();
            recoil = 5.f;
        }
    }
    // Automatic weapons keep their rotation; the others turn gradually towards the wanted one.
    if (!is_my_custom_weapon) {
        const glm::quat target = eng::Transform::fromEuler(wantedrotation);
        t.setLocalRotation(glm::slerp(t.localRotation(), target, std::min(3.f * step, 1.f)));
    }
}

void genericShooter::handleEmptyClip() {
    if (!usesAmmo() || currentammo > 0) return;
    if (ammo > 0) {
        canreload = true; // rounds came back (a pickup) after the gun had run dry
        reload();
        return;
    }
    // This has to follow applyPose, which sets canfire to true again each frame; handleFireInput
    // then sees the cleared flag.
    canfire = canreload = false;
    raycastfire* autoFire = rFire.get();
    if (!(firePressed() || (autoFire && autoFire->startFire))) return;
    // The isSounding test keeps the empty click from piling up while startFire stays set over many
    // frames.
    if (eng::AudioSource* s = myAudioSource.get();
        s && emptySound && s->isActiveAndEnabled() && !s->isSounding())
        s->PlayOneShot(emptySound);
    // Pulling the trigger with no rounds left strikes with the weapon instead.
    startMelee();
    // Once id is 1, further dry pulls no longer trigger the out-of-ammo sound.
    if (id == 0) {
        ENG_LOG_DEBUG(autoFire && autoFire->startFire ? "Ammo count 0" : "Ammo count 02");
        if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->TriggerOutOfAmmoSFX();
        id = 1;
    }
}

void genericShooter::handleFireInput() {
    weaponselector* inv = inventory.get();
    raycastfire* f = firer();
    if (isreloading || !canfire) {
        if (inv) inv->showAIM(false);
        return;
    }
    // The target field of view doubles as the aiming flag, because applyPose sets it to
    // weaponaimFOV when aiming. The marker is therefore off while aiming.
    if (inv) inv->showAIM(weaponnextfield != weaponaimFOV);
    if (fireHeld()) {
        // Called on every held frame; fire() itself decides which calls become shots.
        fire();
        if (f) f->isFireBtnPressed = true;
    } else {
        // Letting go of the trigger stops no clip: an automatic weapon's last fire clip is one
        // shot long and ends at rest, while stopping the draw or a reload would leave the model
        // frozen at that clip's first key, under the view.
        if (f) f->isFireBtnPressed = false;
    }
    if (raycastfire* autoFire = rFire.get(); autoFire && autoFire->startFire) fire();
}

void genericShooter::Update() {
    // Placed ahead of the pause test, so a flash whose time is up still gets hidden when that test
    // ends the update.
    if (flashUntil_ >= 0.0 && eng::clock().time() >= flashUntil_) hideMuzzleFlash();
    if (!uiManager() || gamePaused()) return;
    eng::InputSystem& in = eng::InputModule::of(eng::World::require());

    if (usesAmmo() && in.buttonHeld(reloadButton_) && currentammo < clipSize && ammo >= 1) reload();

    const float step = speed * eng::clock().deltaTime();
    if (raycastfire* f = firer()) f->inaccuracy = inaccuracy;
    easeFieldsOfView();
    weaponselector* inv = inventory.get();
    if (inv) inv->currentammo = currentammo;

    // Acts on release. The time of the last throw is kept in the inventory, so the one-second
    // interval also holds across a weapon change: after a throw at 12.0, the next needs a time
    // past 13.0.
    if (inv && in.buttonReleased(grenadeButton_) && !animationPlaying() && inv->grenade >= 1 &&
        eng::clock().timeSinceLevelLoad() - inv->lastGrenade > kGrenadeInterval) {
        // Stamped before startGrenade, so a throw that it refuses still starts the interval.
        inv->lastGrenade = static_cast<float>(eng::clock().timeSinceLevelLoad());
        startGrenade();
    }
    if (in.buttonHeld(meleeButton_) && !animationPlaying()) {
        ENG_LOG_DEBUG("Input", true);
        startMelee();
    }

    applyPose(step);
    // Runs after the pose, so a subclass can move the weapon further, as the bow does while drawn.
    extraUpdate();
    handleEmptyClip();
    handleFireInput();
}

void genericShooter::LateUpdate() {
    AmmoDetail();
}

// ---------------------------------------------------------------- firing

void genericShooter::fire() {
    if (usesAmmo() && currentammo <= 0) {
        if (ammo > 0) reload();
        return;
    }
    if (lockedOut_) return;
    if (is_my_custom_weapon) {
        // Of the calls made while the trigger is held, every fourth is a shot, so at 60 frames a
        // second one trigger gives 15 shots a second.
        if (++firetemp % 4 != 0) return;
    } else if (animationPlaying()) {
        return;
    }
    eng::Transform& t = transform();
    glm::vec3 p = t.localPosition();
    // Kicks the weapon back by 0.01 to 0.05; applyPose moves it to its place again over the next
    // frames.
    p.z += eng::random().range(-0.05f, -0.01f);
    t.setLocalPosition(p);

    shoot();

    // An automatic weapon sounds on every second shot, the others on each one.
    if (!is_my_custom_weapon || (++temp % 2) == 0) playShotSound();
    playClip(fireAnim, fireAnimSpeed);
    spendRound();
}

void genericShooter::spendRound() {
    if (!usesAmmo()) return;
    currentammo -= 1;
    // Right after a shot the fire clip is often still playing and reload() refuses.
    // handleEmptyClip asks again each frame until it is accepted.
    if (currentammo <= 0) reload();
}

void genericShooter::shoot() {
    flashthemuzzle();
    if (raycastfire* f = firer()) {
        // Set before each shot, because the firer may have been left with another muzzle.
        f->currentmuzzle = muzzle;
        f->fire();
    }
}

void genericShooter::flashAt(eng::SceneObject* flash) {
    if (!flash) return;
    eng::Transform& t = flash->transform();
    glm::vec3 e = t.localEulerAngles();
    // A random roll makes successive flashes look different.
    e.z = eng::random().range(0.f, 360.f);
    t.setLocalEulerAngles(e);
    t.setLocalScale(glm::vec3(1.f));
    flashUntil_ = eng::clock().time() + kFlashSeconds;
}

void genericShooter::flashthemuzzle() {
    if (eng::SceneObject* smoke = muzzlesmoke.get())
        if (eng::ParticleSystem* ps = smoke->getComponent<eng::ParticleSystem>()) ps->Emit(4);
    flashAt(muzzleflash.get());
}

void genericShooter::hideMuzzleFlash() {
    // Shown and hidden by scale: switching renderers or objects on and off would allocate.
    if (eng::SceneObject* f = muzzleflash.get()) f->transform().setLocalScale(glm::vec3(0.f));
    // A negative time means no flash is waiting to be hidden.
    flashUntil_ = -1.0;
}

eng::SceneObject* genericShooter::launchProjectile(float speedScale, float damageScale, float loftDegrees) {
    const eng::SceneObject* m = muzzle.get();
    // Without a muzzle the projectile starts at the weapon's own position.
    const glm::vec3 start = (m ? m->transform() : transform()).position();
    const eng::Transform& self = transform();
    // Tilts the forward direction about the weapon's right axis; a loft of 0 leaves it straight
    // ahead.
    const glm::vec3 aim = glm::angleAxis(glm::radians(-loftDegrees), self.right()) * self.forward();
    const glm::quat facing = kit::lookRotation(aim);
    eng::SceneObject* shot = kit::ObjectPool::of(eng::World::require()).spawn(projectile, start, facing);
    // Callers can tell a failed spawn by the null and so avoid charging for it.
    if (!shot) return nullptr;
    if (WeaponProjectile* p = shot->getComponent<WeaponProjectile>()) {
        // The damage is in place before the projectile is launched. A scale of 0.5 halves it, as
        // with a half-drawn bow.
        p->damage = damage * damageScale;
        p->Launch(projectileSpeed * speedScale);
    } else if (eng::Rigidbody* body = shot->getComponent<eng::Rigidbody>()) {
        // A body from the pool may still have the spin of its last flight.
        body->setAngularVelocity(glm::vec3(0.f));
        body->setVelocity(aim * (projectileSpeed * speedScale));
    }
    return shot;
}

// ---------------------------------------------------------------- reloading

void genericShooter::reload() {
    eng::ClipPlayer* a = myanimation.get();
    // Repeats the test in reloads(), so the voice line is triggered only when a reload can really
    // begin.
    if (!a || a->isPlaying() || !canreload || isreloading || !usesAmmo()) return;
    reloads();
    const int mode = currentMode();
    if (mode == kModeSolo || mode == kModeTdm || mode == kModeBombDiffusal)
        if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->TriggerReloadingVO();
}

void genericShooter::reloads() {
    eng::ClipPlayer* a = myanimation.get();
    if (!a || a->isPlaying() || !canreload || isreloading || !usesAmmo()) return;
    // The wait is the length of the reload clip, so rounds and animation finish together.
    startSequence(reloadSequence(clipLength(reloadAnim)));
    if (eng::AudioSource* s = myAudioSource.get(); s && reloadSound && s->isActiveAndEnabled()) {
        s->setClip(reloadSound);
        s->setLoop(false);
        s->Play();
    }
    playClip(reloadAnim);
}

void genericShooter::holdForReload(bool hold) {
    // Remembered so that OnDisable releases switching and climbing only if this weapon was holding
    // them.
    reloadHolds_ = hold;
    if (weaponselector* inv = inventory.get()) inv->canswitch = !hold;
    if (playercontroller* pc = playercontrol.get()) pc->canclimb = !hold;
}

// The rounds change over half way through. Cut short before that, a reload leaves both counts as
// they were; after it, the new clip stays loaded.
eng::Sequence genericShooter::setreload(float waitTime) {
    holdForReload(true);
    isreloading = true;
    canaim = false;
    co_await eng::WaitForSeconds(waitTime / 2.f);
    // With a clip of 30, 5 rounds left and 40 spare, 30 are loaded and 10 stay spare. With 12
    // spare, 12 are loaded and none remain.
    const int loaded = std::min(clipSize, ammo);
    currentammo = loaded; // what was left in the old magazine goes with it
    ammo -= loaded;
    // The inventory has to hear of the new count, since the next draw reads it back from there.
    if (weaponselector* inv = inventory.get()) inv->UpdateCurrentWeaponAmmo(ammo);
    co_await eng::WaitForSeconds(waitTime / 2.f);
    isreloading = false;
    canaim = true;
    holdForReload(false);
}

// ---------------------------------------------------------------- melee and grenades

void genericShooter::startMelee() {
    eng::SceneObject* m = meleeweapon.get();
    // An active arm means a bash is already under way.
    if (m && m->activeSelf()) return;
    if (bashing_) return;
    startSequence(setMelee());
}

void genericShooter::startGrenade() {
    eng::SceneObject* g = grenadethrower.get();
    if (!g || g->activeSelf() || bashing_) return;
    startSequence(setThrowGrenade());
}

void genericShooter::startFirerStrike() {
    if (bashing_) return;
    startSequence(strikeWithFirer(kBashSeconds));
}

eng::Sequence genericShooter::strikeWithFirer(float seconds) {
    bashing_ = true;
    // Lowers the weapon through applyPose, which also keeps canfire off until this is cleared.
    retract = true;
    canfire = false;
    co_await eng::WaitForSeconds(kBashStrikeAt);
    if (raycastfire* f = firer()) f->fireMelee();
    // The rest of the bash: 0.45 s less the 0.15 s already waited leaves 0.30 s.
    co_await eng::WaitForSeconds(seconds - kBashStrikeAt);
    retract = false;
    canaim = canfire = true;
    bashing_ = false;
}

eng::Sequence genericShooter::setMelee() {
    eng::SceneObject* m = meleeweapon.get();
    if (!m) {
        // A rig without a melee arm: the gun itself strikes.
        co_await strikeWithFirer(kBashSeconds);
        co_return;
    }
    if (bashing_) co_return;
    if (m->activeSelf()) co_return;
    bashing_ = true;
    // Kept so that OnDisable can switch the arm off if the wait below never finishes.
    bashObject_ = m->handle();
    retract = true;
    canfire = false;
    m->setActive(true);
    m->broadcastMessage(WeaponNames::get().melee);
    const MeleeBash* bash = m->getComponent<MeleeBash>();
    // An arm without a MeleeBash gets the standard bash time.
    co_await eng::WaitForSeconds(bash ? bash->duration() : kBashSeconds);
    retract = false;
    canaim = canfire = true;
    m->setActive(false);
    bashing_ = false;
}

eng::Sequence genericShooter::setThrowGrenade() {
    eng::SceneObject* g = grenadethrower.get();
    if (!g || g->activeSelf()) co_return;
    // Shares the flag with the bashes, so a throw and a bash cannot overlap.
    bashing_ = true;
    bashObject_ = g->handle();
    retract = true;
    canfire = false;
    g->setActive(true);
    g->broadcastMessage(WeaponNames::get().throwstuff);
    const throwgrenade* thrower = g->getComponent<throwgrenade>();
    co_await eng::WaitForSeconds(thrower ? thrower->duration() : 1.f);
    retract = false;
    canaim = canfire = true;
    g->setActive(false);
    bashing_ = false;
}

// ---------------------------------------------------------------- HUD

void genericShooter::resolveLevelManagerHud() {
    eng::Component* gm = kGameManager.first(eng::World::require());
    // While the manager is the same, the cached text and image stay valid and nothing is searched
    // again.
    if (gm == levelManager_.get()) return;
    levelManager_ = gm;
    ammoText_ = gm ? kAmmoText.getObject(*gm) : nullptr;
    ammoImage_ = gm ? kAmmoImage.getObject(*gm) : nullptr;
    // A count that cannot occur, so the next AmmoDetail writes the text again.
    shownClip_ = shownSpare_ = -100000;
}

void genericShooter::SetAmmo() {
    resolveLevelManagerHud();
    AmmoDetail();
}

void genericShooter::AmmoDetail() {
    // An empty handle, before the first lookup or once the manager is gone, leads to a new search.
    if (!levelManager_) resolveLevelManagerHud();
    eng::SceneObject* text = ammoText_.get();
    eng::SceneObject* image = ammoImage_.get();
    if (!text && !image) return;
    const int mode = currentMode();
    const bool shown =
        usesAmmo() && (mode == kModeSolo || mode == kModeBombDiffusal || mode == kModeSurvival);
    if (text && text->activeSelf() != shown) text->setActive(shown);
    if (image && image->activeSelf() != shown) image->setActive(shown);
    // The text is rewritten only when one of the two counts has changed.
    if (!shown || !text || (shownClip_ == currentammo && shownSpare_ == ammo)) return;
    if (eng::Text* t = text->getComponent<eng::Text>()) {
        showAmmoText(*t, currentammo, ammo);
        // Recorded only after a real write, so a missing text component is tried again on the next
        // call.
        shownClip_ = currentammo;
        shownSpare_ = ammo;
    }
}

} // namespace game
