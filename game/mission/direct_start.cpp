/*
 * Stands in for the menu when a gameplay scene starts alone. makeState writes the first-run
 * values, creates the MMStatsHolder, copies into it what selectionsOf returns, and fills its scene
 * list through gameplaySceneName.
 */
#include "game/mission/direct_start.h"

#include "engine/core/log.h"
#include "engine/store/store_module.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"

namespace game {

DirectStartSelections DirectStart::selectionsOf(const eng::World& world) {
    // This lookup only reads, so asking for the selections does not create the system, while of()
    // does.
    const DirectStart* s = world.system<DirectStart>();
    return s ? s->selections : DirectStartSelections{};
}

MMStatsHolder& DirectStart::makeState(eng::World& world) {
    writeFirstRunValues(eng::prefs(), world.random());
    eng::SceneObject* o = world.createObject("MMStatsHolder");
    auto* msh = o->addComponent<MMStatsHolder>();
    const DirectStartSelections chosen = selectionsOf(world);
    msh->selectedMode = chosen.mode;
    msh->selectedEnvID = chosen.env;
    msh->selectedLevelID = chosen.level;
    msh->selectedDifficulty = chosen.difficulty;
    // As the menu's list: the seven environments, then TDM maps 8-10, played in the docks, city
    // and desert scenes.
    for (int env = 0; env <= kLastEnvironment; ++env)
        msh->envSceneName.push_back(gameplaySceneName(env));
    // These become list entries 7 to 9: GamePlay_Env_2, GamePlay_Env_5 and GamePlay_Env_1.
    for (int env : {1, 4, 0})
        msh->envSceneName.push_back(gameplaySceneName(env));
    eng::logInfo("gameplay scene started without the menu: playing mode ", chosen.mode, ", environment ",
                 chosen.env, ", level ", chosen.level, ", difficulty ", chosen.difficulty);
    return *msh;
}

// Scene names count from 1 and env from 0, so env 6 gives GamePlay_Env_7.
std::string gameplaySceneName(int env) {
    return "GamePlay_Env_" + std::to_string(env + 1);
}

} // namespace game
