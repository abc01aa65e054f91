/*
 * Finds the player rig, turns scene objects into goals and answers ray questions about them.
 * findRig has to succeed first: without a valid rig, look returns an empty list and refresh,
 * canSee and crosshairOn return false. look and refresh share the same three tests, one for each
 * kind of goal, so a goal is kept by the rules that admitted it. The sight tests both cast with
 * the firer's mask and then ask belongsTo whose collider was hit.
 */
#include "game/mission/autoplay/bot_senses.h"

#include "engine/core/type_info.h"
#include "engine/physics/collider.h"
#include "game/mission/peer_lookup.h"
#include "game/player/camera_rotate.h"
#include "game/player/player_controller.h"
#include "game/player/player_rotate.h"
#include "game/player/weapons/raycastfire.h"
#include "game/player/weapons/weaponselector.h"
#include "kits/ai/ai_health.h"
#include "kits/ai/ai_target.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

const eng::Name kDemoEnemy("DemoEnemy");
const eng::Name kIsOnce("isOnce");

// The first collider on the object or below it (the visible body of a practice target, the
// volume of a trigger).
eng::Collider* colliderOf(const eng::SceneObject& object) {
    if (auto* c = object.getComponent<eng::Collider>()) return c;
    return object.getComponentInChildren<eng::Collider>();
}

} // namespace

// ---------------------------------------------------------------- the rig

bool RigView::valid() const {
    // The carousel and team handles are left out: a rig without them still counts as valid, so
    // their users must check for null.
    const playercontroller* b = body.get();
    return b && b->isActiveAndEnabled() && firer.get() && yaw.get() && pitch.get();
}

// This and the two methods below dereference their handle unchecked, so callers test valid()
// first.
glm::vec3 RigView::feet() const {
    return body->transform().position();
}

glm::vec3 RigView::eye() const {
    return firer->transform().position();
}

glm::vec3 RigView::crosshair() const {
    return glm::normalize(firer->transform().forward());
}

bool BotSenses::findRig(eng::World& world) {
    if (rig_.valid()) return true;
    // Clearing every handle keeps parts of the previous rig from mixing with the new one. An
    // incomplete rig stays stored, but it fails valid(), so the next call searches again.
    rig_ = {};
    playercontroller* body = world.findFirst<playercontroller>();
    if (!body) return false;
    rig_.body = eng::Handle<playercontroller>(body);
    rig_.yaw = eng::Handle<playerrotate>(body->getComponent<playerrotate>());
    rig_.carousel = eng::Handle<weaponselector>(body->getComponent<weaponselector>());
    rig_.team = eng::Handle<kit::AITarget>(body->getComponent<kit::AITarget>());
    if (eng::SceneObject* cam = body->mycamera.get())
        rig_.pitch = eng::Handle<camerarotate>(cam->getComponent<camerarotate>());
    if (eng::SceneObject* f = body->rFire.get())
        rig_.firer = eng::Handle<raycastfire>(f->getComponent<raycastfire>());
    return rig_.valid();
}

// ---------------------------------------------------------------- goals

kit::AIHealth* BotSenses::healthOf(const BotGoal& goal) {
    eng::SceneObject* o = goal.object.get();
    kit::AIHealth* h = o ? o->getComponent<kit::AIHealth>() : nullptr;
    // The health must sit on the goal object itself; children are not searched.
    return h && !h->isDead() && h->isActiveAndEnabled() ? h : nullptr;
}

bool BotSenses::fighterGoal(kit::AITarget& target, BotGoal& out) const {
    if (!target.targetable()) return false;
    const kit::AITarget* own = rig_.team.get();
    // With a target of its own the rig asks isHostileTo; without one, team 0 is skipped and any
    // other team counts as hostile.
    if (own ? !own->isHostileTo(target) : target.team == 0) return false;
    out.kind = BotGoalKind::Fighter;
    out.object = target.object().handle();
    // healthOf reads out.object, so that is set before this test. On false, `out` is already
    // partly overwritten and must not be used.
    if (!healthOf(out)) return false;
    out.position = target.transform().position();
    out.aimPoint = target.aimPoint();
    return true;
}

bool BotSenses::practiceGoal(eng::SceneObject& object, BotGoal& out) const {
    if (!object.activeInHierarchy()) return false;
    out.kind = BotGoalKind::Practice;
    out.object = object.handle();
    out.position = object.transform().position();
    const eng::Collider* c = colliderOf(object);
    // Without a collider the aim point is one unit above the object's origin: (3, 0, 5) gives (3,
    // 1, 5).
    out.aimPoint = c ? c->bounds().center : out.position + glm::vec3(0, 1, 0);
    return true;
}

bool BotSenses::volumeGoal(eng::Component& volume, BotGoal& out) const {
    if (!volume.isActiveAndEnabled()) return false;
    float used = 0.f;
    // Only a successful read of a nonzero value rules the volume out; if the field can't be read,
    // it stays a candidate.
    if (peers::readNumber(&volume, kIsOnce, used) && used != 0.f) return false;
    const eng::Collider* c = colliderOf(volume.object());
    if (!c || !c->isActiveAndEnabled()) return false;
    out.kind = BotGoalKind::Volume;
    out.object = volume.object().handle();
    // Kept so that refresh can fetch this same component from the object later.
    out.volumeType = &volume.type();
    out.position = out.aimPoint = c->bounds().center;
    return true;
}

bool BotSenses::refresh(BotGoal& goal) const {
    eng::SceneObject* o = goal.object.get();
    if (!o || !rig_.valid()) return false;
    bool ok = false;
    switch (goal.kind) {
    case BotGoalKind::Fighter:
        // The goal is both source and output here, so its position and aim point follow a moving
        // fighter.
        if (kit::AITarget* t = o->getComponent<kit::AITarget>()) ok = fighterGoal(*t, goal);
        break;
    case BotGoalKind::Practice:
        ok = practiceGoal(*o, goal);
        break;
    case BotGoalKind::Volume:
        if (eng::Component* v = goal.volumeType ? o->getComponent(*goal.volumeType) : nullptr)
            ok = volumeGoal(*v, goal);
        break;
    }
    if (ok) goal.distance = glm::distance(goal.position, rig_.feet());
    return ok;
}

const std::vector<BotGoal>& BotSenses::look(eng::World& world, const std::vector<std::string>& volumeTypes) {
    goals_.clear();
    if (!rig_.valid()) return goals_;
    const glm::vec3 feet = rig_.feet();
    // One scratch goal serves all three passes. Volumes come last, so fighter and practice goals
    // still carry a null volumeType.
    BotGoal g;
    for (eng::Component* c : world.findAll(kit::AITarget::staticType()))
        if (fighterGoal(*static_cast<kit::AITarget*>(c), g)) goals_.push_back(g);
    for (eng::SceneObject* o : world.findAllWithTag(kDemoEnemy))
        if (practiceGoal(*o, g)) goals_.push_back(g);
    // Marks where enemies end and volumes begin. With 2 enemies, entries 0 and 1 are sorted apart
    // from the rest, so a volume 3 away still follows a fighter 40 away.
    const size_t enemies = goals_.size();
    for (const std::string& name : volumeTypes)
        if (const eng::TypeInfo* type = peers::typeNamed(name))
            for (eng::Component* c : world.findAll(*type))
                if (volumeGoal(*c, g)) goals_.push_back(g);
    for (BotGoal& goal : goals_)
        goal.distance = glm::distance(goal.position, feet);
    auto nearer = [](const BotGoal& a, const BotGoal& b) { return a.distance < b.distance; };
    std::sort(goals_.begin(), goals_.begin() + static_cast<std::ptrdiff_t>(enemies), nearer);
    std::sort(goals_.begin() + static_cast<std::ptrdiff_t>(enemies), goals_.end(), nearer);
    // The caller gets a reference to the member list, which the next look clears and refills.
    return goals_;
}

// ---------------------------------------------------------------- rays

bool BotSenses::belongsTo(const eng::RaycastHit& hit, const BotGoal& goal) {
    const eng::SceneObject* target = goal.object.get();
    // Climbs from the hit object through its parents, so a collider on a child, such as a limb,
    // counts as the goal.
    for (const eng::SceneObject* o = hit.gameObject(); o; o = o->parent())
        if (o == target) return true;
    return false;
}

bool BotSenses::firstHit(glm::vec3 from, glm::vec3 to, eng::RaycastHit& hit) const {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // Avoids dividing by a length near zero when both points coincide.
    if (length < 1e-4f) return false;
    const raycastfire* f = rig_.firer.get();
    // The ray runs one unit past the aim point, so for a point 10 away it reaches 11 and can still
    // hit a surface slightly behind it.
    return eng::Physics::Raycast(from, d / length, hit, length + 1.f, f->mask);
}

bool BotSenses::canSee(const BotGoal& goal) const {
    if (!rig_.valid()) return false;
    eng::RaycastHit hit;
    return firstHit(rig_.eye(), goal.aimPoint, hit) && belongsTo(hit, goal);
}

bool BotSenses::crosshairOn(const BotGoal& goal) const {
    if (!rig_.valid()) return false;
    const raycastfire* f = rig_.firer.get();
    eng::RaycastHit hit;
    // Uses the firer's current forward axis and range, not the direction to the aim point, so a
    // goal can pass canSee and fail here until the rig has turned to it.
    return eng::Physics::Raycast(rig_.eye(), rig_.crosshair(), hit, f->range, f->mask) &&
           belongsTo(hit, goal);
}

} // namespace game
