/*
 * Drives a computer-controlled fighter from Update: at intervals think picks or drops a target and
 * chooses where to go, and between thoughts act turns the body and fires. state_ selects the
 * branch: idle, fighting, taking cover or dead, which stops everything. engage and backToIdle
 * switch between idling and combat and keep target_, the goal and the agent's control of rotation
 * in step. Movement goes through moveTo and standStill, whose goal fields arrivedAtGoal reads.
 * Sight and the search for cover share one ray test, lineBlocked.
 */
#include "kits/ai/ai_fighter.h"

#include "kits/ai/ai_aim.h"
#include "kits/ai/ai_gun.h"
#include "kits/ai/ai_health.h"
#include "kits/ai/ai_squad.h"
#include "kits/ai/ai_target.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_query.h"
#include "engine/render/line_renderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kit {

namespace {

const eng::Name kSpeedParameter("Speed");
constexpr glm::vec3 kUp(0.f, 1.f, 0.f);

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

double now() {
    return eng::clock().time();
}

bool partOf(const eng::SceneObject* o, const eng::SceneObject* body) {
    return o && body && o->transform().isChildOf(body->transform());
}

} // namespace

// --- Set-up --------------------------------------------------------------------------------------

void AIFighter::Awake() {
    if (auto* a = getComponent<eng::NavMeshAgent>()) agent_ = eng::Handle<eng::NavMeshAgent>(a);
    AITarget* self = getComponent<AITarget>();
    if (!self) self = object().addComponent<AITarget>();
    self_ = eng::Handle<AITarget>(self);
    if (gun.isNull())
        if (auto* g = getComponentInChildren<AIGun>(true)) gun = eng::Handle<AIGun>(g);
    if (auto* a = getComponentInChildren<eng::Animator>(true)) animator_ = eng::Handle<eng::Animator>(a);
    hits_.reserve(16);
}

void AIFighter::OnEnable() {
    if (const AIHealth* h = getComponent<AIHealth>(); h && h->isDead()) {
        state_ = AIFighterState::Dead;
        return;
    }
    state_ = AIFighterState::Idle;
    target_.reset();
    seesTarget_ = false;
    inCover_ = false;
    hurtSinceThink_ = false;
    // The place and heading at enable time become the post for standing watch and the centre for
    // wandering.
    home_ = transform().position();
    homeRotation_ = transform().rotation();
    resolveRoute();
    const int n = static_cast<int>(route_.size());
    // Wraps a number outside the route, negative ones too: with 4 points, -1 becomes 3 and 5
    // becomes 1.
    waypoint_ = n > 0 ? ((firstWaypoint % n) + n) % n : 0;
    waypointsReached_ = 0;
    idleStep_ = IdleStep::Start;
    hasGoal_ = false;
    pathDirty_ = true;
    if (eng::NavMeshAgent* a = agent()) a->setUpdateRotation(true);
    // Spread the fighters' thinking over the interval, the same way in every run.
    thinkAt_ = now() + static_cast<double>(serial() % 4) * thinkInterval * 0.25;
}

void AIFighter::OnDisable() {
    standStill();
}

// patrolPoints win over the children of patrolRoute; empty handles in that list are dropped.
void AIFighter::resolveRoute() {
    route_.clear();
    if (!patrolPoints.empty()) {
        for (const eng::ObjectHandle& p : patrolPoints)
            if (p) route_.push_back(p);
    } else if (eng::SceneObject* holder = patrolRoute.get()) {
        for (eng::Transform* child : holder->transform().children())
            route_.emplace_back(&child->object());
    }
}

// --- Reading -------------------------------------------------------------------------------------

AITarget* AIFighter::target() const {
    return target_.get();
}

eng::NavMeshAgent* AIFighter::agent() const {
    eng::NavMeshAgent* a = agent_.get();
    return a && a->isActiveAndEnabled() ? a : nullptr;
}

int AIFighter::team() const {
    const AITarget* self = self_.get();
    return self ? self->team : kNoTeam;
}

// Difficulty is clamped to 0..1 and blends linearly: from 0.8 s easy to 0.2 s hard, a difficulty
// of 0.5 gives 0.5 s. aimSpread works the same way.
float AIFighter::reactionTime() const {
    const float d = std::clamp(difficulty, 0.f, 1.f);
    return reactionTimeEasy + (reactionTimeHard - reactionTimeEasy) * d;
}

float AIFighter::aimSpread() const {
    const float d = std::clamp(difficulty, 0.f, 1.f);
    return aimSpreadEasy + (aimSpreadHard - aimSpreadEasy) * d;
}

// A squad component on this object comes first. The stored link counts only while that squad still
// lists this fighter.
AISquad* AIFighter::squad() const {
    if (AISquad* own = getComponent<AISquad>()) return own;
    AISquad* s = squad_.get();
    return s && s->hasMember(*this) ? s : nullptr;
}

bool AIFighter::followingLeader() const {
    const AISquad* s = squad();
    const AIFighter* leader = s ? s->leader() : nullptr;
    return leader && leader != this;
}

glm::vec3 AIFighter::eyePosition() const {
    return transform().position() + kUp * eyeHeight;
}

// --- Commands ------------------------------------------------------------------------------------

void AIFighter::setTeam(int newTeam) {
    if (AITarget* self = self_.get()) self->team = newTeam;
}

void AIFighter::setIdleBehaviour(AIIdleBehaviour behaviour) {
    idleBehaviour = behaviour;
    idleStep_ = IdleStep::Start;
    hasGoal_ = false;
}

void AIFighter::setPatrolRoute(eng::SceneObject* holder) {
    patrolRoute = eng::ObjectHandle(holder);
    // The list would win over the new holder in resolveRoute, so it has to be emptied first.
    patrolPoints.clear();
    resolveRoute();
    waypoint_ = 0;
    idleStep_ = IdleStep::Start;
    pathDirty_ = true;
}

void AIFighter::setPatrolPoints(const std::vector<eng::ObjectHandle>& points) {
    patrolPoints = points;
    resolveRoute();
    waypoint_ = 0;
    idleStep_ = IdleStep::Start;
    pathDirty_ = true;
}

void AIFighter::setShowPatrolPath(bool show) {
    showPatrolPath = show;
    pathDirty_ = true;
}

// Takes a target, or drops the present one when given null. Calling it again with the same target
// changes nothing, so the reaction delay is not restarted.
void AIFighter::engage(AITarget* t) {
    if (state_ == AIFighterState::Dead) return;
    if (!t) {
        backToIdle();
        return;
    }
    if (target_.get() == t) return;
    target_ = eng::Handle<AITarget>(t);
    if (state_ == AIFighterState::Idle) state_ = AIFighterState::Fighting;
    reactionDoneAt_ = now() + reactionTime();
    // Set even when the target is out of sight, as a shared squad target may be, so there is a
    // place to walk to and memoryTime counts from now.
    lastSeenAt_ = t->transform().position();
    lastSeenTime_ = now();
    seesTarget_ = canSee(*t);
    hasGoal_ = false;
    // From here faceTowards turns the body towards the target while the agent only moves it;
    // backToIdle gives turning back to the agent.
    if (eng::NavMeshAgent* a = agent()) a->setUpdateRotation(false);
    // The target is set first, so the squad's calls back here stop at once.
    if (AISquad* s = squad()) s->alert(*t, *this);
}

void AIFighter::backToIdle() {
    target_.reset();
    seesTarget_ = false;
    inCover_ = false;
    if (state_ == AIFighterState::Dead) return;
    state_ = AIFighterState::Idle;
    idleStep_ = IdleStep::Start;
    standStill();
    if (eng::NavMeshAgent* a = agent()) a->setUpdateRotation(true);
}

bool AIFighter::takeCover() {
    AITarget* t = target_.get();
    if (!t || state_ == AIFighterState::Dead) return false;
    glm::vec3 point;
    // Failing leaves state and goal untouched, so the caller can carry on fighting.
    if (!findCoverPoint(t->aimPoint(), point, &t->object())) return false;
    coverPoint_ = point;
    state_ = AIFighterState::TakingCover;
    inCover_ = false;
    moveTo(point, runSpeed);
    return true;
}

// Dead is set before disabling, so later calls such as engage and onAttacked return at once.
// Enabling starts the fighter afresh unless an AIHealth component still reports it dead.
void AIFighter::stopBehaviour() {
    if (state_ == AIFighterState::Dead) return;
    standStill();
    state_ = AIFighterState::Dead;
    target_.reset();
    seesTarget_ = false;
    if (eng::LineRenderer* line = pathLine_.get()) line->object().setActive(false);
    setEnabled(false);
}

void AIFighter::onAttacked(const DamageInfo& info) {
    if (state_ == AIFighterState::Dead || !isActiveAndEnabled()) return;
    // Set before the shooter is looked at, so a friend's hit also makes the next fighting thought
    // consider cover.
    hurtSinceThink_ = true;
    AITarget* self = self_.get();
    AITarget* attacker = nullptr;
    if (eng::SceneObject* shooter = info.shooter.get()) {
        attacker = AITarget::of(*shooter);
        // Its own blast, or a friend's stray shot: nobody to turn on.
        if (!attacker || attacker == self || (self && !self->isHostileTo(*attacker))) return;
    } else {
        if (target_) return; // a hit from nowhere: keep fighting what it fights
        // With no known shooter it picks the nearest hostile within twice the notice distance,
        // seen or not: 40 for a noticeDistance of 20.
        attacker = nearestHostile(2.f * noticeDistance, false);
    }
    if (!attacker || !attacker->targetable()) return;
    // engage returns early for the present target, so the lines below must renew the last-seen
    // fields themselves.
    engage(attacker);
    // It knows where the shot came from, seen or not.
    lastSeenAt_ = attacker->transform().position();
    lastSeenTime_ = now();
}

// --- Thinking ------------------------------------------------------------------------------------

void AIFighter::Update() {
    if (state_ == AIFighterState::Dead) return;
    const float dt = eng::clock().deltaTime();
    // Done before the time test, so the path display follows its settings while the clock stands
    // still.
    if (pathDirty_) refreshPatrolPath();
    if (dt <= 0.f) return;
    if (now() >= thinkAt_) {
        thinkAt_ = now() + std::max(0.02f, thinkInterval);
        think();
    }
    act(dt);
    if (eng::Animator* a = animator_.get();
        a && a->isActiveAndEnabled() && a->hasParameter(kSpeedParameter)) {
        const eng::NavMeshAgent* ag = agent();
        a->SetFloat(kSpeedParameter, ag ? glm::length(ag->velocity()) : 0.f);
    }
}

AITarget* AIFighter::nearestHostile(float maxDistance, bool needSight) const {
    const AITarget* self = self_.get();
    if (!self) return nullptr;
    const glm::vec3 here = transform().position();
    AITarget* best = nullptr;
    // Shrinks to each closer find, so later candidates farther off are dropped before the costlier
    // sight ray.
    float bestDistance = maxDistance;
    for (eng::Component* c : eng::World::require().findAll(AITarget::staticType())) {
        auto* t = static_cast<AITarget*>(c);
        if (!t->targetable() || !self->isHostileTo(*t)) continue;
        const float d = glm::length(t->transform().position() - here);
        if (d > bestDistance) continue;
        if (needSight && !canSee(*t)) continue;
        best = t;
        bestDistance = d;
    }
    return best;
}

void AIFighter::think() {
    AITarget* t = target_.get();
    const AITarget* self = self_.get();
    if (t && (!t->targetable() || !self || !self->isHostileTo(*t))) {
        backToIdle();
        t = nullptr;
    }
    if (!t) {
        // A hunter looks over the whole world without needing sight; the others must see a hostile
        // within noticeDistance or get one from the squad.
        t = idleBehaviour == AIIdleBehaviour::Hunt ? nearestHostile(std::numeric_limits<float>::max(), false)
                                                   : nearestHostile(noticeDistance, true);
        if (!t)
            if (const AISquad* s = squad()) t = s->sharedTarget(*this);
        if (t) engage(t);
    }
    if (AITarget* fighting = target_.get())
        thinkFighting(*fighting);
    else
        thinkIdle();
    // Cleared after thinking, so a hit influences one thought.
    hurtSinceThink_ = false;
}

void AIFighter::thinkFighting(AITarget& t) {
    const double time = now();
    seesTarget_ = canSee(t);
    if (seesTarget_) {
        lastSeenAt_ = t.transform().position();
        lastSeenTime_ = time;
    } else if (idleBehaviour != AIIdleBehaviour::Hunt && time - lastSeenTime_ > memoryTime) {
        // Reached once the target has been unseen for longer than memoryTime: last seen at 10 s
        // with a memory of 5 s, it is given up after 15 s. A hunter does not get here.
        backToIdle();
        thinkIdle();
        return;
    }

    // Taking cover has two phases, running there and then staying for coverTime; the early return
    // keeps the code below from sending the fighter elsewhere.
    if (state_ == AIFighterState::TakingCover) {
        if (!inCover_) {
            // This is also true for an unreachable goal or a lost agent, so such a walk does not
            // hold the fighter in this phase for ever.
            if (arrivedAtGoal()) {
                inCover_ = true;
                coverUntil_ = time + coverTime;
                standStill();
                if (AIGun* g = gun.get()) g->reload();
            }
        } else if (time >= coverUntil_) {
            state_ = AIFighterState::Fighting;
            inCover_ = false;
            coverAllowedAt_ = time + coverCooldown;
        }
        return;
    }

    if (hurtSinceThink_ && useCover && time >= coverAllowedAt_ &&
        (coverChance >= 1.f || eng::random().value() < coverChance)) {
        if (takeCover()) return;
        coverAllowedAt_ = time + 1.0; // nowhere to hide here: do not search on every hit
    }

    const AIGun* g = gun.get();
    // The shorter reach counts: an attackRange of 25 with a gun range of 18 gives 18. Without a
    // gun attackRange alone decides.
    const float range = g ? std::min(attackRange, g->range) : attackRange;
    const float distance = glm::length(t.transform().position() - transform().position());
    if (seesTarget_ && distance <= range)
        standStill();
    else
        moveTo(idleBehaviour == AIIdleBehaviour::Hunt ? t.transform().position() : lastSeenAt_, runSpeed);
}

void AIFighter::thinkIdle() {
    if (followingLeader()) {
        const AISquad* s = squad();
        const glm::vec3 slot = s->slotOf(*this);
        // Behind its place it runs to catch up; there it keeps pace.
        const bool far = flatDistance(transform().position(), slot) > s->spacing;
        // A new path is asked for only once the place has moved more than 1 unit from the goal,
        // which spares a search on every thought.
        if (!hasGoal_ || flatDistance(goal_, slot) > 1.f) moveTo(slot, far ? runSpeed : walkSpeed);
        return;
    }
    const bool patrol = idleBehaviour == AIIdleBehaviour::Patrol && !route_.empty();
    // A patrol with an empty route lands here too and holds its post.
    if (!patrol && idleBehaviour != AIIdleBehaviour::Wander) {
        // Standing watch (and a hunter with nobody to hunt): back to the post.
        if (flatDistance(transform().position(), home_) > std::max(arriveDistance, 1.f)) {
            if (!hasGoal_) moveTo(home_, walkSpeed);
        } else if (hasGoal_ && arrivedAtGoal()) {
            // act turns a watchman back to the old heading only after the goal is cleared.
            standStill();
        }
        return;
    }
    const double time = now();
    // The steps run Start, Walking, Pausing and back to Walking. The waypoint advances after the
    // pause, not on arrival, and wraps: index 3 in a route of 4 goes to 0.
    switch (idleStep_) {
    case IdleStep::Start:
        nextIdleGoal();
        break;
    case IdleStep::Walking:
        if (arrivedAtGoal()) {
            if (patrol) ++waypointsReached_;
            pauseUntil_ = time + waypointPause;
            idleStep_ = IdleStep::Pausing;
        }
        break;
    case IdleStep::Pausing:
        if (time >= pauseUntil_) {
            if (patrol) waypoint_ = (waypoint_ + 1) % static_cast<int>(route_.size());
            nextIdleGoal();
        }
        break;
    }
}

void AIFighter::nextIdleGoal() {
    hasGoal_ = false;
    if (idleBehaviour == AIIdleBehaviour::Patrol && !route_.empty()) {
        // A waypoint destroyed since the start is skipped.
        for (size_t tries = 0; tries < route_.size() && !route_[waypoint_]; ++tries)
            waypoint_ = (waypoint_ + 1) % static_cast<int>(route_.size());
        if (eng::SceneObject* w = route_[waypoint_].get()) {
            moveTo(w->transform().position(), walkSpeed);
            idleStep_ = IdleStep::Walking;
            return;
        }
    } else {
        glm::vec3 point;
        // The circle lies around home_, not the present position, so wandering does not drift
        // away.
        if (eng::NavMeshQuery::RandomPointInCircle(home_, wanderRadius, point)) {
            moveTo(point, walkSpeed);
            idleStep_ = IdleStep::Walking;
            return;
        }
    }
    // Nowhere to go: wait and try again.
    pauseUntil_ = now() + std::max(waypointPause, thinkInterval);
    idleStep_ = IdleStep::Pausing;
}

// --- Moving and shooting -------------------------------------------------------------------------

void AIFighter::moveTo(glm::vec3 point, float speed) {
    eng::NavMeshAgent* a = agent();
    // Without an agent the goal is marked unreachable, which arrivedAtGoal counts as arrival, so
    // idle steps and cover still move on.
    if (!a) {
        hasGoal_ = true;
        goalReachable_ = false;
        goal_ = point;
        return;
    }
    if (a->speed != speed) a->setSpeed(speed);
    if (a->isStopped()) a->Resume();
    // Repeated requests near the same goal keep the present path. goal_ stays unchanged meanwhile,
    // so small shifts add up until they reach 0.3; a goal that failed is tried again at once.
    if (hasGoal_ && goalReachable_ && glm::length(goal_ - point) < 0.3f) return;
    goal_ = point;
    hasGoal_ = true;
    goalReachable_ = a->SetDestination(point);
}

void AIFighter::standStill() {
    hasGoal_ = false;
    if (eng::NavMeshAgent* a = agent(); a && (a->hasPath() || a->pathPending())) a->ResetPath();
}

bool AIFighter::arrivedAtGoal() const {
    const eng::NavMeshAgent* a = agent();
    if (!hasGoal_ || !goalReachable_ || !a) return true;
    if (a->pathPending()) return false;
    return flatDistance(transform().position(), a->destination()) <= arriveDistance ||
           a->remainingDistance() <= arriveDistance;
}

void AIFighter::faceTowards(glm::vec3 direction, float dt) {
    // Only yaw is turned; a direction straight up or down has none and is ignored.
    direction.y = 0.f;
    if (glm::dot(direction, direction) < 1e-6f) return;
    const float current = yawOf(transform().forward());
    float delta = yawOf(direction) - current;
    while (delta > 180.f)
        delta -= 360.f;
    while (delta < -180.f)
        delta += 360.f;
    const float step = std::clamp(delta, -turnSpeed * dt, turnSpeed * dt);
    if (std::abs(step) < 1e-4f) return;
    transform().setRotation(glm::angleAxis(glm::radians(current + step), kUp));
}

void AIFighter::act(float dt) {
    if (state_ == AIFighterState::Idle) {
        // A watchman at its post looks the way it was placed.
        if (!hasGoal_ && !followingLeader() && idleBehaviour == AIIdleBehaviour::StandWatch)
            faceTowards(homeRotation_ * glm::vec3(0, 0, 1), dt * 0.5f);
        return;
    }
    AITarget* t = target_.get();
    if (!t) return;
    // It also faces the target on the way to cover or out of sight, but fires only in the Fighting
    // state.
    faceTowards(t->aimPoint() - eyePosition(), dt);
    if (state_ == AIFighterState::Fighting) aimAndFire(*t, dt);
}

void AIFighter::aimAndFire(AITarget& t, float /*dt*/) {
    AIGun* g = gun.get();
    // seesTarget_ dates from the last thought, not this frame, which spares a ray per frame.
    if (!g || !seesTarget_ || now() < reactionDoneAt_ || !g->ready()) return;
    const glm::vec3 aimAt = t.aimPoint();
    if (glm::length(aimAt - transform().position()) > g->range) return;
    if (flatAngleBetween(transform().forward(), aimAt - eyePosition()) > aimTolerance) return;
    // The direction is taken from the muzzle rather than the eye, so the distance between the two
    // does not shift the shot.
    const glm::vec3 direction = spreadDirection(aimAt - g->muzzlePosition(), aimSpread(), eng::random());
    g->fire(direction, bulletRecord());
}

DamageInfo AIFighter::bulletRecord() const {
    DamageInfo info;
    info.shooterId = shooterId;
    info.shooter = eng::ObjectHandle(&object());
    info.shooterTeam = team();
    return info;
}

// --- Sight and cover -----------------------------------------------------------------------------

bool AIFighter::lineBlocked(glm::vec3 from, glm::vec3 to, const eng::SceneObject* ignore) const {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-3f) return false;
    // All hits are needed, since the fighter's own or the ignored body may lie in front of a real
    // obstacle.
    eng::Physics::RaycastAll(from, d, hits_, length, obstacleMask, eng::QueryTriggerInteraction::Ignore);
    for (const eng::RaycastHit& h : hits_) {
        const eng::SceneObject* o = h.gameObject();
        if (!o || partOf(o, &object()) || partOf(o, ignore)) continue;
        return true;
    }
    return false;
}

bool AIFighter::canSee(const AITarget& t) const {
    return !lineBlocked(eyePosition(), t.aimPoint(), &t.object());
}

// Probes rings of 12 points around the fighter and returns the nearest hidden one it can walk to.
// A coverSearchRadius of 10 gives rings at 2.5, 5, 7.5 and 10; the rings end at 15 however large
// the radius. out is written only on success.
bool AIFighter::findCoverPoint(glm::vec3 threat, glm::vec3& out, const eng::SceneObject* threatBody) {
    struct Candidate {
        glm::vec3 point;
        float distance;
    };
    constexpr int kDirections = 12;
    constexpr int kMaxRings = 6;
    constexpr float kRingStep = 2.5f;
    std::array<Candidate, kDirections * kMaxRings> found;
    int count = 0;
    const glm::vec3 here = transform().position();
    const float turn = eng::random().range(0.f, glm::two_pi<float>() / kDirections);
    for (int ring = 1; ring <= kMaxRings && ring * kRingStep <= coverSearchRadius + 1e-3f; ++ring) {
        const float r = ring * kRingStep;
        for (int i = 0; i < kDirections; ++i) {
            const float angle = turn + glm::two_pi<float>() * static_cast<float>(i) / kDirections;
            eng::NavMeshHit hit;
            const glm::vec3 probe = here + glm::vec3(std::cos(angle), 0.f, std::sin(angle)) * r;
            if (!eng::NavMeshQuery::SamplePosition(probe, 1.5f, hit)) continue;
            if (flatDistance(hit.position, threat) < 3.f) continue;
            // The spot must be hidden: something has to block the line from the threat to
            // coverHeight above it.
            if (!lineBlocked(threat, hit.position + kUp * coverHeight, threatBody)) continue;
            found[count++] = {hit.position, flatDistance(hit.position, here)};
        }
    }
    // Nearest first, so the costly path searches stop at the first spot that passes.
    std::sort(found.begin(), found.begin() + count,
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (int i = 0; i < count; ++i) {
        if (!eng::NavMeshQuery::CalculatePath(here, found[i].point, path_)) continue;
        // A detour is allowed up to twice the radius: 20 units for a radius of 10.
        if (path_.status != eng::NavPathStatus::Complete || path_.length() > 2.f * coverSearchRadius)
            continue;
        out = found[i].point;
        return true;
    }
    return false;
}

// --- Patrol path display -------------------------------------------------------------------------

void AIFighter::refreshPatrolPath() {
    // Cleared here and set again when the route or its display setting changes; a waypoint that
    // merely moves does not redraw the line.
    pathDirty_ = false;
    eng::LineRenderer* line = pathLine_.get();
    const bool show = showPatrolPath && route_.size() >= 2 && state_ != AIFighterState::Dead;
    if (!show) {
        if (line) line->object().setActive(false);
        return;
    }
    if (!line) {
        eng::SceneObject* o = eng::World::require().createObject("PatrolPath", &object());
        line = o->addComponent<eng::LineRenderer>();
        pathLine_ = eng::Handle<eng::LineRenderer>(line);
    }
    std::vector<glm::vec3> points;
    points.reserve(route_.size());
    for (const eng::ObjectHandle& w : route_)
        if (const eng::SceneObject* o = w.get()) points.push_back(o->transform().position() + kUp * 0.1f);
    // The line hangs under the fighter, so world space keeps it from moving along.
    line->useWorldSpace = true;
    line->loop = points.size() > 2;
    line->setPositions(points);
    line->setColor(patrolPathColor);
    line->setWidth(patrolPathWidth);
    line->object().setActive(true);
}

} // namespace kit
