#pragma once
// Something fighters can see, aim at and fight: every fighter carries one, and so does the
// player (or an objective fighters should go for). Its team decides who is friend or foe: two
// targets are friends when they share a team or either lists the other's team as allied;
// otherwise they are hostile. Fighters only ever pick hostile targets that are active and
// enabled; a fighter's health disables its target when it dies.

#include "engine/core/reflect.h"

#include <glm/vec3.hpp>

#include <vector>

namespace kit {

class AITarget : public eng::Component {
public:
    int team = 0;                        // 0 and up; any numbering the game likes
    std::vector<int> alliedTeams;        // other teams this one never fights
    glm::vec3 aimOffset{0.f, 1.2f, 0.f}; // the point aimed at, in the object's local space

    glm::vec3 aimPoint() const;
    bool isFriendOf(int otherTeam) const;
    // Friends unless both sides agree they are not: the allied list of either side counts.
    bool isFriendOf(const AITarget& other) const { return isFriendOf(other.team) || other.isFriendOf(team); }
    bool isHostileTo(const AITarget& other) const { return &other != this && !isFriendOf(other); }
    // Active, enabled, and so a possible target.
    bool targetable() const { return isActiveAndEnabled(); }

    // The target a body belongs to: on the object or the nearest ancestor.
    static AITarget* of(eng::SceneObject& object);

    ENG_COMPONENT(AITarget, eng::Component, ENG_FIELDS(team, alliedTeams, aimOffset))
};

} // namespace kit
