/*
 * Uses currentTut both as page index and as end mark: a value outside the list stores the seen
 * flag and closes the tutorial. Activation and page moves work through delayed calls by name.
 */
#include "game/mission/scripting/finger_pinch_tut.h"

#include "engine/core/scene_object.h"
#include "engine/store/store_module.h"
#include "game/mission/scripting/script_util.h"

namespace game {

void FingerPinchTut::OnEnable() {
    if (eng::prefs().getInt(kSeenKey) != 0) {
        object().setActive(false);
        return;
    }
    invoke("ShowTutorial", 1.f);
}

void FingerPinchTut::ShowTutorial() {
    if (currentTut >= 0 && currentTut < static_cast<int>(Tutorials.size())) {
        scripting::setActive(Tutorials[static_cast<size_t>(currentTut)], true);
        return;
    }
    // With three pages, MoveToNextTut(3) ends up here; a negative index or an empty list does too.
    eng::prefs().setInt(kSeenKey, 1);
    object().setActive(false);
}

void FingerPinchTut::MoveToNextTut(int index) {
    invoke("HideAllTuts", 1.f);
    currentTut = index;
    // The old page goes after 1 s and the next comes at 3 s, leaving 2 s with no page.
    invoke("ShowTutorial", 3.f);
}

void FingerPinchTut::HideAllTuts() {
    scripting::setActive(Tutorials, false);
}

} // namespace game
