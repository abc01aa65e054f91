#pragma once
// playercontroller: the body of the player's own first-person rig. Every frame it turns the
// stick and buttons into walking, running, crouching, jumping and ladder climbing of the
// character capsule on the same object; it keeps the hit points (by mode and difficulty),
// regenerates them, shows them on the HUD, applies fall damage, plays the movement and hurt
// sounds, drives the weapon and head animators and handles the player's death per mode.
//
// Units: metres, seconds, degrees. The object's origin is at the feet; the capsule centre is
// at half its height. Expects on the same object: CharacterController, playerrotate and the
// weapon carousel (weaponselector). The main camera's local height is the eye height.
//
// Inputs by name: axes "Horizontal", "Vertical" (raw), buttons "Run1" (held), "Crouch"
// (pressed this frame), "Jump" (held). Settings key: "PlayerDeath" (+1 per death).

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/tags_layers.h"
#include "engine/core/templates.h"
#include "engine/input/named_inputs.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/peer_access.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace eng {
class CharacterController;
class InputSystem;
} // namespace eng

namespace game {

class playerrotate;
using PlayerClip = eng::AssetRef<eng::AudioClip>;

class playercontroller : public eng::Component {
public:
    bool respondstoInput = true; // false: no horizontal motion (gravity, jumps, ladders go on)
    eng::ObjectHandle mycamera;  // the look camera; its yaw steers walking
    eng::ObjectHandle reference; // made on creation: the yaw-only movement frame
    float jumpHeight = 2.f;      // take-off speed, m/s
    float jumpinterval = 1.5f;   // seconds after take-off, and after landing, before a jump
    float nextjump = 1.2f;       // game time before which no jump starts
    std::vector<float> health;   // starting hit points by difficulty: easy, medium, hard
    float maxhitpoints = 1000.f;
    float hitpoints = 1000.f;
    float regen = 100.f; // hit points per second while below the ceiling
    eng::Handle<eng::Text> healthtext;
    std::vector<PlayerClip> hurtsounds; // two or more; entry 0 holds the clip played last
    eng::Handle<eng::Graphic> painflashtexture;
    eng::ObjectHandle recoilCamera; // gets "dorecoil" with damage / 3
    float gravity = 20.f;           // m/s^2 while airborne
    float speed = 0.f;              // ground speed in use, m/s
    float normalspeed = 4.f, runspeed = 8.f, crouchspeed = 1.f;
    float crouchHeight = 1.f, normalHeight = 2.f;
    bool crouching = false;
    float camerahighposition = 1.75f, cameralowposition = 0.9f; // eye heights
    float cameranewpositionY = 0.f;
    glm::vec3 cameranewposition{0.f};
    float cameranextposition = 1.75f;
    float dampTime = 2.f;
    glm::vec3 forward{0.f, 0.f, 1.f}, right{1.f, 0.f, 0.f};
    glm::vec3 moveDirection{0.f}; // m/s; keeps its vertical part across frames
    glm::vec3 targetDirection{0.f}, targetVelocity{0.f};
    glm::vec3 localvelocity{0.f};
    bool climbladder = false; // set by a ladder volume while the player is inside
    glm::quat ladderRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 ladderposition{0.f}, ladderforward{0.f, 0.f, 1.f}, climbdirection{0.f, 1.f, 0.f};
    float climbspeed = 2.f;
    bool canclimb = true; // false while crouched and during a reload
    glm::vec3 addVector{0.f};
    bool running = false;
    bool canrun = true, canrun2 = true;
    eng::Handle<eng::AudioSource> myAudioSource;  // looping movement sounds
    eng::Handle<eng::AudioSource> myAudioSource2; // one-shots
    PlayerClip walkloop, runloop, crouchloop, climbloop, jumpclip, landclip;
    float falldamage = 0.f; // damage = airborne seconds x falldamage x 2 past the threshold
    float airTime = 0.f;
    float falltreshold = 2.f; // airborne seconds a landing takes without harm
    bool prevGrounded = false;
    float nextcheck = 0.f;
    eng::TemplateRef Deadplayer, TDM_Deadplayer;
    eng::ObjectHandle weaponroot, head;
    float healthPer = 100.f;
    eng::Handle<eng::Text> healthPercentage;
    eng::Handle<eng::Image> healthBar;
    eng::LayerMask mask = eng::kAllLayers; // what blocks standing up
    eng::ObjectHandle rFire;               // the hitscan firer's object
    eng::Handle<eng::Animator> crossHair;
    bool dummy = true; // the TDM low-health line is armed

    void Damage(float damage);
    void crouchcheck();
    void HealthByDififculty();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    ENG_COMPONENT(playercontroller, eng::Component,
                  ENG_FIELDS(respondstoInput, mycamera, reference, jumpHeight, jumpinterval, nextjump, health,
                             maxhitpoints, hitpoints, regen, healthtext, hurtsounds, painflashtexture,
                             recoilCamera, gravity, speed, normalspeed, runspeed, crouchspeed, crouchHeight,
                             normalHeight, crouching, camerahighposition, cameralowposition,
                             cameranewpositionY, cameranewposition, cameranextposition, dampTime, forward,
                             right, moveDirection, targetDirection, targetVelocity, localvelocity,
                             climbladder, ladderRotation, ladderposition, ladderforward, climbdirection,
                             climbspeed, canclimb, addVector, running, canrun, canrun2, myAudioSource,
                             myAudioSource2, walkloop, runloop, crouchloop, climbloop, jumpclip, landclip,
                             falldamage, airTime, falltreshold, prevGrounded, nextcheck, Deadplayer,
                             TDM_Deadplayer, weaponroot, head, healthPer, healthPercentage, healthBar, mask,
                             rFire, crossHair, dummy),
                  ENG_OPS(Damage, crouchcheck, HealthByDififculty))

private:
    void climb(float v);
    void walk(const eng::InputSystem& input, float h, float v, bool run);
    void applyStance();
    void playFootsteps();
    void loopClip(const PlayerClip& clip);
    void die(int mode);
    void spawnDeadBody(const eng::TemplateRef& body);
    void animate(bool grounded, float dt);
    void showHealth();
    void setOnAnimators(eng::Name flag, bool value);
    float velocityRatio() const;

    eng::Handle<eng::CharacterController> controller;
    eng::Handle<playerrotate> rotatescript;
    eng::ComponentHandle inventory; // the weapon carousel on this object
    eng::Handle<eng::Animator> weaponanimator, headanimator;
    peer_access::PeerField hideweapons_{eng::Name("hideweapons")};
    eng::AxisId horizontal_, vertical_;
    eng::ButtonId run_, crouch_, jump_;
    std::vector<eng::RaycastHit> headroomHits_;
    int shownHealthText_ = -1;
    int shownPercent_ = -1;
};

} // namespace game
