#pragma once
// The real menu scene "MM" on a hand-driven clock, as a fresh install reaches it: the first-run
// values written, analytics recording to a scratch folder, and (when asked) the ad service up.
// Buttons are pressed the way a finger would, at their centre through the UI.

#include "engine/core/scene_manager.h"
#include "engine/services/services_module.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/menu/mm_handler.h"
#include "game/menu/mode_selection_handler_script.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace menutest {

// Buttons of the level choice, difficulty and TDM map screens: those of the LevelSelection
// template when the scene has it, else those of the menu's own placeholder panels.
struct SelectionPaths {
    std::string levelBack, levelPlay, tdmBack, tdmNext, difficultyBack, allModes;
};

struct MenuOptions {
    bool firstRunValues = true; // as GameplayStatistic writes them before the menu
    bool ads = false;           // the ad service running (the consent scene starts it)
    bool load = true;           // load "MM" and run one frame
    // The first visit's pop-ups were dealt with: the daily reward panel opened once and the
    // profile hint taken ("FirstTimerCheck", "MMT"), so no pop-up covers the menu.
    bool firstVisitDone = true;
};

class Menu {
public:
    explicit Menu(MenuOptions options = {}) {
        eng::Screen::setSize(1280, 720);
        dataDir_ =
            std::filesystem::temp_directory_path() / ("menu-test-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(dataDir_);
        eng::ServicesModule& services = eng::ServicesModule::of(s.world());
        services.initialize(dataDir_);
        services.startAnalytics();
        if (options.ads) services.startAds();
        if (options.firstRunValues) game::writeFirstRunValues(eng::prefs(), s.world().random());
        if (options.firstVisitDone) {
            eng::prefs().setInt("FirstTimerCheck", 1);
            eng::prefs().setInt("MMT", 1);
        }
        if (options.load) reload();
    }
    ~Menu() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    eng::test::Scenario s;

    // Loads "MM" again (a return from another scene) and runs its first frame.
    void reload() {
        if (!s.loadScene("MM")) ADD_FAILURE() << "MM does not load:\n" << s.log().dump();
        s.step();
    }

    game::MMHandler& menu() { return s.component<game::MMHandler>("Canvas"); }
    game::ModeSelectionHandlerScript& modes() {
        return s.component<game::ModeSelectionHandlerScript>("Canvas/ModeSelection");
    }
    game::MMStatsHolder& holder() {
        game::MMStatsHolder* h = game::MMStatsHolder::Instance.get();
        if (!h) throw eng::test::ScenarioError("no MMStatsHolder");
        return *h;
    }
    eng::SettingsStore& store() { return eng::prefs(); }

    bool shown(std::string_view path) { return s.object(path).activeInHierarchy(); }
    // The path of one of MMHandler's panels.
    std::string screenPath(int index) {
        eng::SceneObject* o = menu().screen.at(static_cast<size_t>(index)).get();
        if (!o) throw eng::test::ScenarioError("panel " + std::to_string(index) + " is missing");
        return o->path();
    }
    // The one panel shown, -1 when none, -2 when several are.
    int shownScreen() {
        int found = -1;
        for (int i = 0; i < game::MMHandler::kScreenCount; ++i)
            if (shown(screenPath(i))) found = found == -1 ? i : -2;
        return found;
    }
    bool hasLevelSelectionTemplate() { return s.find("Canvas/LevelSelection/LevelScreen") != nullptr; }
    SelectionPaths paths() {
        if (hasLevelSelectionTemplate()) {
            const std::string t = "Canvas/LevelSelection/";
            return {t + "LevelScreen/Header/Back",  t + "LevelScreen/Play",
                    t + "TDMMapScreen/Header/Back", t + "TDMMapScreen/Play",
                    t + "DifficultyScreen/Back",    "Canvas/AllModes"};
        }
        return {"Canvas/LevelSelection/Back", "Canvas/LevelSelection/Play", "Canvas/TdmMaps/Back",
                "Canvas/TdmMaps/Next",        "Canvas/Difficulty/Back",     "Canvas/TdmMaps/AllModes"};
    }
    std::string text(std::string_view path) { return s.component<eng::Text>(path).text; }

    // A finger on the element's centre, then one frame. Fails the test when the element is
    // hidden or another element covers it.
    void tap(std::string_view path) {
        eng::SceneObject& o = s.object(path);
        ASSERT_TRUE(o.activeInHierarchy()) << path << " is not shown";
        ASSERT_TRUE(reachable(o)) << path << " is covered by another element or off screen";
        eng::UiSystem::of(s.world()).tap(o);
        s.step();
    }
    // Whether a finger on the element's centre would press this element's own handler.
    bool reachable(eng::SceneObject& o) {
        auto* rt = o.getComponent<eng::RectTransform>();
        if (!rt) return false;
        const glm::vec2 c = rt->screenRect().center();
        if (c.x < 0 || c.y < 0 || c.x > eng::Screen::width() || c.y > eng::Screen::height()) return false;
        eng::Graphic* hit = eng::UiSystem::of(s.world()).raycast({c.x, eng::Screen::height() - c.y});
        for (eng::SceneObject* p = hit ? &hit->object() : nullptr; p; p = p->parent())
            for (const auto& comp : p->components())
                if (comp->isActiveAndEnabled() && comp->type().isA(eng::PointerHandler::staticType()))
                    return p == &o;
        return false;
    }

    // Texts of the progression events sent so far, in order.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        std::ifstream in(dataDir_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line).at("text"));
        return out;
    }
    std::vector<std::string> eventsSince(size_t count) {
        std::vector<std::string> all = events();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
    }

    // Whether a load of this scene was asked for and refused because the scene does not exist.
    bool missingSceneRequested(std::string_view scene) {
        return s.log().contains("scene '" + std::string(scene) + "' does not exist", eng::LogLevel::Error);
    }
    std::string activeScene() { return s.world().scenes().activeSceneName(); }
    bool sceneExists(std::string_view scene) { return s.world().scenes().sceneExists(scene); }
    // Whether a load of the scene was asked for: it became the active scene, or, while it does
    // not exist yet, its load was refused naming it.
    bool loadRequested(std::string_view scene) {
        return sceneExists(scene) ? activeScene() == scene : missingSceneRequested(scene);
    }

private:
    std::filesystem::path dataDir_;
};

} // namespace menutest
