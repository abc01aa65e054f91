/*
 * Two operations without arguments, callable by name from scene events; both do nothing when anim
 * is empty.
 */
#include "game/mission/scripting/turn_off_animator.h"

namespace game {

void TurnOffAnimator::EnableAnimator() {
    if (eng::Animator* a = anim.get()) a->setEnabled(true);
}

void TurnOffAnimator::DisableAnimator() {
    if (eng::Animator* a = anim.get()) a->setEnabled(false);
}

} // namespace game
