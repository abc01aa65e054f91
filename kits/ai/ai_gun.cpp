/*
 * Turns a fire request into rays, damage messages and a tracer, with cadence kept as timestamps on
 * the game clock. fire() checks ready(), sends each pellet through shootPellet(), then sets the
 * next allowed shot time and may start a reload. Update() finishes reloads and hides the tracer,
 * so both wait while the component gets no updates.
 */
#include "kits/ai/ai_gun.h"

#include "kits/ai/ai_aim.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace kit {

void AIGun::Awake() {
    // At least one round, as wherever magazineSize is read here, so a size of 0 or less acts as 1.
    ammo_ = std::max(1, magazineSize);
    hits_.reserve(16);
    if (audioSource.isNull())
        if (auto* s = getComponent<eng::AudioSource>()) audioSource = eng::Handle<eng::AudioSource>(s);
    if (eng::LineRenderer* line = tracer.get()) {
        tracerWidth_ = line->width;
        // The tracer is hidden by zero width, so the configured width is saved first for
        // showTracer() to restore.
        line->setWidth(0.f);
        line->useWorldSpace = true;
        if (line->positionCount() != 2) line->setPositions({glm::vec3(0.f), glm::vec3(0.f)});
    }
}

void AIGun::Update() {
    const double now = eng::clock().time();
    if (reloading_ && now >= reloadDoneTime_) {
        reloading_ = false;
        ammo_ = std::max(1, magazineSize);
    }
    if (tracerShown_ && now >= tracerOffTime_) {
        tracerShown_ = false;
        if (eng::LineRenderer* line = tracer.get()) line->setWidth(0.f);
    }
}

bool AIGun::ready() const {
    return isActiveAndEnabled() && !reloading_ && eng::clock().time() >= nextShotTime_;
}

glm::vec3 AIGun::muzzlePosition() const {
    const eng::SceneObject* m = muzzle.get();
    return m ? m->transform().position() : transform().position();
}

void AIGun::reload() {
    // A full magazine or a reload under way is left alone, so repeated calls don't push the finish
    // time back.
    if (reloading_ || ammo_ == std::max(1, magazineSize)) return;
    reloading_ = true;
    shotsInBurst_ = 0;
    reloadDoneTime_ = eng::clock().time() + reloadTime;
}

bool AIGun::fire(glm::vec3 direction, const DamageInfo& shooter) {
    if (!ready()) return false;
    const double now = eng::clock().time();
    eng::SceneObject* body = shooter.shooter.get();
    // With no shooter body in the record, the rays skip the gun's own hierarchy from its root
    // down.
    if (!body) body = &transform().root()->object();
    const glm::vec3 origin = muzzlePosition();
    eng::Random& random = eng::random();
    for (int i = 0; i < std::max(1, pellets); ++i)
        shootPellet(origin, spreadDirection(direction, pelletSpread, random), shooter, body);
    ++shotsFired_;
    if (eng::AudioSource* source = audioSource.get(); source && shotSound && source->isActiveAndEnabled())
        source->PlayOneShot(shotSound);

    // With the default values, shots at 0, 0.2 and 0.4 s complete a burst and the next can come at
    // 1.2 s.
    if (++shotsInBurst_ >= std::max(1, burstLength)) {
        shotsInBurst_ = 0;
        nextShotTime_ = now + burstPause;
    } else {
        nextShotTime_ = now + fireInterval;
    }
    // ready() doesn't look at ammo: starting the reload with the last round is what blocks firing
    // on an empty magazine.
    if (--ammo_ <= 0) reload();
    return true;
}

void AIGun::shootPellet(glm::vec3 origin, glm::vec3 direction, const DamageInfo& shooter,
                        eng::SceneObject* body) {
    eng::Physics::RaycastAll(origin, direction, hits_, range, hitMask, eng::QueryTriggerInteraction::Ignore);
    const eng::RaycastHit* hit = nullptr;
    for (const eng::RaycastHit& h : hits_) {
        const eng::SceneObject* o = h.gameObject();
        if (o && !o->transform().isChildOf(body->transform())) {
            hit = &h;
            break;
        }
    }
    if (!hit) {
        showTracer(origin, origin + direction * range);
        return;
    }
    // Copy what is needed: receivers may fire guns of their own.
    const glm::vec3 point = hit->point;
    eng::ObjectHandle target(hit->gameObject());
    eng::Rigidbody* pushed = hit->rigidbody.get();
    if (pushed && !pushed->isKinematic && hitForce > 0.f)
        pushed->AddForceAtPosition(direction * hitForce, point, eng::ForceMode::Impulse);
    showTracer(origin, point);
    ++pelletsHit_;
    DamageInfo info = shooter;
    info.amount = damage;
    info.point = point;
    info.direction = direction;
    info.headshot = false;
    if (eng::SceneObject* o = target.get()) sendDamage(*o, info);
}

void AIGun::showTracer(glm::vec3 from, glm::vec3 to) {
    eng::LineRenderer* line = tracer.get();
    if (!line || tracerTime <= 0.f) return;
    line->setPosition(0, from);
    line->setPosition(1, to);
    // A line whose own width was 0 still shows, at 0.03. Pellets of one shot share the line, so
    // the last one's path stays visible.
    line->setWidth(tracerWidth_ > 0.f ? tracerWidth_ : 0.03f);
    tracerShown_ = true;
    tracerOffTime_ = eng::clock().time() + tracerTime;
}

} // namespace kit
