/*
 * Awake prefers an animator on its own object over the one set in the scene. Once id is 1, Start
 * does not enable it again.
 */
#include "game/mission/scripting/enable_animator.h"

namespace game {

void EnableAnimator::Awake() {
    if (auto* own = getComponent<eng::Animator>()) animator = eng::Handle<eng::Animator>(own);
}

void EnableAnimator::Start() {
    if (id != 0) return;
    if (eng::Animator* a = animator.get()) a->setEnabled(true);
    id = 1;
}

void EnableAnimator::OnDisable() {
    if (eng::Animator* a = animator.get()) a->setEnabled(false);
}

} // namespace game
