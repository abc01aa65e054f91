#include "game/mission/autoplay/auto_player.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/nav/navigation_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/mission/peer_lookup.h"
#include "game/mission/ui_manager_script.h"
#include "game/player/camera_rotate.h"
#include "game/player/player_rotate.h"
#include "game/player/weapons/weaponselector.h"
#include "kits/ai/ai_health.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kPitchLimit = 70.f;     // the look camera's own limit
constexpr double kChoiceInterval = 0.5; // seconds between looks for a nearer goal
constexpr float kSwitchRatio = 0.7f;    // a new goal must be this much nearer to take over
constexpr double kReloadInterval = 2.0; // seconds between two reload presses
constexpr double kUiInterval = 0.5;     // real seconds between looks at the on-screen highlights
constexpr double kRetapSeconds = 3.0;   // real seconds before the same button is tapped again
constexpr int kPracticeRounds = 2;      // rounds spent on a practice target before moving on
constexpr float kProgressMetres = 1.f;  // distance gained that counts as progress
constexpr int kStuckGiveUp = 4;         // side steps in a row before the goal is given up
constexpr float kRunAlignment = 0.95f;  // cosine of the widest angle off the way it runs at

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float wrapDegrees(float a) {
    a = std::fmod(a + 180.f, 360.f);
    if (a < 0.f) a += 360.f;
    return a - 180.f;
}

float yawOf(glm::vec3 d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

float pitchOf(glm::vec3 d) {
    return glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
}

const char* kindName(BotGoalKind k) {
    switch (k) {
    case BotGoalKind::Fighter:
        return "fighter";
    case BotGoalKind::Practice:
        return "practice target";
    case BotGoalKind::Volume:
        return "goal volume";
    }
    return "?";
}

std::string describe(const BotGoal& g) {
    const eng::SceneObject* o = g.object.get();
    return std::string(kindName(g.kind)) + " '" + (o ? o->path() : std::string("?")) + "'";
}

} // namespace

AutoPlayer& AutoPlayer::attach(eng::World& world, bool quitOnResult) {
    eng::SceneObject* o = world.createObject("AutoPlayer");
    world.keepAcrossLoads(o);
    auto* bot = o->addComponent<AutoPlayer>();
    bot->quitOnResult = quitOnResult;
    eng::logInfo("autoplay: the bot plays every gameplay scene with a player rig");
    return *bot;
}

void AutoPlayer::OnDisable() {
    input_.releaseAll();
}

// ---------------------------------------------------------------- the frame

void AutoPlayer::LateUpdate() {
    eng::World& world = eng::World::require();
    if (!input_.bound()) input_.bind(eng::InputModule::of(world));
    input_.releaseTaps();
    if (levelOver(world)) {
        input_.releaseAll();
        return;
    }
    // On-screen requests are answered on real time, also while a screen has slowed the game.
    readInterface(world);
    const eng::Clock& clock = world.clock();
    const float dt = clock.deltaTime();
    if (dt <= 0.f || clock.timeScale() < 0.01f || !senses_.findRig(world)) {
        // Frozen, or no rig (not a gameplay scene, the player dead): hands off.
        input_.releaseAll();
        hasGoal_ = false;
        return;
    }
    const double now = clock.time();
    if (playing_ && senses_.rig().body != playedRig_) {
        // Another level (the complete screen's Next, a restart): its own start and result.
        playing_ = false;
        result = 0;
        hasGoal_ = false;
        ignored_.clear();
        bestClip_ = 0;
        clipAtReload_ = -1;
    }
    if (!playing_) {
        playing_ = true;
        playedRig_ = senses_.rig().body;
        startTime_ = now;
        startFrame_ = clock.frameCount();
        startWall_ = std::chrono::steady_clock::now();
        ENG_LOG_DEBUG("autoplay: playing '", senses_.rig().body->object().path(), "'");
    }
    chooseGoal(world, now);
    if (!hasGoal_) {
        input_.move(0, 0);
        input_.run(false);
        input_.melee(false);
        input_.look(0, 0);
        input_.fire(false);
        input_.aim(false);
        handleAmmo(false, now);
        return;
    }
    steer(world, now, dt);
}

bool AutoPlayer::levelOver(eng::World& world) {
    const UIManagerScript* ui = UIManagerScript::Insatnce.get();
    const int shown = !ui ? 0 : ui->isScreenShown(1) ? 1 : ui->isScreenShown(2) ? 2 : 0;
    if (shown == 0) return false;
    const eng::Clock& clock = world.clock();
    if (result == 0) {
        result = shown;
        resultRealTime_ = clock.realtimeSinceStartup();
        if (playing_) {
            playSeconds = clock.time() - startTime_;
            playFrames = static_cast<int>(clock.frameCount() - startFrame_);
            wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
        }
        eng::logInfo("autoplay: ", shown == 1 ? "mission complete" : "mission failed", " after ", playSeconds,
                     " s of game time (", playFrames, " frames, ", wallSeconds, " s wall clock); ", kills,
                     " kills, ", goalsGivenUp, " goals given up, stuck ", timesStuck, " times");
    }
    if (quitOnResult && clock.realtimeSinceStartup() - resultRealTime_ >= quitDelay) world.requestQuit();
    return true;
}

// ---------------------------------------------------------------- goals

bool AutoPlayer::ignored(const eng::ObjectHandle& o, double now) const {
    for (const Ignored& i : ignored_)
        if (i.until > now && i.object == o) return true;
    return false;
}

void AutoPlayer::chooseGoal(eng::World& world, double now) {
    auto allowed = [this](const BotGoal& g) { return fireOffered_ || g.kind == BotGoalKind::Volume; };
    const bool present = hasGoal_ && senses_.refresh(goal_);
    if (hasGoal_ && !present && goal_.kind == BotGoalKind::Fighter) {
        const eng::SceneObject* o = goal_.object.get();
        const kit::AIHealth* h = o ? o->getComponent<kit::AIHealth>() : nullptr;
        if (h && h->isDead()) {
            ++kills;
            ENG_LOG_DEBUG("autoplay: ", describe(goal_), " is down");
        }
    }
    const bool keep = present && !ignored(goal_.object, now) && allowed(goal_);
    if (keep && now < nextChoice_) return;
    nextChoice_ = now + kChoiceInterval;
    std::erase_if(ignored_, [now](const Ignored& i) { return i.until <= now || !i.object.get(); });

    const BotGoal* best = nullptr;
    for (const BotGoal& g : senses_.look(world, goalVolumeTypes))
        if (allowed(g) && !ignored(g.object, now)) {
            best = &g;
            break;
        }
    if (keep && best && best->object != goal_.object) {
        // An enemy turning up takes over from a volume; otherwise only a much nearer goal of the
        // same sort does, so the bot does not dither between two.
        const bool enemyOverVolume = goal_.kind == BotGoalKind::Volume && best->kind != BotGoalKind::Volume;
        const bool muchNearer = (best->kind == BotGoalKind::Volume) == (goal_.kind == BotGoalKind::Volume) &&
                                best->distance < goal_.distance * kSwitchRatio;
        if (!enemyOverVolume && !muchNearer) return;
    } else if (keep) {
        return;
    }
    if (!best) {
        if (hasGoal_) eng::logInfo("autoplay: nothing left to go for (", kills, " kills so far)");
        hasGoal_ = false;
        return;
    }
    goal_ = *best;
    hasGoal_ = true;
    goalSince_ = progressAt_ = now;
    bestDistance_ = goal_.distance;
    const kit::AIHealth* h = BotSenses::healthOf(goal_);
    lastHealth_ = h ? h->health : 0.f;
    practiceRounds_ = 0;
    nextPath_ = 0;
    stuckInARow_ = 0;
    ENG_LOG_DEBUG("autoplay: going for ", describe(goal_), " ", goal_.distance, " m away");
}

void AutoPlayer::leaveGoal(const char* why, double now, bool failed) {
    ENG_LOG_DEBUG("autoplay: leaving ", describe(goal_), " (", why, ") after ", now - goalSince_, " s");
    ignored_.push_back({goal_.object, now + ignoreFor});
    if (failed) ++goalsGivenUp;
    hasGoal_ = false;
    nextChoice_ = 0;
    input_.fire(false);
}

void AutoPlayer::noteProgress(double now) {
    if (goal_.distance < bestDistance_ - kProgressMetres) {
        bestDistance_ = goal_.distance;
        progressAt_ = now;
    }
    if (const kit::AIHealth* h = BotSenses::healthOf(goal_); h && h->health < lastHealth_) {
        lastHealth_ = h->health;
        progressAt_ = now;
    }
    if (now - progressAt_ > goalTimeout) leaveGoal("no progress", now);
}

// ---------------------------------------------------------------- steering

void AutoPlayer::steer(eng::World& world, double now, float dt) {
    noteProgress(now);
    if (!hasGoal_) return;
    const RigView& rig = senses_.rig();
    const bool shootable = goal_.kind != BotGoalKind::Volume;
    const bool sees = shootable && senses_.canSee(goal_);

    glm::vec3 waypoint = nextWaypoint(world, now);
    const bool engaged = sees && goal_.distance <= (outOfRounds() ? meleeDistance : engageDistance);
    // Aimed shots spread less; up close the hip is quicker and good enough.
    input_.aim(engaged && goal_.distance > aimDistance);
    if (sees) {
        turnTowards(goal_.aimPoint, dt);
    } else {
        // Heading along the path at eye height keeps the walk forward and the view level.
        const glm::vec3 eye = rig.eye();
        turnTowards(flatDistance(waypoint, eye) > 0.1f ? glm::vec3(waypoint.x, eye.y, waypoint.z)
                                                       : eye + rig.crosshair(),
                    dt);
    }

    const bool onTarget = shootable && senses_.crosshairOn(goal_);
    const bool bashing = outOfRounds();
    const bool firing = onTarget && !bashing;
    if (firing != input_.firing())
        ENG_LOG_DEBUG("autoplay: ", firing ? "firing at " : "holding fire on ", describe(goal_));
    input_.fire(firing);
    if (firing) ++shotsHeld;
    // Without rounds the gun's bash is what is left; it reaches a little past meleeDistance.
    const float reach = meleeDistance + 1.f;
    input_.melee(bashing && onTarget && flatDistance(goal_.position, rig.feet()) <= reach);

    const weaponselector* carousel = rig.carousel.get();
    const int clip = carousel ? carousel->currentammo : 0;
    if (goal_.kind == BotGoalKind::Practice) {
        // A practice target does not die: a few rounds spent with the crosshair on it are what
        // the level asks for. Done for good then; it may stand until the level takes it away.
        if (onTarget && clip < lastClip_) ++practiceRounds_;
        if (practiceRounds_ >= kPracticeRounds) {
            leaveGoal("shot", now, false);
            ignored_.back().until = std::numeric_limits<double>::infinity();
            lastClip_ = clip;
            return;
        }
    }
    lastClip_ = clip;

    if (engaged) {
        input_.move(0, 0);
        input_.run(false);
        stuckFrom_ = rig.feet();
        stuckCheckAt_ = now + stuckTime;
    } else {
        walkTowards(waypoint, now, !sees && goal_.distance > runDistance);
    }
    handleAmmo(sees, now);
}

glm::vec3 AutoPlayer::nextWaypoint(eng::World& world, double now) {
    const glm::vec3 feet = senses_.rig().feet();
    if (now >= nextPath_ || glm::distance(pathGoal_, goal_.position) > 1.f) {
        nextPath_ = now + repathInterval;
        pathGoal_ = goal_.position;
        corner_ = 1;
        const eng::NavigationSystem* nav = world.system<eng::NavigationSystem>();
        if (!nav || !nav->mesh() || !nav->calculatePath(feet, goal_.position, path_)) path_.corners.clear();
    }
    while (corner_ < path_.corners.size() && flatDistance(feet, path_.corners[corner_]) < cornerReached)
        ++corner_;
    return corner_ < path_.corners.size() ? path_.corners[corner_] : goal_.position;
}

void AutoPlayer::walkTowards(glm::vec3 point, double now, bool running) {
    const RigView& rig = senses_.rig();
    const glm::vec3 feet = rig.feet();
    if (now < sideStepUntil_) {
        input_.run(false);
        input_.move(sideStepDir_, -0.3f);
        return;
    }
    if (now >= stuckCheckAt_) {
        if (stuckCheckAt_ > 0 && flatDistance(feet, stuckFrom_) < stuckDistance &&
            (input_.horizontal() != 0.f || input_.vertical() != 0.f)) {
            ++timesStuck;
            ++stuckInARow_;
            sideStepDir_ = stuckInARow_ % 2 ? 1.f : -1.f;
            sideStepUntil_ = now + sideStepTime;
            nextPath_ = 0;
            input_.tapJump();
            ENG_LOG_DEBUG("autoplay: stuck at (", feet.x, ", ", feet.z, "), stepping ",
                          sideStepDir_ > 0 ? "right" : "left");
            if (stuckInARow_ >= kStuckGiveUp) leaveGoal("stuck", now);
            stuckFrom_ = feet;
            stuckCheckAt_ = now + stuckTime;
            return;
        }
        stuckInARow_ = 0;
        stuckFrom_ = feet;
        stuckCheckAt_ = now + stuckTime;
    }
    glm::vec3 d = point - feet;
    d.y = 0.f;
    const float length = glm::length(d);
    if (length < 0.05f) {
        input_.move(0, 0);
        return;
    }
    d /= length;
    // The rig walks in the yaw frame of its look camera.
    glm::vec3 forward = rig.crosshair();
    forward.y = 0.f;
    if (glm::length(forward) < 1e-3f) forward = glm::vec3(0, 0, 1);
    forward = glm::normalize(forward);
    const glm::vec3 right(forward.z, 0.f, -forward.x);
    const float h = glm::dot(d, right), v = glm::dot(d, forward);
    input_.move(h, v);
    // Running only goes straight ahead and keeps the gun down: for long walks facing the way.
    input_.run(running && v > kRunAlignment);
}

void AutoPlayer::turnTowards(glm::vec3 point, float dt) {
    const RigView& rig = senses_.rig();
    const playerrotate* yaw = rig.yaw.get();
    const camerarotate* pitch = rig.pitch.get();
    const glm::vec3 d = point - rig.eye();
    if (glm::length(d) < 1e-3f) {
        input_.look(0, 0);
        return;
    }
    // Measured from where the look components are heading, not from where their smoothing has
    // got to, so the bot does not chase the lag and overshoot.
    glm::quat heading = yaw->tRotation;
    if (const eng::Transform* parent = yaw->transform().parent()) heading = parent->rotation() * heading;
    const float haveYaw = yawOf(heading * glm::vec3(0, 0, 1));
    const float havePitch = pitchOf(pitch->tRotation * glm::vec3(0, 0, 1));
    const float step = maxTurnSpeed * dt;
    const float turn = std::clamp(wrapDegrees(yawOf(d) - haveYaw), -step, step);
    const float tilt = std::clamp(std::clamp(pitchOf(d), -kPitchLimit, kPitchLimit) - havePitch, -step, step);
    // The sensitivity the look components will use with what the bot holds now.
    const float sx = input_.aiming() ? yaw->aimSens : yaw->normalSens;
    const float sy = input_.aiming() ? pitch->aimSens : pitch->normalSens;
    input_.look(sx > 0.f ? turn / sx : 0.f, sy > 0.f ? tilt / sy : 0.f);
}

// ---------------------------------------------------------------- ammunition and the interface

bool AutoPlayer::outOfRounds() const {
    const weaponselector* carousel = senses_.rig().carousel.get();
    if (!carousel || carousel->currentammo > 0) return false;
    const size_t slot = static_cast<size_t>(std::max(carousel->currentweapon, 0));
    // A spare count of -1 marks a weapon that uses no rounds.
    return slot < carousel->WeaponsAmmo.size() && carousel->WeaponsAmmo[slot] == 0;
}

void AutoPlayer::handleAmmo(bool fighting, double now) {
    const weaponselector* carousel = senses_.rig().carousel.get();
    if (!carousel || now < nextReload_) return;
    const int clip = carousel->currentammo;
    bestClip_ = std::max(bestClip_, clip);
    // A press that changed nothing (no spare rounds) is not repeated until the clip changes.
    if (clip == clipAtReload_) return;
    if (clip == 0 || (!fighting && clip < bestClip_)) {
        clipAtReload_ = clip;
        ENG_LOG_DEBUG("autoplay: reloading with ", clip, " in the clip");
        input_.tapReload();
        ++reloadsPressed;
        nextReload_ = now + kReloadInterval;
    }
}

namespace {

// "Type.field" split into the registered type and the field's name; false when the type is not
// linked in (that part of the game is not built yet) or the entry is malformed.
bool typeAndField(const std::string& entry, const eng::TypeInfo*& type, eng::Name& field) {
    const size_t dot = entry.find('.');
    if (dot == std::string::npos) return false;
    type = peers::typeNamed(std::string_view(entry).substr(0, dot));
    field = eng::Name(std::string_view(entry).substr(dot + 1));
    return type != nullptr;
}

} // namespace

void AutoPlayer::readInterface(eng::World& world) {
    const double now = world.clock().realtimeSinceStartup();
    if (now < nextUiCheck_) return;
    nextUiCheck_ = now + kUiInterval;
    const eng::TypeInfo* type = nullptr;
    eng::Name field;

    bool offered = true;
    for (const std::string& entry : fireControls) {
        if (!typeAndField(entry, type, field)) continue;
        for (eng::Component* c : world.findAll(*type)) {
            bool anyShown = false, any = false;
            for (size_t i = 0;; ++i) {
                eng::SceneObject* control = peers::readObject(c, field, i);
                if (!control) break;
                any = true;
                anyShown = anyShown || control->activeInHierarchy();
            }
            if (any && !anyShown) offered = false;
        }
    }
    if (offered != fireOffered_)
        ENG_LOG_DEBUG("autoplay: the fire controls are ", offered ? "back" : "hidden");
    fireOffered_ = offered;

    for (const std::string& rule : highlights) {
        // "Type.field" taps the first button inside the shown object; "Type.field>path" taps the
        // button at that path instead (a hint that points at a button elsewhere on screen).
        const size_t arrow = rule.find('>');
        const std::string entry = rule.substr(0, arrow);
        if (!typeAndField(entry, type, field)) continue;
        for (eng::Component* c : world.findAll(*type)) {
            eng::SceneObject* shown = peers::readObject(c, field);
            if (!shown || !shown->activeInHierarchy()) continue;
            eng::SceneObject* where = arrow == std::string::npos ? shown : world.find(rule.substr(arrow + 1));
            eng::Button* button = where ? where->getComponentInChildren<eng::Button>() : nullptr;
            if (!button || !button->isInteractable()) continue;
            // One tap per showing: the same button again only if the level still asks a while on.
            if (button->object().handle() == lastTapped_ && now < lastTapAt_ + kRetapSeconds) continue;
            ENG_LOG_DEBUG("autoplay: tapping '", button->object().path(), "' (", rule, ")");
            if (eng::UiSystem::of(world).tap(button->object())) {
                lastTapped_ = button->object().handle();
                lastTapAt_ = now;
            }
        }
    }
}

} // namespace game
