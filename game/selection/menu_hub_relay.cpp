/*
 * Forwards the name with an empty argument and ignores the result.
 */
#include "game/selection/menu_hub_relay.h"

#include "game/selection/menu_hub.h"

namespace game {

void MenuHubRelay::Relay(std::string op) {
    menu_hub::call(op);
}

} // namespace game
