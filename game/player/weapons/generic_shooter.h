#pragma once
// The standard gun of the player's rig and the base of every weapon behaviour. One sits on each
// weapon slot object (see weaponselector). It reads fire, aim, reload, melee and grenade input,
// moves the weapon between its hip, aim, run and retracted poses, eases the camera fields of
// view, plays its clips, counts clip and spare rounds and fires through the rig's raycastfire.
//
// Numbers come from the weapon table (tableSlot names its row) when the weapon is created;
// with tableSlot -1 the configured values stand. Clips missing from the model's ClipPlayer are
// made from those numbers: "fire" lasts fireAnimSpeed / fireRate s (so, played at
// fireAnimSpeed, a shot takes 1 / fireRate s), "reload" reloadTime s, "ready" drawTime s,
// "hide" 0.3 s.
//
// Family members override shoot() (how a shot is made) and the small hooks below.

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/templates.h"
#include "engine/input/named_inputs.h"
#include "engine/render/camera_component.h"
#include "game/player/camera_rotate.h"
#include "game/player/player_controller.h"
#include "game/player/weapons/raycastfire.h"
#include "game/player/weapons/weapon_clips.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shell/sound_handler_script.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

struct WeaponStats;

class genericShooter : public eng::Component {
public:
    bool is_my_custom_weapon = false;
    glm::vec3 normalposition{0.f}, aimposition{0.f}, retractPos{0.f, -0.6f, 0.f};
    float aimFOV = 45.f, normalFOV = 65.f;
    float weaponaimFOV = 20.f, weaponnormalFOV = 32.f;
    float speed = 1.f;
    eng::Handle<eng::AudioSource> myAudioSource, fireAudioSource;
    Clip emptySound, fireSound, readySound, reloadSound;
    int projectilecount = 1;
    float inaccuracy = 0.02f;
    float spreadNormal = 0.08f, spreadAim = 0.02f;
    float force = 500.f, damage = 50.f, range = 100.f;
    float recoil = 5.f;
    // Clip names on myanimation.
    std::string fireAnim = "fire", reloadAnim = "reload", readyAnim = "ready", hideAnim = "hide";
    float fireAnimSpeed = 1.1f;
    eng::TemplateRef shell;
    eng::ObjectHandle shellPos;
    float shellejectdelay = 0.f;
    int totalAmmo = 200, totalAmmo2 = 200000;
    int ammo = 200;
    int currentammo = 20;
    int clipSize = 20;
    int origionalClipSize = 20;
    eng::ObjectHandle muzzle, muzzlesmoke, clipShell;
    eng::ObjectHandle muzzleflash; // the flash shown for 0.05 s per shot (default: muzzle's child "Flash")
    eng::Handle<eng::Camera> weaponcamera;
    eng::ObjectHandle recoilCamera;
    float runXrotation = 20.f, runYrotation = 0.f;
    glm::vec3 runposition{0.f};
    float nextField = 65.f, weaponnextfield = 32.f;
    glm::vec3 wantedrotation{0.f}, Extrarotation{0.f};
    bool canaim = true, canfire = true, canreload = true;
    bool retract = false, isreloading = false;
    eng::ObjectHandle grenadethrower, meleeweapon;
    eng::ObjectHandle rayfirer, player;
    eng::Handle<raycastfire> weaponfirer, rFire;
    eng::Handle<playercontroller> playercontrol;
    eng::Handle<weaponselector> inventory;
    eng::Handle<camerarotate> cameracontroller;
    eng::Handle<eng::ClipPlayer> myanimation;
    bool isCarbine = false;
    eng::ObjectHandle carbineCam, lens;
    int id = 0;
    int temp = 0, firetemp = 0;
    // Row of the weapon table this weapon takes its numbers from; -1: none.
    int tableSlot = -1;
    float fireRate = 5.f;        // shots per second (sets the fire clip's length)
    float reloadTime = 2.f;      // seconds (sets the reload clip's length)
    float drawTime = 0.5f;       // seconds (sets the ready clip's length)
    eng::TemplateRef projectile; // what launching members fire
    float projectileSpeed = 0.f; // metres per second

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void doNormal() { onstart(); }
    void doRetract();
    void addAmmo();
    void pickAmmo(int inventoryAmmo);
    virtual void fire();
    void reload();
    void reloads();
    void SetAmmo();
    void AmmoDetail();
    eng::Sequence setreload(float waitTime);
    void flashthemuzzle();
    eng::Sequence setMelee();
    eng::Sequence setThrowGrenade();

    // The draw: copies the weapon's numbers into the firer and plays the ready clip.
    void onstart();

    // Input as this weapon reads it.
    bool aimHeld() const;
    bool fireHeld() const;
    bool firePressed() const;

    // clang-format off
    ENG_COMPONENT(genericShooter, eng::Component,
                  ENG_FIELDS(is_my_custom_weapon, normalposition, aimposition, retractPos, aimFOV, normalFOV,
                             weaponaimFOV, weaponnormalFOV, speed, myAudioSource, fireAudioSource, emptySound,
                             fireSound, readySound, reloadSound, projectilecount, inaccuracy, spreadNormal, spreadAim,
                             force, damage, range, recoil, fireAnim, reloadAnim, readyAnim, hideAnim, fireAnimSpeed,
                             shell, shellPos, shellejectdelay, totalAmmo, totalAmmo2, ammo, currentammo, clipSize,
                             origionalClipSize, muzzle, muzzlesmoke, clipShell, muzzleflash, weaponcamera,
                             recoilCamera, runXrotation, runYrotation, runposition, nextField, weaponnextfield,
                             wantedrotation, Extrarotation, canaim, canfire, canreload, retract, isreloading,
                             grenadethrower, meleeweapon, rayfirer, player, weaponfirer, rFire, playercontrol, inventory, cameracontroller,
                             myanimation, isCarbine, carbineCam, lens, id, temp, firetemp, tableSlot, fireRate,
                             reloadTime, drawTime, projectile, projectileSpeed),
                  ENG_OPS(doNormal, doRetract, addAmmo, pickAmmo, fire, reload, reloads, SetAmmo, AmmoDetail,
                          setreload, flashthemuzzle, setMelee, setThrowGrenade))
    // clang-format on

protected:
    // How one shot is made, once fire() has decided to shoot: by default the muzzle flashes and
    // the firer fires through `muzzle`.
    virtual void shoot();
    // Plays the shot sound of one shot (the automatic variant calls it every second shot).
    virtual void playShotSound();
    // False for weapons without rounds (melee, saws): no reloads, no ammo text.
    virtual bool usesAmmo() const { return true; }
    // On activation: base weapons reload (and clear the flag); some members only clear it.
    virtual void onActivated();
    // The bash of the melee button and of an empty gun.
    virtual void startMelee();
    // The grenade button once its gates passed.
    virtual void startGrenade();
    // Called each frame after the pose, while the weapon may act (member extras).
    virtual void extraUpdate() {}
    // After a draw (onstart) has run.
    virtual void onDrawn() {}
    // While put away (doRetract) or disabled: members stop their effects here.
    virtual void stopEffects() {}

    // The sequence a reload runs (genericShooter: setreload).
    virtual eng::Sequence reloadSequence(float waitTime) { return setreload(waitTime); }
    // The kind of clip made for fireAnim when the model has none.
    virtual weaponclips::Kind fireClipKind() const { return weaponclips::Kind::Fire; }

    // Hides the muzzle flash (flashes: members with more than one).
    virtual void hideMuzzleFlash();

    // Helpers for members.
    // While a reload runs the carousel cannot switch and the player cannot climb.
    void holdForReload(bool hold);
    // A bash with the gun itself through the firer's melee strike.
    void startFirerStrike();
    raycastfire* firer() const;
    void flashAt(eng::SceneObject* flash);
    void playClip(const std::string& clip, float clipSpeed = 1.f);
    bool animationPlaying() const;
    float clipLength(const std::string& clip) const;
    eng::SceneObject* playerObject() const { return player.get(); }
    // Consumes a round of the clip and starts a reload when it ran dry (after a shot).
    void spendRound();
    // Launches a copy of `projectile` from the muzzle with the weapon's damage (a
    // WeaponProjectile) or velocity (a physics body), both scaled, along the weapon's own
    // forward axis (not the animated model's) raised by loftDegrees; nullptr if none.
    eng::SceneObject* launchProjectile(float speedScale = 1.f, float damageScale = 1.f,
                                       float loftDegrees = 0.f);
    float clock() const;
    bool lockedOut_ = false; // set while a member's own action runs (bow draw, molotov throw)

private:
    void applyTable(const WeaponStats& stats);
    void findRig();
    void makeMissingClips();
    void easeFieldsOfView();
    void applyPose(float step);
    void handleEmptyClip();
    void handleFireInput();
    eng::Component* uiManager() const;
    bool gamePaused() const;
    void resolveLevelManagerHud();
    eng::Sequence strikeWithFirer(float seconds);

    eng::ButtonId reloadButton_, grenadeButton_, meleeButton_, aimButton_, fireButton_;
    eng::AxisId aimAxis_, fireAxis_;
    bool initialisedAmmo_ = false;
    bool reloadHolds_ = false; // a reload sequence has blocked switching and climbing
    bool bashing_ = false;     // a melee or grenade sequence has put the weapon away
    eng::ObjectHandle bashObject_;
    double flashUntil_ = -1.0;
    eng::ComponentHandle levelManager_;
    eng::ObjectHandle ammoText_, ammoImage_;
    int shownClip_ = -100000, shownSpare_ = -100000;
};

} // namespace game
