/*
 * Helpers that switch scene objects, read the level choice, build and send progression texts and
 * pay coins. Each call resolves its handles afresh and skips any that give null, so callers can
 * pass empty ones. payCoins is the only step that spans frames, and it leaves the counting to
 * countCoinsSequence.
 */
#include "game/mission/results/result_steps.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/services/analytics.h"
#include "engine/services/services_module.h"
#include "engine/store/store_module.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/scene_flow.h"

namespace game::results {

void setActive(const eng::ObjectHandle& h, bool active) {
    if (eng::SceneObject* o = h.get()) o->setActive(active);
}

void setActiveAll(const std::vector<eng::ObjectHandle>& list, bool active) {
    for (const eng::ObjectHandle& h : list)
        setActive(h, active);
}

void setText(const eng::Handle<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.get()) t->text = value;
}

LevelChoice currentLevel() {
    LevelChoice c;
    if (const MMStatsHolder* mm = MMStatsHolder::Instance.get()) {
        c.mode = mm->selectedMode;
        c.env = mm->selectedEnvID;
        c.level = mm->selectedLevelID;
    }
    return c;
}

// Levels count from 0 but are shown from 1: label "Solo Env ", env 2, level 0 and outcome "Won"
// give "Solo Env 2 Level 1 Won".
std::string progressionText(const std::string& label, int env, int level, const char* outcome) {
    return label + std::to_string(env) + " Level " + std::to_string(level + 1) + " " + outcome;
}

void sendProgression(const std::string& text) {
    eng::ServicesModule::of(eng::World::require())
        .analytics()
        .progressionEvent(eng::ProgressionStatus::Start, text);
}

eng::Sequence payCoins(int amount, eng::Handle<eng::Text> counter) {
    eng::SettingsStore& store = eng::prefs();
    // The balance is raised before this sequence's first wait, so stopping it during the count
    // does not lose the payment.
    store.setInt(keys::kHaveCoins, store.getInt(keys::kHaveCoins) + amount);
    co_await countCoinsSequence(amount, counter, +1);
}

} // namespace game::results
