/*
 * Hides all pop-ups, then activates one of the first two; with fewer than two entries none is
 * shown.
 */
#include "game/mission/pause_screen.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace game {

void PauseScreen::OnEnable() {
    for (const eng::ObjectHandle& h : popups)
        if (eng::SceneObject* o = h.get()) o->setActive(false);
    if (popups.size() < 2) return;
    if (eng::SceneObject* o = popups[static_cast<size_t>(eng::random().range(0, 2))].get())
        o->setActive(true);
}

} // namespace game
