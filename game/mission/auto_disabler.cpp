#include "game/mission/auto_disabler.h"

#include "engine/core/scene_object.h"
#include "game/mission/game_manager_script.h"

namespace game {

void AutoDisabler::OnEnable() {
    if (isDestroy) startSequence(hideLater());
}

eng::Sequence AutoDisabler::hideLater() {
    co_await eng::WaitForSeconds(time);
    if (isHeadshotAnim) {
        if (!shrunk_) shownScale_ = transform().localScale();
        shrunk_ = true;
        transform().setLocalScale(glm::vec3(0.f));
        invoke("DisablingHeadshotIcon", 2.f);
        co_return;
    }
    if (GameManagerScript* gm = GameManagerScript::Instance.get()) gm->headShot = false;
    object().setActive(false);
}

void AutoDisabler::DisablingHeadshotIcon() {
    object().setActive(false);
    // Back to full size for the next time it is shown; hidden, the size cannot be seen.
    if (shrunk_) transform().setLocalScale(shownScale_);
    shrunk_ = false;
}

} // namespace game
