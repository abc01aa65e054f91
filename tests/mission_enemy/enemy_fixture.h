#pragma once
// A small level for the fighters: a solid, walkable floor, the cross-scene state with the
// chosen mode and difficulty (or none), a level manager with its kill counter and stickers,
// and fighters from the game's templates.

#include "game/mission/enemy/enemy_wrapper_script.h"
#include "game/mission/enemy/fighter_health.h"
#include "game/mission/game_manager_script.h"

#include "engine/testing/scenario.h"

#include <string>
#include <string_view>

namespace enemytest {

struct LevelSetup {
    int mode = 0;
    int difficulty = 0;
    bool withState = true;   // false: no cross-scene state
    bool withManager = true; // a level manager (it makes a cross-scene state when none exists)
    int target = 4;          // enemies to kill
};

// Counts the game's static death notifications while it lives.
class DeathCounter {
public:
    DeathCounter();
    ~DeathCounter();
    int enemyDeaths = 0, ctfDeaths = 0, credited = 0;

private:
    eng::Signal<>::Id enemy_, ctf_;
    eng::Signal<game::FighterHealth&, int>::Id any_;
};

class EnemyLevel {
public:
    explicit EnemyLevel(LevelSetup setup = {});

    eng::test::Scenario s;
    game::GameManagerScript* gm = nullptr;

    // A fighter from templates/enemies/<name>.json, standing at `at`.
    eng::SceneObject& spawn(std::string_view name = "PistolEnemy", glm::vec3 at = glm::vec3(0.f));
    static game::FighterHealth& health(eng::SceneObject& fighter);
    static game::EnemyWrapperScript& wrapper(eng::SceneObject& fighter);
    // A hit of `amount` on the fighter's body part (as its hit volume takes a shot).
    static void hit(eng::SceneObject& fighter, float amount, std::string_view part = "Chest");
    int playerKills() const;
    // One-shots the audio manager started since the last call.
    int voicesPlayed();
    std::string counterText() const;
    bool stickerShown() const;
    std::string stickerText() const;

private:
    int spawned_ = 0;
};

} // namespace enemytest
