/*
 * Builds a gameplay level inside a test scenario and drives it to its result screen. The
 * constructor sets up analytics, the saved values and the stats holder; play() then writes the
 * chosen mode, environment and level into that holder and loads the scene, so the holder has to
 * exist first. finish() sets the score and raises a screen, and runCoinCount() gives the count
 * time to end. Event checks read back the file under dataDir_, not state held in memory.
 */
#include "results_fixture.h"

#include "engine/services/services_module.h"
#include "engine/store/store_module.h"
#include "engine/ui/text.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace resultstest {

namespace {

std::filesystem::path scratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would otherwise turn into nested
    // folders.
    std::replace(name.begin(), name.end(), '/', '_');
    // A test that builds several levels in a loop gets a separate folder for each, so events of
    // one case are not counted in the next.
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() / "mission_results_test" /
               (name + "." + std::to_string(++counter));
    // The counter restarts with the process, so an earlier run may have left a folder of the same
    // name with old events in it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

ResultLevel::ResultLevel(Entry entry) : s(eng::test::ScenarioOptions{.seed = entry.seed}) {
    dataDir_ = scratchFolder();
    eng::ServicesModule::of(s.world()).analytics().initialize(dataDir_, "game-key", "secret-key", true);
    game::writeFirstRunValues(eng::prefs(), s.world().random());
    s.createWith<game::MMStatsHolder>("MMStatsHolder");
    play(entry);
}

void ResultLevel::play(Entry entry) {
    game::MMStatsHolder& msh = *game::MMStatsHolder::Instance;
    msh.selectedMode = entry.mode;
    msh.selectedEnvID = entry.env;
    msh.selectedLevelID = entry.level;
    if (!s.loadScene("GamePlay_Env_1")) throw eng::test::ScenarioError("GamePlay_Env_1 did not load");
    s.step(1);
}

game::GameManagerScript& ResultLevel::gm() const {
    return s.component<game::GameManagerScript>("Level Manager");
}
game::UIManagerScript& ResultLevel::ui() const {
    return s.component<game::UIManagerScript>("InLevelUI");
}
game::MissionCompleteHandlerScript& ResultLevel::complete() const {
    return s.component<game::MissionCompleteHandlerScript>("InLevelUI/Screens/Complete");
}
game::MissionFailedHandlerScript& ResultLevel::failed() const {
    return s.component<game::MissionFailedHandlerScript>("InLevelUI/Screens/Failed");
}
eng::SceneObject& ResultLevel::hud(std::string_view path) const {
    return s.object("InLevelUI/" + std::string(path));
}
bool ResultLevel::shown(std::string_view uiPath) const {
    return hud(uiPath).activeInHierarchy();
}
std::string ResultLevel::text(std::string_view uiPath) const {
    const eng::Text* t = hud(uiPath).getComponent<eng::Text>();
    if (!t) throw eng::test::ScenarioError("no text at InLevelUI/" + std::string(uiPath));
    return t->text;
}

void ResultLevel::finish(int screen, int kills, int headshots) {
    // The totals go in before the screen is raised, since callers expect the coins to be paid by
    // the time this returns.
    gm().totalKilledEnemies = kills;
    gm().totalHeadshot = headshots;
    ui().TriggerScreen(screen, 0.f);
    s.stepReal(1);
}

void ResultLevel::runCoinCount() {
    s.stepReal(60);
}

std::vector<std::string> ResultLevel::analyticsTexts() const {
    std::vector<std::string> texts;
    std::ifstream in(dataDir_ / "analytics.jsonl");
    // Each line is one JSON object. A missing file gives an empty list, so count() then returns 0,
    // while a line without a text field throws.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) texts.push_back(nlohmann::json::parse(line).at("text").get<std::string>());
    return texts;
}

int ResultLevel::count(const std::string& analyticsText) const {
    const auto texts = analyticsTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), analyticsText));
}

} // namespace resultstest
