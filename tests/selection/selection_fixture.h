#pragma once
// The level choice screens as the menu runs them: the LevelSelection template under a canvas,
// the cross-scene state, first-run saved data, and a stand-in for the menu hub that shows the
// screens and walks Play the way the menu does. Environment scenes are tiny files in a content
// folder of the test's own, so a load can be watched to its end.

#include "engine/core/scene_manager.h"
#include "engine/services/services_module.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/selection/level_selection_handler.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A stand-in for the menu hub, found by the selection screens through its type name. Its
// screens are the hub's table indexes 2 (level choice), 7 (TDM maps), 8 (roster), 10
// (difficulty).
namespace hubstub {

class MMHandler : public eng::Component {
public:
    std::vector<eng::ObjectHandle> screen;
    std::vector<std::string> calls; // every operation the screens called, in order

    bool shown(int i) const {
        eng::SceneObject* o =
            i < static_cast<int>(screen.size()) ? screen[static_cast<size_t>(i)].get() : nullptr;
        return o && o->activeSelf();
    }
    void set(int i, bool on) {
        if (eng::SceneObject* o =
                i < static_cast<int>(screen.size()) ? screen[static_cast<size_t>(i)].get() : nullptr)
            o->setActive(on);
    }

    void OnBtnPlayClick() {
        calls.push_back("OnBtnPlayClick");
        if (shown(2)) {
            if (auto* level = eng::findObjectOfType<game::LevelSelectionHandler>())
                level->TriggerGameplyaScene();
        } else if (shown(7)) {
            set(7, false);
            set(8, true);
        }
    }
    void LevelSelectionBack() {
        calls.push_back("LevelSelectionBack");
        set(2, false);
    }
    void BattleGroundBack() {
        calls.push_back("BattleGroundBack");
        set(7, false);
    }
    void DifficultyScreenBack() {
        calls.push_back("DifficultyScreenBack");
        set(10, false);
        set(2, true);
    }
    void TDMID(int id) {
        calls.push_back("TDMID " + std::to_string(id));
        if (game::MMStatsHolder* s = game::MMStatsHolder::Instance.get()) s->selectedTDMLevel = id;
    }

    ENG_COMPONENT(MMHandler, eng::Component, ENG_FIELDS(screen),
                  ENG_OPS(OnBtnPlayClick, LevelSelectionBack, BattleGroundBack, DifficultyScreenBack, TDMID))
};

} // namespace hubstub

namespace seltest {

namespace fs = std::filesystem;

// A content folder with the repository's LevelSelection template and seven small environment
// scenes (each a single marker object).
inline fs::path makeContent() {
    const fs::path dir = fs::temp_directory_path() / ("selection_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    fs::copy_file(fs::path(GAME_CONTENT_DIR) / "templates" / "LevelSelection.json",
                  dir / "templates" / "LevelSelection.json", fs::copy_options::overwrite_existing);
    std::ofstream order(dir / "scenes" / "build_order.json");
    order << "[\"Menu\"";
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "GamePlay_Env_" + std::to_string(n);
        std::ofstream(dir / "scenes" / (name + ".json")) << R"({"objects": [{"name": "Level Marker"}]})";
        order << ", \"" << name << "\"";
    }
    order << "]";
    std::ofstream(dir / "scenes" / "Menu.json") << R"({"objects": []})";
    return dir;
}

struct Menu {
    eng::test::Scenario s{{.contentDir = makeContent()}};
    game::MMStatsHolder* stats = nullptr;
    hubstub::MMHandler* hub = nullptr;
    eng::SceneObject* root = nullptr;

    Menu() {
        if (!s.loadScene("Menu")) throw eng::test::ScenarioError("the test's menu scene does not load");
        game::writeFirstRunValues(eng::prefs(), s.world().random());
        auto& holder = s.createWith<game::MMStatsHolder>("MMStatsHolder");
        for (int n = 1; n <= 7; ++n)
            holder.envSceneName.push_back("GamePlay_Env_" + std::to_string(n));
        stats = &holder;
        eng::SceneObject& canvas = s.create("Canvas");
        s.add<eng::Canvas>(canvas);
        s.add<eng::RectTransform>(canvas);
        root = &s.instantiate("LevelSelection", &canvas);
        hub = &s.createWith<hubstub::MMHandler>("Menu Hub");
        hub->screen.resize(11);
        hub->screen[2] = eng::ObjectHandle(&obj("LevelScreen"));
        hub->screen[7] = eng::ObjectHandle(&obj("TDMMapScreen"));
        hub->screen[8] = eng::ObjectHandle(&s.create("Roster"));
        hub->screen[8]->setActive(false);
        hub->screen[10] = eng::ObjectHandle(&obj("DifficultyScreen"));
        s.step();
    }

    // An object of the template, by its path below the template's root.
    eng::SceneObject& obj(const std::string& path) { return s.object("Canvas/LevelSelection/" + path); }
    bool shown(const std::string& path) { return obj(path).activeInHierarchy(); }
    template <class T>
    T& comp(const std::string& path) {
        return s.component<T>("Canvas/LevelSelection/" + path);
    }
    game::LevelSelectionHandler& levels() { return comp<game::LevelSelectionHandler>("LevelScreen"); }

    // Opens the level choice for a mode, as the menu's Play walk does.
    void openLevels(int mode) {
        stats->selectedMode = mode;
        hub->set(2, true);
        s.step();
    }
    bool tap(const std::string& path) {
        const bool hit = eng::UiSystem::of(s.world()).tap(obj(path));
        s.step();
        return hit;
    }
    static std::string level(int index) {
        return "LevelScreen/LevelArea/Scroll/Grid/Page" + std::to_string(index < 21 ? 1 : 2) + "/Level " +
               std::to_string(index + 1);
    }
    bool levelOpen(int index) { return comp<eng::Button>(level(index)).interactable; }
    int openLevelCount() {
        int open = 0;
        for (int i = 0; i < 42; ++i)
            open += levelOpen(i) && !obj(level(i) + "/Lock").activeSelf();
        return open;
    }
    int highlightedLevel() {
        int found = -1;
        for (int i = 0; i < 42; ++i)
            if (obj(level(i) + "/Selected").activeSelf()) {
                EXPECT_EQ(found, -1) << "one highlight at a time";
                found = i;
            }
        return found;
    }
    std::string activeScene() { return s.world().scenes().activeSceneName(); }
};

} // namespace seltest
