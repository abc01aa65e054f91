// The first mission's tutorial hears of a weapon drawn from the in-level weapon screen. The
// tutorial belongs to the level scripting, reached by its type name; a stand-in takes its place
// here, so this test builds a small level of its own rather than the gameplay scene.

#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/mission/ui_manager_script.h"
#include "game/shell/saved_data.h"
#include "game/shop/in_level/in_game_weapon_selection_handler.h"

#include <gtest/gtest.h>

namespace {

// Counts the reports of a weapon drawn.
class TutorialHandlerScript : public eng::Component {
public:
    int completed = 0;
    void TriggerMissionTutorialComplete() { ++completed; }
    ENG_COMPONENT(TutorialHandlerScript, eng::Component, ENG_FIELDS(completed),
                  ENG_OPS(TriggerMissionTutorialComplete))
};

struct TutorialLevel {
    eng::test::Scenario s;
    eng::SceneObject* controls = nullptr;
    eng::SceneObject* screen = nullptr;
    TutorialHandlerScript* tutorial = nullptr;

    TutorialLevel() {
        game::writeFirstRunValues(eng::prefs(), s.world().random());
        eng::SceneObject& canvas = s.create("Canvas");
        s.add<eng::Canvas>(canvas);
        s.add<eng::RectTransform>(canvas);
        controls = &s.create("TouchControls", &canvas);
        s.add<eng::RectTransform>(*controls);
        auto& ui = s.createWith<game::UIManagerScript>("InLevelUI");
        ui.controllerUI = {controls->handle()};
        screen = &s.instantiate("mission/InLevelWeaponScreen", &canvas);
        tutorial = &s.createWith<TutorialHandlerScript>("Tutorial");
        s.step(1);
        // The tutorial has the touch controls hidden while it explains the weapon screen.
        ui.ToSetPlayerUI(false);
    }

    void tap(const std::string& path) {
        ASSERT_TRUE(eng::UiSystem::of(s.world()).tap(s.object("Canvas/InLevelWeaponScreen/" + path))) << path;
        s.step(1);
    }
};

} // namespace

TEST(InLevelWeaponScreenTutorial, ADrawnWeaponCompletesTheStepAndGivesTheControlsBack) {
    TutorialLevel t;
    eng::prefs().setInt(game::keys::kHaveCoins, 100000);
    t.screen->getComponent<game::InGAmeWeaponSelectionHandler>()->OpenScreen();
    t.s.step(1);
    t.tap("Panel/Pages/Pistols/DoublePistol"); // bought, not drawn
    EXPECT_EQ(t.tutorial->completed, 0);
    EXPECT_FALSE(t.controls->activeSelf());

    t.tap("Panel/Pages/Pistols/DoublePistol");
    EXPECT_EQ(t.tutorial->completed, 1);
    EXPECT_TRUE(t.controls->activeSelf());
    EXPECT_FALSE(t.screen->activeSelf());
}

TEST(InLevelWeaponScreenTutorial, ClosingTheScreenAlsoCompletesTheStep) {
    TutorialLevel t;
    t.screen->getComponent<game::InGAmeWeaponSelectionHandler>()->OpenScreen();
    t.s.step(1);
    t.tap("Panel/Exit");
    EXPECT_EQ(t.tutorial->completed, 1);
    EXPECT_TRUE(t.controls->activeSelf());
    EXPECT_FALSE(t.screen->activeSelf());
}
