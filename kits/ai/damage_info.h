#pragma once
// Who hurt whom. Damage travels as the message "Damage" with a float amount, sent upwards from
// the collider a shot or blast hit, so any component with a Damage(float) operation can take it.
// Senders that know more (a fighter's bullet, a player shot that wants the kill credited) send
// through sendDamage(): for the length of that call every receiver can read the whole record
// with currentDamage(). A plain "Damage" message carries no record; receivers then see null.

#include "engine/core/handle.h"

#include <glm/vec3.hpp>

namespace eng {
class SceneObject;
}

namespace kit {

inline constexpr int kNoShooter = -1;
inline constexpr int kNoTeam = -1;

struct DamageInfo {
    float amount = 0.f;
    int shooterId = kNoShooter; // the shooter's own number (a roster index); game-defined
    eng::ObjectHandle shooter;  // the shooting body (a fighter's root, the player)
    int shooterTeam = kNoTeam;  // the shooter's team, when it has one
    glm::vec3 point{0.f};       // world hit point
    glm::vec3 direction{0.f};   // the shot's direction (not necessarily unit length)
    bool headshot = false;      // set by the hit volume that took it
};

// Sends "Damage" upwards from `hit` with info.amount while `info` is readable through
// currentDamage(). Returns whether anything answered.
bool sendDamage(eng::SceneObject& hit, const DamageInfo& info);

// The record of the damage being delivered now, or null outside sendDamage() / DamageScope.
const DamageInfo* currentDamage();

// Makes `info` the current record for its lifetime, for senders that deliver damage their own
// way (a direct call, a message of another name). Scopes nest.
class DamageScope {
public:
    explicit DamageScope(const DamageInfo& info);
    ~DamageScope();
    DamageScope(const DamageScope&) = delete;
    DamageScope& operator=(const DamageScope&) = delete;

private:
    const DamageInfo* previous_;
};

} // namespace kit
