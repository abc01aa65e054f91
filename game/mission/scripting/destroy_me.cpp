/*
 * Start passes the delay to the engine's destroy, so nothing counts time here.
 */
#include "game/mission/scripting/destroy_me.h"

#include "engine/core/world.h"

namespace game {

void destroy_me::Start() {
    eng::destroy(&object(), time_to_destroy);
}

} // namespace game
