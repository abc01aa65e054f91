/*
 * Start launches a sequence that enables the Animator after the wait; the Animator has to be
 * disabled beforehand for this to hold it.
 */
#include "game/mission/enemy/deactivate_duck.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"

namespace game {

void DeactivateDuck::Start() {
    startSequence(enableLater());
}

eng::Sequence DeactivateDuck::enableLater() {
    co_await eng::WaitForSeconds(5.f);
    if (eng::Animator* anim = getComponent<eng::Animator>()) anim->setEnabled(true);
}

} // namespace game
