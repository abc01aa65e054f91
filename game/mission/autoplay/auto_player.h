#pragma once
// AutoPlayer: a bot that plays a level through the player's own controls. Each frame (after
// everyone's Update, so it sees the frame's outcome) it reads the level (BotSenses), picks the
// nearest goal (a hostile fighter, a practice target, then a goal volume once no enemy is left)
// and works the rig only through the named inputs a player's controls drive (BotInput):
//   - walks ("Horizontal", "Vertical"; "Run1" on long stretches) along a navigation-mesh path to the goal, or
//   straight
//     when the level has no mesh, and stops to shoot once it sees a fighter within engageDistance;
//   - turns ("Mouse X", "Mouse Y") towards the goal's aim point at most maxTurnSpeed;
//   - holds "Aim" at a fighter it stands and shoots at from afar;
//   - holds "Fire1" while the crosshair ray (the firer's own mask and range) hits the goal;
//   - presses "Reload" when the clip is empty, and tops it up between fights; with no rounds
//     left at all it walks up to the fighter and holds "Melee" (the weapon's bash);
//   - taps the on-screen buttons a tutorial highlights (UiSystem::tap, the pointer path), and
//     shoots only while the level offers fire controls (a tutorial may hide them for a while).
// It is robust against the level: a walk that makes no headway for stuckTime seconds becomes a
// side step and a jump, and a goal that sees no progress for goalTimeout seconds (no damage
// done, no distance gained) is left alone for ignoreFor seconds. Decisions go to the debug log.
//
// It never writes health, positions or the rig's fields. A level's end (the mission complete
// or failed screen) is logged with the game time and frames it took; with quitOnResult the bot
// then asks the app to end, quitDelay seconds of real time later.
//
// The app attaches one to a World with attach(); it lives across scene loads and plays whatever
// gameplay scene holds a player rig, idle elsewhere.

#include "engine/core/reflect.h"
#include "engine/nav/nav_types.h"
#include "game/mission/autoplay/bot_input.h"
#include "game/mission/autoplay/bot_senses.h"

#include <glm/vec3.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace game {

class AutoPlayer : public eng::Component {
public:
    // ---- tuning
    float engageDistance = 18.f; // metres: stands and shoots at a visible fighter this close
    float runDistance = 12.f;    // metres: runs to a goal it cannot see farther than this
    float aimDistance = 8.f;     // metres: holds "Aim" at an engaged fighter farther than this
    float meleeDistance = 2.f;   // metres: with no rounds left it closes in this far and bashes
    float maxTurnSpeed = 300.f;  // degrees per second of look input
    float goalTimeout = 25.f;    // seconds on one goal without progress before giving it up
    float ignoreFor = 20.f;      // seconds a given-up goal is left alone
    float stuckTime = 1.2f;      // seconds of walking...
    float stuckDistance = 0.3f;  // ...with less headway than this (metres) is being stuck
    float sideStepTime = 0.8f;   // seconds of the side step out of it
    float repathInterval = 0.5f; // seconds between path queries
    float cornerReached = 0.7f;  // metres from a path corner at which it heads for the next
    bool quitOnResult = false;   // ask the app to end once a result screen is up
    float quitDelay = 3.f;       // real seconds from the result screen to the quit
    // Components that make a trigger volume a goal to walk into once no enemy is left.
    std::vector<std::string> goalVolumeTypes{"TriggeringFireTutorial", "Env_1Level10EndDetectorScript"};
    // On-screen requests a level may make, as "Type.field" (an object field of a component):
    // while that object is shown, the bot taps the first interactable button inside it; with
    // "Type.field>path" it taps the button at that object path instead (a hint pointing at a
    // button elsewhere). By default: the tutorial's look hint (its OK), its weapon hint (the
    // HUD's weapon button) and, once that screen is open, the weapon screen's exit.
    std::vector<std::string> highlights{
        "TutorialHandlerScript.lookAreaTutorial",
        "TutorialHandlerScript.weaponSwitcherTutorial>InLevelUI/HUD/WeaponButton",
        "InGAmeWeaponSelectionHandler.btnExit"};
    // Fire controls a level may hide, as "Type.field" (an object or object-list field): while
    // such a component is there and none of its objects is shown, a player could not shoot, so
    // neither does the bot (it leaves enemies and practice targets alone meanwhile).
    std::vector<std::string> fireControls{"TutorialHandlerScript.btnFire"};

    // ---- what happened (read by tests and the end-of-level line)
    int kills = 0;     // fighters that went down while the bot was on them
    int shotsHeld = 0; // frames with "Fire1" held
    int reloadsPressed = 0;
    int goalsGivenUp = 0;
    int timesStuck = 0;
    int result = 0;           // 0 playing, 1 mission complete, 2 mission failed
    double playSeconds = 0.0; // game seconds from the rig's first frame to the result
    double wallSeconds = 0.0; // wall-clock seconds over the same span
    int playFrames = 0;

    // A bot on an object that survives scene loads, in this World.
    static AutoPlayer& attach(eng::World& world, bool quitOnResult);

    void LateUpdate() override;
    void OnDisable() override;

    ENG_COMPONENT(AutoPlayer, eng::Component,
                  ENG_FIELDS(engageDistance, runDistance, aimDistance, meleeDistance, maxTurnSpeed,
                             goalTimeout, ignoreFor, stuckTime, stuckDistance, sideStepTime, repathInterval,
                             cornerReached, quitOnResult, quitDelay, goalVolumeTypes, highlights,
                             fireControls, kills, shotsHeld, reloadsPressed, goalsGivenUp, timesStuck, result,
                             playSeconds, wallSeconds, playFrames))

private:
    struct Ignored {
        eng::ObjectHandle object;
        double until;
    };

    bool levelOver(eng::World& world);
    void chooseGoal(eng::World& world, double now);
    bool ignored(const eng::ObjectHandle& o, double now) const;
    // Leaves the goal alone for ignoreFor seconds; `failed` counts it in goalsGivenUp.
    void leaveGoal(const char* why, double now, bool failed = true);
    void noteProgress(double now);
    void steer(eng::World& world, double now, float dt);
    glm::vec3 nextWaypoint(eng::World& world, double now);
    void walkTowards(glm::vec3 point, double now, bool running);
    void turnTowards(glm::vec3 point, float dt);
    void handleAmmo(bool fighting, double now);
    // The weapon in hand has no round in the clip and none to spare.
    bool outOfRounds() const;
    // Taps highlighted buttons and notes whether the fire controls are offered; twice a second
    // of real time.
    void readInterface(eng::World& world);

    BotSenses senses_;
    BotInput input_;
    bool hasGoal_ = false;
    BotGoal goal_;
    std::vector<Ignored> ignored_;
    double goalSince_ = 0, progressAt_ = 0, nextChoice_ = 0;
    float bestDistance_ = 0, lastHealth_ = 0;
    bool sawGoal_ = false;

    eng::NavPath path_;
    size_t corner_ = 0;
    double nextPath_ = 0;
    glm::vec3 pathGoal_{0.f};

    glm::vec3 stuckFrom_{0.f};
    double stuckCheckAt_ = 0, sideStepUntil_ = 0;
    float sideStepDir_ = 1.f;
    int stuckInARow_ = 0;

    int bestClip_ = 0, clipAtReload_ = -1;
    double nextReload_ = 0, nextUiCheck_ = 0;
    bool fireOffered_ = true;
    eng::ObjectHandle lastTapped_;
    double lastTapAt_ = -1e9;

    bool playing_ = false;
    eng::Handle<playercontroller> playedRig_; // the rig of the level being played
    double startTime_ = 0, resultRealTime_ = -1;
    int practiceRounds_ = 0, lastClip_ = 0;
    uint64_t startFrame_ = 0;
    std::chrono::steady_clock::time_point startWall_{};
};

} // namespace game
