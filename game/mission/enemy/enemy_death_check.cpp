/*
 * Removes the minimap marker, then calls the battleground by name, reporting the kill before
 * asking for the next fighter; without a battleground only the marker goes.
 */
#include "game/mission/enemy/enemy_death_check.h"

#include "game/mission/peer_lookup.h"

#include "kits/effects/mini_map_marker.h"

#include "engine/core/world.h"

namespace game {

void EnemyDeathCheck::CallToSpawnEnemy() {
    if (kit::MiniMapMarker* marker = getComponent<kit::MiniMapMarker>()) eng::destroy(marker);
    if (eng::Component* battleground = peers::findFirst("CustomGameController")) {
        peers::call(battleground, eng::Name("EnemyKilled"));
        peers::call(battleground, eng::Name("SpawnSingleEnemy"));
    }
}

} // namespace game
