#pragma once
// What a gameplay scene started on its own (no menu before it) plays. Such a start has no
// cross-scene state (MMStatsHolder); makeState() makes it with these selections. The level
// manager does so on creation when none exists (Solo, environment 0, level 0, easy unless set).
// The front end sets the selections from its command line and makes the state before the first
// scene loads, so that every object of that scene, the player rig among them, reads the chosen
// difficulty and mode on creation, whichever comes first in the scene.

#include "engine/core/engine_system.h"
#include "engine/core/world.h"

#include <string>

namespace game {

class MMStatsHolder;

struct DirectStartSelections {
    int mode = 0;       // selectedMode: 0 Solo .. 4 Survival
    int env = 0;        // selectedEnvID: 0..6
    int level = 0;      // selectedLevelID: 0..41
    int difficulty = 0; // selectedDifficulty: 0 easy, 1 medium, 2 hard
};

// The valid ranges of the selections, for the front end's checks.
inline constexpr int kLastMode = 4;
inline constexpr int kLastEnvironment = 6;
inline constexpr int kLastLevel = 41;
inline constexpr int kLastDifficulty = 2;

// World-scoped holder of the selections (an engine system only so that it lives and dies with
// its World; it takes part in no frame phase).
class DirectStart : public eng::EngineSystem {
public:
    explicit DirectStart(eng::World&) {}
    static DirectStart& of(eng::World& world) { return world.ensureSystem<DirectStart>(); }
    // The selections set for this world, or the defaults when nobody set any.
    static DirectStartSelections selectionsOf(const eng::World& world);
    // The cross-scene state of a direct start, made now: the world's selections, the list of
    // environment scenes, and the saved data's first-run values (the start-up scenes that write
    // them were skipped). Call only when MMStatsHolder::Instance is empty.
    static MMStatsHolder& makeState(eng::World& world);

    DirectStartSelections selections;
};

// The gameplay scene of an environment (0..6): "GamePlay_Env_1" .. "GamePlay_Env_7".
std::string gameplaySceneName(int env);

} // namespace game
