#pragma once
// A computer-controlled fighter: it walks the navigation mesh with the NavMeshAgent on its
// object, watches for hostile AITargets (see ai_target.h; its own team is the AITarget on its
// object, which it adds with team 0 when missing), and fights them with its AIGun.
//
// Idle, it does what idleBehaviour says: stand watch at the place it started, patrol a route
// (the children of patrolRoute in order, or patrolPoints when given) from firstWaypoint round
// and round, pausing waypointPause seconds at each point, wander to random points within
// wanderRadius of where it started, or hunt: head for the nearest hostile target wherever it
// is. A squad member (see AISquad) follows its leader in formation instead while the leader
// lives.
//
// It notices the nearest hostile target it can see within noticeDistance (sight: a ray from
// its eyes to the target's aim point, blocked by colliders on obstacleMask). Hit by a shot, it
// turns on the shooter wherever the shooter is (on the nearest hostile target when the hit
// names no shooter). Fighting, it turns to face the target, closes in until it sees it within
// attackRange, and fires once its reaction time has passed: bullets aimed at the target's aim
// point within a cone of aimSpread() degrees. Both depend on `difficulty`: 0 the slowest and
// widest (reactionTimeEasy, aimSpreadEasy), 1 the quickest and tightest (the Hard values), in
// between linearly. With useCover, a hit sends it, with chance coverChance, to the nearest
// point of the mesh within coverSearchRadius that the target cannot see (findCoverPoint); it
// stays there coverTime seconds, reloading, then fights on. A target not seen for memoryTime
// seconds is given up (a hunter never gives up) and the fighter goes back to its idle
// behaviour; so does one that is dead or no longer hostile.
//
// It thinks (sight checks, decisions, paths) every thinkInterval seconds and moves and aims
// every frame, on game time. Disabling and enabling it starts it afresh: route, home, state.
// Its health stops it for good at death (stopBehaviour). Random draws go through the engine's
// random source, so a seeded run repeats.

#include "kits/ai/ai_gun.h"
#include "kits/ai/damage_info.h"

#include "engine/core/color.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/physics.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class NavMeshAgent;
class LineRenderer;
class Animator;
} // namespace eng

namespace kit {

class AISquad;
class AITarget;

enum class AIIdleBehaviour { StandWatch, Patrol, Wander, Hunt };
ENG_ENUM_NAMES(AIIdleBehaviour, "StandWatch", "Patrol", "Wander", "Hunt")

enum class AIFighterState { Idle, Fighting, TakingCover, Dead };

class AIFighter : public eng::Component {
public:
    // --- Idle ------------------------------------------------------------------------------
    AIIdleBehaviour idleBehaviour = AIIdleBehaviour::StandWatch;
    eng::ObjectHandle patrolRoute;               // its children, in order, are the waypoints
    std::vector<eng::ObjectHandle> patrolPoints; // the waypoints themselves; used when not empty
    int firstWaypoint = 0;
    float waypointPause = 1.f; // seconds at each waypoint or wander point
    float arriveDistance = 0.6f;
    float wanderRadius = 8.f;
    // --- Perception ------------------------------------------------------------------------
    float noticeDistance = 30.f;
    float memoryTime = 4.f;
    float eyeHeight = 1.6f;
    unsigned obstacleMask = 1u; // layers that block sight and give cover: Default
    float thinkInterval = 0.2f;
    // --- Movement --------------------------------------------------------------------------
    float walkSpeed = 1.8f;
    float runSpeed = 4.f;
    float turnSpeed = 360.f; // degrees per second, while fighting
    // --- Combat ----------------------------------------------------------------------------
    eng::Handle<AIGun> gun; // default: the first AIGun in the tree
    float attackRange = 25.f;
    float difficulty = 0.5f; // 0 easy .. 1 hard
    float reactionTimeEasy = 1.2f;
    float reactionTimeHard = 0.3f;
    float aimSpreadEasy = 8.f; // degrees, half-angle of the aim cone
    float aimSpreadHard = 1.5f;
    float aimTolerance = 12.f;  // fires only when facing the target this closely (degrees)
    int shooterId = kNoShooter; // put on every bullet: who fired (a roster index)
    // --- Cover -----------------------------------------------------------------------------
    bool useCover = true;
    float coverChance = 0.5f;
    float coverSearchRadius = 10.f;
    float coverHeight = 1.2f; // the point of the body that must be hidden, above the feet
    float coverTime = 2.5f;
    float coverCooldown = 6.f; // seconds after leaving cover before the next search
    // --- Display ---------------------------------------------------------------------------
    bool showPatrolPath = false;
    eng::Color patrolPathColor{1.f, 0.85f, 0.2f, 0.8f};
    float patrolPathWidth = 0.08f;

    // --- Reading ---------------------------------------------------------------------------
    AIFighterState state() const { return state_; }
    bool isStopped() const { return state_ == AIFighterState::Dead; }
    AITarget* target() const;
    bool seesTarget() const { return seesTarget_; }
    // Taking cover and there: waiting out coverTime.
    bool inCover() const { return state_ == AIFighterState::TakingCover && inCover_; }
    int team() const;
    float reactionTime() const;
    float aimSpread() const;
    // Patrol: the waypoint being walked to (or waited at) and how many were reached so far.
    int currentWaypoint() const { return waypoint_; }
    int waypointsReached() const { return waypointsReached_; }
    const std::vector<eng::ObjectHandle>& waypoints() const { return route_; }
    glm::vec3 home() const { return home_; }
    glm::vec3 coverPoint() const { return coverPoint_; }
    AISquad* squad() const;
    eng::NavMeshAgent* agent() const;

    // --- Commands --------------------------------------------------------------------------
    void setTeam(int team);
    void setIdleBehaviour(AIIdleBehaviour behaviour);
    void setPatrolRoute(eng::SceneObject* holder);
    void setPatrolPoints(const std::vector<eng::ObjectHandle>& points);
    void setShowPatrolPath(bool show);
    void setNoticeDistance(float distance) { noticeDistance = distance; }
    // Fights `target` from now on (after the reaction time); null goes back to idle.
    void engage(AITarget* target);
    void clearTarget() { engage(nullptr); }
    // Looks for cover now; false when none is found or there is nothing to hide from.
    bool takeCover();
    // At death: stands still and stops thinking for good.
    void stopBehaviour();
    // Called by the health on every hit it takes (before the damage is applied).
    void onAttacked(const DamageInfo& info);

    // The nearest walkable point within coverSearchRadius that `threat` cannot see at
    // coverHeight, reachable on the mesh. False when there is none.
    // `threatBody` (optional) is the threat's own body, which does not hide anything.
    bool findCoverPoint(glm::vec3 threat, glm::vec3& out, const eng::SceneObject* threatBody = nullptr);
    // Whether a ray from the eyes to the target's aim point is clear of obstacles.
    bool canSee(const AITarget& target) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    ENG_COMPONENT(AIFighter, eng::Component,
                  ENG_FIELDS(idleBehaviour, patrolRoute, patrolPoints, firstWaypoint, waypointPause,
                             arriveDistance, wanderRadius, noticeDistance, memoryTime, eyeHeight,
                             obstacleMask, thinkInterval, walkSpeed, runSpeed, turnSpeed, gun, attackRange,
                             difficulty, reactionTimeEasy, reactionTimeHard, aimSpreadEasy, aimSpreadHard,
                             aimTolerance, shooterId, useCover, coverChance, coverSearchRadius, coverHeight,
                             coverTime, coverCooldown, showPatrolPath, patrolPathColor, patrolPathWidth),
                  ENG_OPS(setShowPatrolPath, setTeam, setNoticeDistance, clearTarget, takeCover,
                          stopBehaviour))

private:
    friend class AISquad;
    enum class IdleStep { Start, Walking, Pausing };

    void think();
    void thinkIdle();
    void thinkFighting(AITarget& target);
    void act(float dt);
    void aimAndFire(AITarget& target, float dt);
    void backToIdle();
    void nextIdleGoal();
    bool arrivedAtGoal() const;
    void moveTo(glm::vec3 point, float speed);
    void standStill();
    void faceTowards(glm::vec3 direction, float dt);
    void resolveRoute();
    void refreshPatrolPath();
    AITarget* nearestHostile(float maxDistance, bool needSight) const;
    bool followingLeader() const;
    glm::vec3 eyePosition() const;
    bool lineBlocked(glm::vec3 from, glm::vec3 to, const eng::SceneObject* ignore) const;
    DamageInfo bulletRecord() const;

    eng::Handle<eng::NavMeshAgent> agent_;
    eng::Handle<AITarget> self_;
    eng::Handle<AITarget> target_;
    eng::Handle<AISquad> squad_;
    eng::Handle<eng::LineRenderer> pathLine_;
    eng::Handle<eng::Animator> animator_;
    std::vector<eng::ObjectHandle> route_; // resolved at each start
    AIFighterState state_ = AIFighterState::Idle;
    IdleStep idleStep_ = IdleStep::Start;
    glm::vec3 home_{0.f};
    glm::quat homeRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 goal_{0.f};
    glm::vec3 lastSeenAt_{0.f};
    glm::vec3 coverPoint_{0.f};
    double thinkAt_ = 0.0;
    double pauseUntil_ = 0.0;
    double reactionDoneAt_ = 0.0;
    double lastSeenTime_ = 0.0;
    double coverUntil_ = 0.0;
    double coverAllowedAt_ = 0.0;
    int waypoint_ = 0;
    int waypointsReached_ = 0;
    bool hasGoal_ = false;
    bool goalReachable_ = false;
    bool pathDirty_ = false;
    bool seesTarget_ = false;
    bool hurtSinceThink_ = false;
    bool inCover_ = false;
    eng::NavPath path_; // reused by cover searches
    mutable std::vector<eng::RaycastHit> hits_;
};

} // namespace kit
