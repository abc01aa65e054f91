#include "game/shell/gameplay_statistic.h"

#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"

namespace game {

void GameplayStatistic::OnEnable() {
    // Scene loads already run on the frame thread in steps behind the loading screen, so
    // there is no background loading priority to lower here.
    eng::SettingsStore& store = eng::prefs();
    if (isCleared) store.deleteAll();
    writeFirstRunValues(store, eng::World::require().random());
}

}  // namespace game
