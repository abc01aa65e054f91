/*
 * Keeps one holder alive across scene loads and runs the coin counters. Adding coins changes the
 * stored total here, while the reduction path only animates the text.
 */
#include "game/shell/mm_stats_holder.h"

#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_handler_script.h"

namespace game {

void MMStatsHolder::Awake() {
    eng::World& world = eng::World::require();
    // The first copy registers itself; a later one finds another live instance and destroys its
    // own object, so the selections already made survive.
    if (!Instance.get()) {
        world.keepAcrossLoads(&object());
        Instance = eng::Handle<MMStatsHolder>(this);
    } else if (Instance.get() != this) {
        world.destroy(&object());
    }
    shs = eng::Handle<SoundHandlerScript>(world.findFirst<SoundHandlerScript>());
}

eng::Sequence MMStatsHolder::AddTotalCoins(int amount, eng::Handle<eng::Text> achievedCoinsTM) {
    eng::SettingsStore& store = eng::prefs();
    // Stored before the first suspension, so stopping the sequence early cuts short the counting
    // but not the payment.
    store.setInt(keys::kHaveCoins, store.getInt(keys::kHaveCoins) + amount);
    co_await countCoinsSequence(amount, achievedCoinsTM, +1);
}

void MMStatsHolder::ReductAmountM(int amount, eng::Handle<eng::Text> achievedCoinsTM) {
    startSequence(ReductCash(amount, achievedCoinsTM));
}

eng::Sequence MMStatsHolder::ReductCash(int amount, eng::Handle<eng::Text> achievedCoinsTM) {
    co_await countCoinsSequence(amount, achievedCoinsTM, -1);
}

}  // namespace game
