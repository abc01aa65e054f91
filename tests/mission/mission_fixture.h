#pragma once
// The first gameplay scene on a hand-driven clock, entered the way the menu enters it: the
// cross-scene state carries the chosen mode, environment and level (or is missing, for a scene
// started on its own), the store holds a fresh install's values and analytics writes to a
// scratch folder so the "Started" texts can be read back.

#include "engine/core/reflect.h"
#include "engine/testing/scenario.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/ui_manager_script.h"

#include <filesystem>
#include <string>
#include <vector>

namespace missiontest {

struct Entry {
    int mode = 0;
    int env = 0;
    int level = 0;
    bool fromMenu = true; // false: no cross-scene state, as when the scene is started directly
    uint64_t seed = 1;
};

// Analytics of the scenario's world written to a scratch folder; returns the folder.
std::filesystem::path startAnalytics(eng::test::Scenario& s);
std::vector<std::string> analyticsTexts(const std::filesystem::path& folder);

class MissionLevel {
public:
    explicit MissionLevel(Entry entry = {});

    eng::test::Scenario s;
    game::GameManagerScript& gm() const;
    game::UIManagerScript& ui() const;
    // An object of the in-level interface, by its path below "InLevelUI".
    eng::SceneObject& hud(std::string_view path) const;
    bool shown(std::string_view uiPath) const;
    bool screenShown(int id) const { return ui().isScreenShown(id); }
    float timeScale() { return s.clock().timeScale(); }
    // Progression texts written so far, in order.
    std::vector<std::string> analyticsTexts() const;
    // One-shots started on the audio manager's effects source since the last call.
    int effectsPlayed();
    // Presses a button of the in-level interface and lets the frame run.
    void tap(std::string_view uiPath);

private:
    std::filesystem::path dataDir_;
};

} // namespace missiontest
