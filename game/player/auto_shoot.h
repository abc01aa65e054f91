#pragma once
// AutoShoot: with auto-fire on ("isAutoFire" = 1), fires the weapons of a weapon list by
// itself while its forward ray rests on an enemy: a collider tagged "Flesh" or "HitBox" whose
// hit volume has a living health owner that is not a friend. Used by the second player body;
// the own rig's auto-fire lives in its hitscan firer.
//
// The weapon list is an object whose children are the weapons in order; each active one gets
// the message "Fire". The hit volume is the AI kit's AIHitBox on the collider's object, its
// health owner that volume's AIHealth; the friend marker is a FriendChecker with "isFriend" on
// the health's object or above it.

#include "engine/core/reflect.h"

namespace game {

class AutoShoot : public eng::Component {
public:
    float range = 100.f; // kept for scene files; the ray is unbounded
    eng::ObjectHandle weaponList;

    void Update() override;

    ENG_COMPONENT(AutoShoot, eng::Component, ENG_FIELDS(range, weaponList))

private:
    bool restsOnEnemy() const;
};

} // namespace game
