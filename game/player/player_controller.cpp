/*
 * Drives the character capsule from one Update per frame. Awake and Start cache handles and input
 * ids, then Update picks climb() or walk(), both of which only fill moveDirection, a velocity that
 * a single Move call later turns into motion. Ground contact and localvelocity read before that
 * call describe the previous frame's move, and those read after it reveal take-off and landing.
 * Damage() only lowers hitpoints; the next Update that finds them at zero or below runs die(). The
 * stance flag crouching links crouchcheck(), which flips it, with applyStance(), which resizes the
 * capsule.
 */
#include "game/player/player_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera_component.h"
#include "engine/store/store_module.h"
#include "game/player/player_rotate.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

#include <cmath>
#include <string>
#include <utility>

namespace game {

namespace {

const eng::Name kJump("jump");
const eng::Name kGrounded("grounded");
const eng::Name kSpeed("speed");
const eng::Name kIsWalk("isWalk");
const eng::Name kDoRecoil("dorecoil");

constexpr float kHeadroomRay = 2.2f;     // metres above the feet that must be free to stand
constexpr float kLandingSoundGap = 0.8f; // seconds between two landing sounds
constexpr float kLadderSnapDistance = 0.05f;
constexpr float kMovingRatio = 0.1f; // velocity / speed above which the body counts as moving
constexpr float kCameraEase = 4.f;   // per second, towards the stance's eye height
constexpr float kAnimatorDampStep = 0.1f;

// The length test keeps a centred stick from dividing by zero: the result is a zero vector instead
// of NaN, which would otherwise spread into the position through moveDirection.
glm::vec3 normalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.f);
}

int selectedMode() {
    MMStatsHolder* holder = MMStatsHolder::Instance.get();
    return holder ? holder->selectedMode : kModeSolo;
}

int selectedDifficulty() {
    MMStatsHolder* holder = MMStatsHolder::Instance.get();
    return holder ? holder->selectedDifficulty : 0;
}

eng::Animator* animatorOf(const eng::ObjectHandle& o) {
    return o ? o->getComponent<eng::Animator>() : nullptr;
}

// Compares the loaded clips, not their paths, so two empty references count as the same.
bool sameClip(const eng::AssetRef<eng::AudioClip>& a, const PlayerClip& b) {
    return a.get() == b.get();
}

// Switches by the shared clip alone: copying the field would copy its path on every change of
// step sound.
void switchClip(eng::AudioSource& source, const PlayerClip& clip) {
    source.setClip(eng::clipOf(clip));
}

} // namespace

// ------------------------------------------------------------------------------- lifecycle

void playercontroller::Awake() {
    eng::World& world = eng::World::require();
    // A separate object carries the walking frame, so its rotation can be yaw alone without
    // disturbing the body or the camera.
    reference = world.createObject(object().name() + " Move Reference");
    weaponanimator = animatorOf(weaponroot);
    headanimator = animatorOf(head);
    controller = getComponent<eng::CharacterController>();
    rotatescript = getComponent<playerrotate>();
    inventory = peer_access::on(object(), "weaponselector");

    const int mode = selectedMode();
    if (mode == kModeTdm) {
        hitpoints = maxhitpoints = 600.f;
    } else if (mode == kModeCaptureTheFlag) {
        hitpoints = maxhitpoints = 650.f;
    } else {
        HealthByDififculty();
    }
}

void playercontroller::OnEnable() {
    // A death in kModeTdm deactivates the object rather than destroying it, so the low-health line
    // is armed again on each enable.
    dummy = true;
}

void playercontroller::Start() {
    // Until this runs speed is 0, a case velocityRatio() has to guard against.
    speed = normalspeed;
    if (eng::Graphic* flash = painflashtexture.get()) flash->color.a = 0.f;
    cameranextposition = camerahighposition;
    eng::InputSystem& input = eng::InputModule::of(eng::World::require());
    horizontal_ = input.axisId("Horizontal");
    vertical_ = input.axisId("Vertical");
    run_ = input.buttonId("Run1");
    crouch_ = input.buttonId("Crouch");
    jump_ = input.buttonId("Jump");
}

void playercontroller::OnDestroy() {
    // The frame is an object of its own in the world, made in Awake, so it has to be destroyed
    // along with the player.
    if (eng::SceneObject* r = reference.get()) eng::World::require().destroy(r);
}

void playercontroller::HealthByDififculty() {
    const int difficulty = selectedDifficulty();
    if (difficulty < 0 || difficulty > 2) return; // the construction defaults stay
    // A health list shorter than the difficulty index leaves the previous values in place.
    if (static_cast<size_t>(difficulty) < health.size()) hitpoints = maxhitpoints = health[difficulty];
    if (selectedMode() == kModeSurvival) {
        static constexpr float kSurvival[3] = {1500.f, 1200.f, 1000.f};
        // Survival replaces whatever the health list gave: difficulty 1 starts with 1200 even if
        // health[1] holds another number.
        hitpoints = maxhitpoints = kSurvival[difficulty];
    }
}

// ------------------------------------------------------------------------------- frame

void playercontroller::Update() {
    eng::World& world = eng::World::require();
    const eng::InputSystem& input = eng::InputModule::of(world);
    eng::CharacterController* body = controller.get();
    if (!body) return;
    const float dt = world.clock().deltaTime();
    const float now = static_cast<float>(world.clock().time());

    // 1. The yaw-only frame walking is measured in.
    if (eng::SceneObject* frame = reference.get()) {
        const eng::Transform& look = mycamera ? mycamera->transform() : transform();
        // Pitch and roll are dropped so that looking down does not tilt forward into the ground
        // and shorten the walk.
        frame->transform().setEulerAngles(glm::vec3(0.f, look.eulerAngles().y, 0.f));
        forward = frame->transform().forward();
    }
    // A quarter turn of forward on the ground plane: (0, 0, 1) gives (1, 0, 0), and (1, 0, 0)
    // gives (0, 0, -1).
    right = glm::vec3(forward.z, 0.f, -forward.x);

    // 2. Input; running always heads forward.
    const float h = input.axisRaw(horizontal_);
    float v = input.axisRaw(vertical_);
    const bool run = input.buttonHeld(run_);
    // Taken before climb() or walk(), which use it for the movement sounds and for the test that
    // allows running.
    localvelocity = transform().inverseTransformDirection(body->velocity());
    if (eng::Animator* cross = crossHair.get(); cross && cross->hasParameter(kIsWalk))
        cross->SetBool(kIsWalk, localvelocity.z > 0.5f);
    // Comes before the branch below, so holding run on a ladder climbs at full input too.
    if (run) v = 1.f;

    // 3-4. Climbing or walking.
    if (climbladder && !body->isGrounded() && canclimb)
        climb(v);
    else
        walk(input, h, v, run);

    // 5. Death.
    if (hitpoints <= 0.f) {
        die(selectedMode());
        // An object deactivated by die() skips animation and movement, but the HUD is written once
        // more first so that it shows the final value.
        if (!object().activeInHierarchy()) {
            showHealth();
            return;
        }
    }

    // 6-8. Eye height and animation.
    eng::Camera* eye = eng::Camera::main();
    if (eye) {
        const float y = eye->transform().localPosition().y;
        // Covers a share of the remaining distance each frame. With dt 0.02 the share is 0.08, so
        // an eye at 1.75 heading for 0.9 drops to 1.682. The cap at 1 keeps a long frame from
        // overshooting the target.
        cameranewpositionY = y + (cameranextposition - y) * std::min(dt * kCameraEase, 1.f);
    }
    animate(body->isGrounded(), dt);
    if (eye) {
        glm::vec3 p = eye->transform().localPosition();
        cameranewposition = glm::vec3(p.x, cameranewpositionY, p.z);
        eye->transform().setLocalPosition(cameranewposition);
    }

    // 9. Move.
    body->Move(moveDirection * dt);

    // 10. Take-off and landing.
    const bool grounded = body->isGrounded();
    // Any loss of ground contact counts, stepping off a ledge as well as a jump.
    if (prevGrounded && !grounded) {
        if (eng::AudioSource* once = myAudioSource2.get(); once && jumpclip) once->PlayOneShot(jumpclip);
    } else if (!prevGrounded && grounded) {
        // airTime still holds the whole flight here, because walk() clears it only on the next
        // grounded frame. The threshold is a gate and is not subtracted: 3 seconds with falldamage
        // 10 costs 60 points.
        if (airTime > falltreshold) Damage(airTime * falldamage * 2.f);
        const bool looping = myAudioSource && myAudioSource->isPlaying();
        // A running movement loop masks the landing sound, and nextcheck stops small bumps from
        // repeating it.
        if (!looping && now > nextcheck) {
            if (eng::AudioSource* once = myAudioSource2.get(); once && landclip) once->PlayOneShot(landclip);
            nextcheck = now + kLandingSoundGap;
        }
    }
    prevGrounded = grounded;

    // 11. Regeneration, unclamped: one frame's gain may pass the ceiling.
    if (maxhitpoints > hitpoints) hitpoints += regen * dt;

    // 12. HUD.
    showHealth();
}

void playercontroller::climb(float v) {
    peer_access::PeerField& hide = hideweapons_;
    // Written every climbing frame; walk() writes 0 again as soon as the ladder is left.
    hide.write(inventory.get(), 1.f);
    // Time on the ladder does not count as falling, so a drop from it is measured from the moment
    // of letting go.
    airTime = 0.f;
    crouching = false;

    if (eng::AudioSource* loop = myAudioSource.get()) {
        // The ratio is against speed, which climb() leaves at its last walking value: after
        // walking at 4 m/s, the climb sound needs at least 0.4 m/s.
        if (velocityRatio() >= kMovingRatio) {
            loopClip(climbloop);
        } else {
            loop->Stop();
        }
    }

    const glm::vec3 toLadder = ladderposition - transform().position();
    // The pull has unit length however near the target is, so without the 5 cm dead zone the body
    // would jitter back and forth across it.
    addVector = glm::length(toLadder) <= kLadderSnapDistance ? glm::vec3(0.f) : normalizedOrZero(toLadder);

    // playerrotate reads these two to turn the body towards the ladder; walk() clears the flag.
    if (playerrotate* look = rotatescript.get()) {
        look->climbing = true;
        look->ladderforward = ladderforward;
    }
    // No gravity on a ladder, and no sideways input: with the stick centred the body only drifts
    // onto the ladder line.
    moveDirection = (normalizedOrZero(v * climbdirection) + addVector) * climbspeed;
}

void playercontroller::walk(const eng::InputSystem& input, float h, float v, bool run) {
    eng::World& world = eng::World::require();
    const float dt = world.clock().deltaTime();
    const float now = static_cast<float>(world.clock().time());
    eng::CharacterController& body = *controller;

    hideweapons_.write(inventory.get(), 0.f);
    if (playerrotate* look = rotatescript.get()) look->climbing = false;
    // Normalizing keeps diagonals from being faster: h = 1 and v = 1 give length 1, not 1.41.
    targetVelocity = normalizedOrZero(h * right + v * forward);

    if (body.isGrounded()) {
        airTime = 0.f;
        // The toggle precedes applyStance(), so the capsule changes size in the frame of the
        // press.
        if (input.buttonPressed(crouch_)) crouchcheck();
        applyStance();
        // The button is read as held, so nextjump alone spaces out the jumps when it is kept down.
        if (input.buttonHeld(jump_) && nextjump < now) {
            nextjump = now + jumpinterval;
            moveDirection.y = jumpHeight;
            if (eng::AudioSource* loop = myAudioSource.get(); loop && jumpclip) loop->PlayOneShot(jumpclip);
            setOnAnimators(kJump, true);
            // Jumping also tries to stand up. applyStance() has already run, so the capsule grows
            // on the next grounded frame; with no headroom the player stays crouched.
            if (crouching) crouchcheck();
        } else {
            setOnAnimators(kJump, false);
        }
        playFootsteps();
    } else {
        airTime += dt;
        // With the default take-off speed of 2 and gravity of 20, the rise lasts about 0.1 seconds
        // before the body starts to fall.
        moveDirection.y -= gravity * dt;
        // Pushed ahead on every airborne frame, so the wait in effect starts at landing.
        nextjump = now + jumpinterval;
        if (eng::AudioSource* loop = myAudioSource.get()) loop->Pause();
    }

    // The velocity test uses last frame's motion, so a start from standstill moves at the slower
    // speed first, and pushing against a wall does not count as running.
    if (run && canrun && canrun2 && localvelocity.z > 0.5f) {
        running = true;
        speed = runspeed;
    } else {
        running = false;
        speed = crouching ? crouchspeed : normalspeed;
    }

    // Horizontal velocity is replaced rather than accumulated, giving full steering in the air and
    // an immediate stop. The vertical part is left alone in both branches.
    if (respondstoInput) {
        targetVelocity *= speed;
        moveDirection.x = targetVelocity.x;
        moveDirection.z = targetVelocity.z;
    } else {
        moveDirection.x = 0.f;
        moveDirection.z = 0.f;
    }
}

void playercontroller::applyStance() {
    eng::CharacterController& body = *controller;
    const float height = crouching ? crouchHeight : normalHeight;
    // A centre at half the height keeps the capsule's bottom at the feet: height 1 puts it at 0.5,
    // height 2 at 1. The comparison avoids touching the controller on frames without a change.
    if (body.height != height || body.center != glm::vec3(0.f, height * 0.5f, 0.f)) {
        body.setHeight(height);
        body.setCenter(glm::vec3(0.f, height * 0.5f, 0.f));
    }
    canrun = canrun2 = canclimb = !crouching;
    // Only the target changes here; Update eases the camera towards it.
    cameranextposition = crouching ? cameralowposition : camerahighposition;
}

// Runs before walk() chooses this frame's speed, so the clip follows the previous frame's choice.
// The exact comparisons work because speed is assigned straight from these fields.
void playercontroller::playFootsteps() {
    eng::AudioSource* loop = myAudioSource.get();
    if (!loop) return;
    if (velocityRatio() < kMovingRatio) {
        loop->Pause();
        return;
    }
    if (speed == runspeed) {
        if (sameClip(loop->clip, walkloop) || sameClip(loop->clip, crouchloop)) switchClip(*loop, runloop);
    } else if (speed != crouchspeed) {
        // Walking replaces any other clip, including the climbing loop left on the source by a
        // ladder.
        if (!sameClip(loop->clip, walkloop)) switchClip(*loop, walkloop);
    } else if (sameClip(loop->clip, walkloop) || sameClip(loop->clip, runloop)) {
        switchClip(*loop, crouchloop);
    }
    loopClip(loop->clip);
}

// Puts clip on the looping source and keeps it going.
void playercontroller::loopClip(const PlayerClip& clip) {
    eng::AudioSource* loop = myAudioSource.get();
    if (!loop || !clip) return;
    if (!sameClip(loop->clip, clip)) switchClip(*loop, clip);
    // A paused loop resumes where it was, while one that was stopped or never started plays from
    // the beginning.
    if (loop->isPaused()) {
        loop->UnPause();
    } else if (!loop->isPlaying()) {
        loop->setLoop(true);
        loop->Play();
    }
}

float playercontroller::velocityRatio() const {
    return speed > 0.f ? glm::length(localvelocity) / speed : 0.f;
}

void playercontroller::animate(bool grounded, float) {
    for (eng::Animator* a : {weaponanimator.get(), headanimator.get()}) {
        if (!a) continue;
        if (a->hasParameter(kGrounded)) a->SetBool(kGrounded, grounded);
        if (a->hasParameter(kSpeed))
            a->SetFloat(kSpeed, glm::length(localvelocity), dampTime, kAnimatorDampStep);
    }
}

void playercontroller::setOnAnimators(eng::Name flag, bool value) {
    for (eng::Animator* a : {weaponanimator.get(), headanimator.get()})
        if (a && a->hasParameter(flag)) a->SetBool(flag, value);
}

void playercontroller::showHealth() {
    // Texts change only when the number shown does, so a steady frame makes no strings.
    const int tenth = static_cast<int>(std::nearbyint(hitpoints / 10.f));
    if (eng::Text* t = healthtext.get(); t && tenth != shownHealthText_) {
        t->setText(std::to_string(tenth));
        shownHealthText_ = tenth;
    }
    // Guards the divisions below; the plain health text above does not depend on the maximum.
    if (maxhitpoints <= 0.f) return;
    if (eng::Image* bar = healthBar.get()) bar->setFillAmount(hitpoints / maxhitpoints);
    healthPer = hitpoints / maxhitpoints * 100.f;
    const int percent = static_cast<int>(std::nearbyint(healthPer));
    if (eng::Text* t = healthPercentage.get(); t && percent != shownPercent_) {
        t->setText(std::to_string(percent) + "%");
        shownPercent_ = percent;
    }
}

// ------------------------------------------------------------------------------- operations

void playercontroller::Damage(float damage) {
    if (eng::SceneObject* recoil = recoilCamera.get()) recoil->sendMessage(kDoRecoil, damage / 3.f);

    const bool looping = myAudioSource && myAudioSource->isPlaying();
    eng::AudioSource* once = myAudioSource2.get();
    // Two clips are the minimum because the draw starts at slot 1. With three clips and a draw of
    // 2, the third plays and moves to slot 0, leaving the other two for the next hit.
    if (!looping && hitpoints >= 0.f && once && hurtsounds.size() >= 2) {
        // Slot 0 holds the clip played last and is never drawn, so no clip plays twice running.
        const int a = eng::random().range(1, static_cast<int>(hurtsounds.size()));
        once->PlayOneShot(hurtsounds[a]);
        std::swap(hurtsounds[a], hurtsounds[0]);
    }

    hitpoints -= damage;

    // Clearing dummy makes the cue play once, however many hits land below 75 points, until the
    // object is enabled again.
    if (selectedMode() == kModeTdm && hitpoints < 75.f && dummy) {
        dummy = false;
        if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->TriggerLowHealthVO();
    }
}

void playercontroller::crouchcheck() {
    // The ray starts on the capsule's own bottom, so the body itself is skipped; trigger volumes
    // (ladders, pickups) are no ceiling.
    eng::Physics::RaycastAll(transform().position(), glm::vec3(0, 1, 0), headroomHits_, kHeadroomRay, mask,
                             eng::QueryTriggerInteraction::Ignore);
    // A single hit on another object leaves the stance as it is. The 2.2 m ray reaches slightly
    // past the default standing height of 2 m.
    for (const eng::RaycastHit& hit : headroomHits_)
        if (hit.gameObject() != &object()) return;
    crouching = !crouching;
}

// ------------------------------------------------------------------------------- death

void playercontroller::spawnDeadBody(const eng::TemplateRef& body) {
    if (body.empty()) return;
    // Uses the player's own pose, so die() calls this before it destroys the object.
    eng::World::require().instantiate(body, transform().position(), transform().rotation());
}

void playercontroller::die(int mode) {
    eng::World& world = eng::World::require();
    SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get();
    // The level manager and the in-level UI manager build on this library: by name.
    eng::Component* manager = peer_access::findFirst("GameManagerScript");
    // Without a manager, or without an object in the named field, the request is dropped and the
    // death sequence carries on.
    auto show = [manager](const char* field, bool active, size_t index = 0) {
        if (!manager) return;
        if (eng::SceneObject* o = peer_access::readObject(*manager, eng::Name(field), index))
            o->setActive(active);
    };

    switch (mode) {
    case kModeTdm: {
        eng::logInfo("TDM Die!");
        if (manager) peer_access::writeNumber(*manager, eng::Name("totalTDMKills"), 0.f);
        // Deactivated, not destroyed: Update tests for this, and the object still exists when
        // RespawnPlayer is called below.
        object().setActive(false);
        peer_access::call(peer_access::findFirst("UIManagerScript"), eng::Name("ToSetTDMPlayerUI"), false);
        eng::Component* tdm = peer_access::findFirst("DTMManagerScript");
        // Stays 0 when the firer's object, its raycastfire component or the field cannot be found,
        // and the death is still reported.
        float playerID = 0.f;
        if (eng::SceneObject* firer = rFire.get())
            if (eng::Component* c = peer_access::on(*firer, "raycastfire"))
                peer_access::readNumber(*c, eng::Name("playerID"), playerID);
        peer_access::call(tdm, eng::Name("IncreamntInTeamADeathsCounter"), static_cast<int>(playerID));
        if (shs) shs->TriggerGettingHit();
        spawnDeadBody(TDM_Deadplayer);
        peer_access::call(tdm, eng::Name("RespawnPlayer"));
        show("killStreak", false);
        show("reviving", true);
        break;
    }
    case kModeBombDiffusal:
        eng::logInfo("Bomb Diffusal Die!");
        if (shs) shs->TriggerDieSFX();
        spawnDeadBody(Deadplayer);
        world.destroy(&object());
        break;
    case kModeCaptureTheFlag:
        show("miniMap", false);
        show("playerCross", true, 0);
        eng::logInfo("Capture the flag Die!");
        if (shs) shs->TriggerDieSFX();
        spawnDeadBody(Deadplayer);
        world.destroy(&object());
        break;
    case kModeSurvival:
        show("miniMap", false);
        eng::logInfo("Survival Mode Died!");
        if (shs) shs->TriggerDieSFX();
        spawnDeadBody(Deadplayer);
        show("SurvivalmodeCompanions", false);
        show("SurvivalmodeKillsShow", false);
        show("JustForSurvivalModeGameComplete", true);
        show("CurrentHelicop", false);
        world.destroy(&object());
        break;
    // Takes kModeSolo, also the fallback of selectedMode(), and every mode without a case of its
    // own.
    default:
        eng::logInfo("Solo Die!");
        if (shs) shs->TriggerDieSFX();
        spawnDeadBody(Deadplayer);
        world.destroy(&object());
        break;
    }
    // The body is gone or inactive from the next frame, so this counts each death once.
    eng::SettingsStore& store = eng::prefs();
    store.setInt(keys::kPlayerDeath, store.getInt(keys::kPlayerDeath) + 1);
}

} // namespace game
