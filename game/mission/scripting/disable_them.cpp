/*
 * Publishes this component as the shared instance; a later one's Start replaces it.
 */
#include "game/mission/scripting/disable_them.h"

namespace game {

void DisableThem::Start() {
    instance = eng::Handle<DisableThem>(this);
}

} // namespace game
