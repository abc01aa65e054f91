/*
 * Starts a playable level for the tests and drives it through real button presses. The constructor
 * writes the saved values and creates the stats holder before it loads the scene, then lets the
 * first weapon come up. The accessors look their component up by path on each call. Everything
 * that presses a button goes through tap, which throws when nothing takes the press, so a test
 * stops there.
 */
#include "level_fixture.h"

#include "engine/store/store_module.h"
#include "engine/ui/ui_system.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"

namespace inlevelshoptest {

Level::Level() {
    game::writeFirstRunValues(eng::prefs(), s.world().random());
    auto& msh = s.createWith<game::MMStatsHolder>("MMStatsHolder");
    msh.selectedMode = 0;
    if (!s.loadScene("GamePlay_Env_1")) throw eng::test::ScenarioError("GamePlay_Env_1 did not load");
    s.step(1);
    settle();
}

game::InGAmeWeaponSelectionHandler& Level::screen() const {
    return s.component<game::InGAmeWeaponSelectionHandler>(kScreen);
}
game::weaponselector& Level::carousel() const {
    return s.component<game::weaponselector>("Player");
}
game::PlayerControllerWrapperScript& Level::wrapper() const {
    return s.component<game::PlayerControllerWrapperScript>("Player");
}

bool Level::shown(std::string_view path) const {
    return s.object(path).activeInHierarchy();
}

std::string Level::text(std::string_view path) const {
    return s.component<eng::Text>(path).text;
}

void Level::tap(std::string_view path) {
    if (!eng::UiSystem::of(s.world()).tap(s.object(path)))
        throw eng::test::ScenarioError("nothing took the tap on " + std::string(path));
    s.step(1);
}

// Pages are counted from 0, the one shown on opening: openAt(3) presses Next three times and lands
// on the shotguns.
void Level::openAt(int page) {
    tap(kOpenButton);
    for (int i = 0; i < page; ++i)
        tap(std::string(kScreen) + "/Panel/Header/Next");
    // The page turned away from fades out on the unscaled frame time.
    s.step(20);
}

void Level::tapCard(std::string_view page, std::string_view key) {
    tap(std::string(kScreen) + "/Panel/Pages/" + std::string(page) + "/" + std::string(key));
}

void Level::settle() {
    s.stepSeconds(1.0);
}

} // namespace inlevelshoptest
