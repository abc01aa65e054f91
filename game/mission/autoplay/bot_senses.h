#pragma once
// What the bot sees of the level each frame: the player rig it plays, and the things it may go
// for, nearest first:
//   - fighters: a kit::AITarget hostile to the rig's own target (team 0) whose kit::AIHealth
//     lives (the game's FighterHealth counts, it derives from it);
//   - practice targets: active objects tagged "DemoEnemy" (the first mission's tutorial);
//   - goal volumes: active trigger volumes of the given component types (tutorial triggers, end
//     detectors), not yet used (their bool field `isOnce` still false).
// Everything is read, nothing is changed. The rig's parts are found by type, the level's
// scripted volumes by type name, as they are built in libraries above this one.

#include "engine/core/handle.h"
#include "engine/core/name.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace eng {
class TypeInfo;
}

namespace kit {
class AITarget;
class AIHealth;
} // namespace kit

namespace game {

class playercontroller;
class playerrotate;
class camerarotate;
class raycastfire;
class weaponselector;

// The rig's parts the bot reads. Valid while `body` is.
struct RigView {
    eng::Handle<playercontroller> body;
    eng::Handle<playerrotate> yaw;   // on the body
    eng::Handle<camerarotate> pitch; // on the look camera
    eng::Handle<raycastfire> firer;  // the crosshair: shots start here, along its forward axis
    eng::Handle<weaponselector> carousel;
    eng::Handle<kit::AITarget> team; // the rig's own target

    bool valid() const;
    glm::vec3 feet() const;
    glm::vec3 eye() const;
    glm::vec3 crosshair() const; // unit, world
};

enum class BotGoalKind { Fighter, Practice, Volume };

struct BotGoal {
    BotGoalKind kind = BotGoalKind::Fighter;
    eng::ObjectHandle object;
    glm::vec3 position{0.f};                   // where to walk: the feet of a fighter, the centre of a volume
    glm::vec3 aimPoint{0.f};                   // where to shoot (fighters and practice targets)
    float distance = 0.f;                      // straight, from the rig's feet
    const eng::TypeInfo* volumeType = nullptr; // the component that makes a volume a goal
};

class BotSenses {
public:
    // The rig of the level, found again when the last one is gone. False without one.
    bool findRig(eng::World& world);
    const RigView& rig() const { return rig_; }

    // Everything the bot may go for now: fighters and practice targets nearest first, then goal
    // volumes nearest first (the bot takes a volume once no enemy is left for it). `volumeTypes`
    // names the components that make a trigger collider's object a goal volume.
    const std::vector<BotGoal>& look(eng::World& world, const std::vector<std::string>& volumeTypes);
    // The same goal again this frame (alive, active, unused), refreshed; false when it is gone.
    bool refresh(BotGoal& goal) const;

    // Whether a ray from the eye to the goal's aim point reaches it first.
    bool canSee(const BotGoal& goal) const;
    // Whether the crosshair ray (the firer's mask and range) hits the goal first.
    bool crosshairOn(const BotGoal& goal) const;
    // Whether this collider's object belongs to the goal.
    static bool belongsTo(const eng::RaycastHit& hit, const BotGoal& goal);

    // The living health of a fighter goal, or null.
    static kit::AIHealth* healthOf(const BotGoal& goal);

private:
    bool fighterGoal(kit::AITarget& target, BotGoal& out) const;
    bool practiceGoal(eng::SceneObject& object, BotGoal& out) const;
    bool volumeGoal(eng::Component& volume, BotGoal& out) const;
    bool firstHit(glm::vec3 from, glm::vec3 to, eng::RaycastHit& hit) const;

    RigView rig_;
    std::vector<BotGoal> goals_;
};

} // namespace game
