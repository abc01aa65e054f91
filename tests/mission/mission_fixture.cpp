/*
 * Builds a running gameplay level for a test and reads back what it did. The constructor starts
 * analytics, puts the menu's choice in place if asked, loads the scene and runs one frame. Tests
 * then press buttons with tap and look at the interface through hud and shown. Analytics go to a
 * folder of their own for each level, so texts of one level never mix with those of another.
 */
#include "mission_fixture.h"

#include "engine/services/services_module.h"
#include "engine/store/store_module.h"
#include "engine/ui/ui_system.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace missiontest {

namespace {

// The counter runs for the whole process, so two levels in one test get different folders, such as
// "Suite.Test.1" and "Suite.Test.2". Parameterized test names contain slashes, which would
// otherwise become nested folders. Leftovers of an earlier run are deleted first.
std::filesystem::path scratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    static int counter = 0;
    auto dir =
        std::filesystem::temp_directory_path() / "mission_test" / (name + "." + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

std::filesystem::path startAnalytics(eng::test::Scenario& s) {
    const auto dir = scratchFolder();
    eng::ServicesModule::of(s.world()).analytics().initialize(dir, "game-key", "secret-key", true);
    return dir;
}

// A missing file gives an empty list, while a line that is not JSON or lacks "text" throws and
// fails the test.
std::vector<std::string> analyticsTexts(const std::filesystem::path& folder) {
    std::vector<std::string> texts;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) texts.push_back(nlohmann::json::parse(line).at("text").get<std::string>());
    return texts;
}

MissionLevel::MissionLevel(Entry entry) : s(eng::test::ScenarioOptions{.seed = entry.seed}) {
    // Analytics must be running before the scene loads, or the "Started" text sent during set-up
    // would not reach the file.
    dataDir_ = startAnalytics(s);
    if (entry.fromMenu) {
        // The start-up scenes have written the first-run values by the time the menu runs.
        game::writeFirstRunValues(eng::prefs(), s.world().random());
        auto& msh = s.createWith<game::MMStatsHolder>("MMStatsHolder");
        msh.selectedMode = entry.mode;
        msh.selectedEnvID = entry.env;
        msh.selectedLevelID = entry.level;
    }
    if (!s.loadScene("GamePlay_Env_1")) throw eng::test::ScenarioError("GamePlay_Env_1 did not load");
    s.step(1);
    // Discards the effects played during start-up, so a test's first call counts only its own.
    effectsPlayed();
}

game::GameManagerScript& MissionLevel::gm() const {
    return s.component<game::GameManagerScript>("Level Manager");
}
game::UIManagerScript& MissionLevel::ui() const {
    return s.component<game::UIManagerScript>("InLevelUI");
}

eng::SceneObject& MissionLevel::hud(std::string_view path) const {
    return s.object("InLevelUI/" + std::string(path));
}

bool MissionLevel::shown(std::string_view uiPath) const {
    return hud(uiPath).activeInHierarchy();
}

std::vector<std::string> MissionLevel::analyticsTexts() const {
    return missiontest::analyticsTexts(dataDir_);
}

int MissionLevel::effectsPlayed() {
    game::SoundHandlerScript* shs = game::SoundHandlerScript::Insatnce.get();
    eng::AudioSource* sfx = shs ? shs->otherSource.get() : nullptr;
    if (!sfx) return 0;
    const int n = static_cast<int>(sfx->oneShotCount());
    // Restart the count: Stop cuts every one-shot of the source.
    sfx->Stop();
    return n;
}

void MissionLevel::tap(std::string_view uiPath) {
    // A tap that lands on nothing throws here, rather than letting the test go on to check a state
    // the button never caused.
    if (!eng::UiSystem::of(s.world()).tap(hud(uiPath)))
        throw eng::test::ScenarioError("nothing took the tap on InLevelUI/" + std::string(uiPath));
    s.step(1);
}

} // namespace missiontest
