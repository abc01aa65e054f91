#pragma once
// Marks a fighter of the player's side: with isFriend it takes no damage at all, and the
// player's auto fire does not shoot at it.

#include "engine/core/reflect.h"

namespace game {

class FriendChecker : public eng::Component {
public:
    bool isFriend = false;
    bool isEnemy = false;

    ENG_COMPONENT(FriendChecker, eng::Component, ENG_FIELDS(isFriend, isEnemy))
};

} // namespace game
