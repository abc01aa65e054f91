#pragma once
// GamePlay_Env_1 entered the way the menu enters it (mode, environment and level in the
// cross-scene state, a fresh install's saved data), with analytics written to a scratch folder,
// and the ways a level ends: the complete or failed screen raised with a given score.

#include "engine/testing/scenario.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/results/mission_complete_handler_script.h"
#include "game/mission/results/mission_failed_handler_script.h"
#include "game/mission/ui_manager_script.h"

#include <filesystem>
#include <string>
#include <vector>

namespace resultstest {

struct Entry {
    int mode = 0;
    int env = 0;
    int level = 0;
    uint64_t seed = 1;
};

class ResultLevel {
public:
    explicit ResultLevel(Entry entry = {});
    // Plays another level in the same run: the saved data keeps what the last one left.
    void play(Entry entry);

    eng::test::Scenario s;
    game::GameManagerScript& gm() const;
    game::UIManagerScript& ui() const;
    game::MissionCompleteHandlerScript& complete() const;
    game::MissionFailedHandlerScript& failed() const;
    eng::SceneObject& hud(std::string_view path) const;
    bool shown(std::string_view uiPath) const;
    std::string text(std::string_view uiPath) const;

    // Sets the level's score and raises the screen (1 complete, 2 failed) at once.
    void finish(int screen, int kills, int headshots);
    // Real-time frames until the screen's coin count has run (0.05 s a round, ten rounds).
    void runCoinCount();

    std::vector<std::string> analyticsTexts() const;
    int count(const std::string& analyticsText) const;

private:
    std::filesystem::path dataDir_;
};

} // namespace resultstest
