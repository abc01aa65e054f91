/*
 * Turns a hit into a request to the level manager for a floating number, unless the object reads
 * as dead. The amount is ignored, since the manager rolls the number it shows.
 */
#include "game/mission/floating_damage_numbers.h"

#include "game/mission/game_manager_script.h"
#include "game/mission/peer_lookup.h"

namespace game {

void FloatingDamageNumbers::Damage(float /*amount*/) {
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm) return;
    static const eng::Name kDead("dead");
    float dead = 0.f;
    if (peers::readNumber(peers::withField(&object(), kDead), kDead, dead) && dead != 0.f) return;
    gm->TriggerFloatingDamage(&object(), gm->headShot ? 1 : 0);
}

} // namespace game
